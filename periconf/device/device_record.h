// One HID interface opened by discovery, and the handle that owns it.
#pragma once
#include <string>

#include "periconf/device/hid_api.h"

// An open hidapi device, closed when the object goes (hid_close also
// cancels any read still pending on it).
class HidHandle {
 public:
  HidHandle() = default;
  HidHandle(const HidApi* api, hid_device* device) : api_(api), device_(device) {}
  ~HidHandle() { Close(); }
  HidHandle(HidHandle&& other) noexcept : api_(other.api_), device_(other.device_) {
    other.device_ = nullptr;
  }
  HidHandle& operator=(HidHandle&& other) noexcept;
  HidHandle(const HidHandle&) = delete;
  HidHandle& operator=(const HidHandle&) = delete;

  hid_device* get() const { return device_; }
  void Close();

 private:
  const HidApi* api_ = nullptr;
  hid_device* device_ = nullptr;
};

struct DeviceRecord {
  int index = 0;  // position in the record list when created
  unsigned short vid = 0;
  unsigned short pid = 0;
  std::string path;  // as enumerated
  std::wstring manufacturer;
  std::wstring product;
  std::wstring serial;  // never read: always empty
  HidHandle handle;
  unsigned short release_number = 0;  // bcdDevice: the firmware version
  int device_type = 0;                // from the catalogue entry, 0 if none
  int mode = 0;                       // likewise: 0 cable, 2 receiver
  bool online = false;                // last known link state
};
