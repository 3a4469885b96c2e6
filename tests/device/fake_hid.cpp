/*
 * Plays a HID library in memory, so that device code can be tested without hardware. Table hands
 * out functions that all work on one process-wide State, which a test scripts beforehand and
 * inspects afterwards. Enumerate lists the scripted interfaces, OpenPath turns one into a Device
 * with a handle, and writes and reads then go to that Device's log and input queue. Devices and
 * handles stay until Reset, even when closed, and pointers to them end there. Reset should start
 * each test, and nothing is locked, so one thread at a time may use it.
 */
#include "tests/device/fake_hid.h"

#include <algorithm>

struct hid_device_ {
  fakehid::Device* device;
};

namespace fakehid {
namespace {

// Reset assigns to this one object instead of replacing it, so a State reference taken earlier
// stays valid.
State& Storage() {
  static State state;
  return state;
}

// Held by pointer, so a handle given to a caller keeps its address when the vector grows.
std::vector<std::unique_ptr<hid_device_>>& Handles() {
  static std::vector<std::unique_ptr<hid_device_>> handles;
  return handles;
}

int Init() {
  ++Current().init_calls;
  return 0;
}

int Exit() {
  ++Current().exit_calls;
  return 0;
}

// Ignores the vendor and product filter and lists everything, which leaves the choosing to the
// caller under test.
hid_device_info* Enumerate(unsigned short, unsigned short) {
  ++Current().enumerations;
  hid_device_info* head = nullptr;
  hid_device_info** tail = &head;
  for (const Interface& item : Current().interfaces) {
    auto* info = new hid_device_info{};
    // Borrowed from the scripted interface, not copied. FreeEnumeration therefore deletes only the
    // nodes, and the list is valid only while State's interfaces stay unchanged.
    info->path = const_cast<char*>(item.path.c_str());
    info->vendor_id = item.vid;
    info->product_id = item.pid;
    info->release_number = item.release;
    info->usage_page = item.usage_page;
    info->usage = item.usage;
    info->interface_number = item.interface_number;
    *tail = info;
    tail = &info->next;
  }
  return head;
}

void FreeEnumeration(hid_device_info* list) {
  while (list) {
    hid_device_info* next = list->next;
    delete list;
    list = next;
  }
}

const Interface* FindInterface(const char* path) {
  for (const Interface& item : Current().interfaces) {
    if (item.path == path) return &item;
  }
  return nullptr;
}

hid_device* OpenPath(const char* path) {
  const Interface* item = FindInterface(path);
  if (!item || !item->opens) return nullptr;
  auto device = std::make_unique<Device>();
  device->path = path;
  // The device is stored first because the handle made next points to it. Opening a path twice
  // gives two devices.
  Current().devices.push_back(std::move(device));
  Handles().push_back(std::make_unique<hid_device_>(hid_device_{Current().devices.back().get()}));
  return Handles().back().get();
}

int Write(hid_device* handle, const unsigned char* data, size_t length) {
  Device& device = *handle->device;
  // Failed writes are logged too, so retries can be counted. With results {-1, 65} the first write
  // fails, the second returns 65, and later ones return their full length.
  device.writes.emplace_back(data, data + length);
  int result = static_cast<int>(length);
  if (!device.write_results.empty()) {
    result = device.write_results.front();
    device.write_results.pop_front();
  }
  if (result > 0 && Current().on_write) Current().on_write(device, device.writes.back());
  return result;
}

int ReadTimeout(hid_device* handle, unsigned char* data, size_t length, int milliseconds) {
  Device& device = *handle->device;
  device.read_timeouts.push_back(milliseconds);
  if (device.input.empty()) return 0;
  InputReport& report = device.input.front();
  // With held_reads at 1, the first read returns 0 like a time-out and the second delivers.
  // Reports queued behind it wait as well.
  if (report.held_reads > 0) {
    --report.held_reads;
    return 0;
  }
  // A report longer than the buffer is cut, and its remainder is dropped with it.
  const size_t count = std::min(length, report.bytes.size());
  std::copy_n(report.bytes.begin(), count, data);
  device.input.pop_front();
  return static_cast<int>(count);
}

int SendFeature(hid_device* handle, const unsigned char* data, size_t length) {
  handle->device->features.emplace_back(data, data + length);
  return static_cast<int>(length);
}

int CopyString(const std::wstring& text, wchar_t* out, size_t size) {
  if (size == 0) return -1;
  // `size` counts characters including the terminator, so longer text is cut to size - 1.
  const size_t count = std::min(text.size(), size - 1);
  std::copy(text.begin(), text.begin() + count, out);
  out[count] = L'\0';
  return 0;
}

int Manufacturer(hid_device* handle, wchar_t* out, size_t size) {
  return CopyString(FindInterface(handle->device->path.c_str())->manufacturer, out, size);
}

int Product(hid_device* handle, wchar_t* out, size_t size) {
  return CopyString(FindInterface(handle->device->path.c_str())->product, out, size);
}

void Close(hid_device* handle) { handle->device->closed = true; }

const wchar_t* Error(hid_device*) { return L"scripted failure"; }

}  // namespace

State& Current() { return Storage(); }

State& Reset() {
  Storage() = State();
  Handles().clear();
  return Storage();
}

HidApi Table() {
  HidApi api;
  api.init = Init;
  api.exit = Exit;
  api.enumerate = Enumerate;
  api.free_enumeration = FreeEnumeration;
  api.open_path = OpenPath;
  api.write = Write;
  api.read_timeout = ReadTimeout;
  api.send_feature_report = SendFeature;
  api.get_manufacturer_string = Manufacturer;
  api.get_product_string = Product;
  api.close = Close;
  api.error = Error;
  return api;
}

// 64 bytes with the tag in bytes 0 to 3, the battery at 5 and the status at 6: StatusReply(80, 3)
// sets byte 5 to 80 and byte 6 to 3.
Bytes StatusReply(int battery, int status) {
  Bytes reply(64, 0);
  reply[0] = 0xAA;
  reply[1] = 0x55;
  reply[2] = 0xCC;
  reply[3] = 0x33;
  reply[5] = static_cast<std::uint8_t>(battery);
  reply[6] = static_cast<std::uint8_t>(status);
  return reply;
}

// The loop runs on after a match, so the latest open wins, even if it has since been closed.
Device* Opened(const std::string& path) {
  Device* found = nullptr;
  for (auto& device : Current().devices) {
    if (device->path == path) found = device.get();
  }
  return found;
}

}  // namespace fakehid
