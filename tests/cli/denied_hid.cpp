// A HID library like hidapi's hidraw back end without access to the node:
// the R480's command collection is enumerated, opening it fails.
#include <hidapi.h>

#include <cerrno>

namespace {

char kPath[] = "/dev/hidraw7";

}  // namespace

extern "C" {

int hid_init() { return 0; }
int hid_exit() { return 0; }

hid_device_info* hid_enumerate(unsigned short, unsigned short) {
  auto* info = new hid_device_info{};
  info->path = kPath;
  info->vendor_id = 0x3151;
  info->product_id = 0x4011;
  info->release_number = 0x0102;
  info->usage_page = 0xFF02;
  info->usage = 2;
  info->interface_number = 2;
  return info;
}

void hid_free_enumeration(hid_device_info* list) { delete list; }

hid_device* hid_open_path(const char*) {
  errno = EACCES;
  return nullptr;
}

int hid_write(hid_device*, const unsigned char*, size_t) { return -1; }
int hid_read_timeout(hid_device*, unsigned char*, size_t, int) { return -1; }
int hid_send_feature_report(hid_device*, const unsigned char*, size_t) { return -1; }
int hid_get_manufacturer_string(hid_device*, wchar_t*, size_t) { return -1; }
int hid_get_product_string(hid_device*, wchar_t*, size_t) { return -1; }
void hid_close(hid_device*) {}
const wchar_t* hid_error(hid_device*) { return L"Permission denied"; }

}  // extern "C"
