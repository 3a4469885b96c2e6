// The hidapi functions the library exports, with hidapi's own declarations,
// so a program that loads the HID library at run time gets the simulation.
// Nothing may leave these functions as an exception: failures become -1 or
// null, as in hidapi.
#ifndef _WIN32
#pragma GCC visibility push(default)
#endif
#include <hidapi.h>
#ifndef _WIN32
#pragma GCC visibility pop
#endif

#include "tools/mouse-sim/enumeration.h"
#include "tools/mouse-sim/simulator.h"

using mousesim::DeviceString;
using mousesim::TheSimulator;

namespace {

// Result is deduced from the failure value, so -1 makes it int and the lambda's value is converted
// to that. The callers fetch TheSimulator inside the lambda, so an exception thrown while getting
// it is caught as well.
template <typename Result, typename Call>
Result Guarded(Result failure, Call call) {
  try {
    return call();
  } catch (...) {
    return failure;
  }
}

}  // namespace

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void) {
  return Guarded(-1, [] { return TheSimulator().Init(); });
}

int HID_API_EXPORT HID_API_CALL hid_exit(void) {
  // The lambda supplies the 0 that reports success once Exit has returned normally.
  return Guarded(-1, [] {
    TheSimulator().Exit();
    return 0;
  });
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id) {
  // The type is spelled out because a bare nullptr would deduce std::nullptr_t.
  return Guarded<hid_device_info*>(
      nullptr, [&] { return TheSimulator().Enumerate(vendor_id, product_id); });
}

// Needs no simulator state, so it goes straight to the list code. Null does nothing. The list must
// come from hid_enumerate here, since its strings are released with delete[].
void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
  mousesim::FreeEnumeration(devs);
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id,
                                                 unsigned short product_id,
                                                 const wchar_t* serial_number) {
  // Capturing the arguments by reference works because Guarded runs the lambda before it returns.
  return Guarded<hid_device*>(
      nullptr, [&] { return TheSimulator().OpenFirst(vendor_id, product_id, serial_number); });
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
  return Guarded<hid_device*>(nullptr, [&] { return TheSimulator().Open(path); });
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data,
                                          size_t length) {
  // Write's own return value passes through unchanged; Guarded adds -1 for an exception alone.
  return Guarded(-1, [&] { return TheSimulator().Write(dev, data, length); });
}

// In hidapi a timeout of -1 means a wait without limit; the value is handed on as it came.
int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data,
                                                 size_t length, int milliseconds) {
  return Guarded(-1, [&] { return TheSimulator().Read(dev, data, length, milliseconds); });
}

// hidapi gives this call no timeout: whether it waits depends on the handle's nonblocking setting,
// hence ReadDefault and not Read with a fixed time.
int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length) {
  return Guarded(-1, [&] { return TheSimulator().ReadDefault(dev, data, length); });
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock) {
  return Guarded(-1, [&] { return TheSimulator().SetNonblocking(dev, nonblock); });
}

// By hidapi's convention data starts with the report ID, and length counts that byte.
int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device* dev, const unsigned char* data,
                                                        size_t length) {
  return Guarded(-1, [&] { return TheSimulator().SendFeature(dev, data, length); });
}

// The buffer is input as well as output: in hidapi its first byte names the report ID to fetch.
int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char* data,
                                                       size_t length) {
  return Guarded(-1, [&] { return TheSimulator().GetFeature(dev, data, length); });
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev) {
  // Guarded needs a value to return, so the lambda gives a 0 that is dropped. The caller cannot
  // learn of a failure here.
  Guarded(0, [&] {
    TheSimulator().Close(dev);
    return 0;
  });
}

// In hidapi maxlen counts wide characters, not bytes.
int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string,
                                                    size_t maxlen) {
  return Guarded(-1, [&] {
    return TheSimulator().GetString(dev, DeviceString::Manufacturer, string, maxlen);
  });
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen) {
  return Guarded(
      -1, [&] { return TheSimulator().GetString(dev, DeviceString::Product, string, maxlen); });
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string,
                                                     size_t maxlen) {
  return Guarded(
      -1, [&] { return TheSimulator().GetString(dev, DeviceString::Serial, string, maxlen); });
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev) {
  // The fallback is a string literal, so the pointer stays valid after the return.
  return Guarded<const wchar_t*>(L"Unknown error", [&] { return TheSimulator().Error(dev); });
}

// Not hidapi: lets a test see handles the program forgot to close.
int HID_API_EXPORT HID_API_CALL mousesim_open_handle_count(void) {
  // A failure gives -1, which a test can tell apart from 0 open handles.
  return Guarded(-1, [] { return TheSimulator().OpenHandleCount(); });
}

}  // extern "C"
