// The HID library loaded at run time through hidapi's function names, the
// way the program reaches it.
#pragma once
#include <hidapi.h>

#include <string>

namespace simtest {

struct HidApi {
  decltype(&::hid_init) init = nullptr;
  decltype(&::hid_exit) exit = nullptr;
  decltype(&::hid_enumerate) enumerate = nullptr;
  decltype(&::hid_free_enumeration) free_enumeration = nullptr;
  decltype(&::hid_open) open = nullptr;
  decltype(&::hid_open_path) open_path = nullptr;
  decltype(&::hid_write) write = nullptr;
  decltype(&::hid_read_timeout) read_timeout = nullptr;
  decltype(&::hid_read) read = nullptr;
  decltype(&::hid_set_nonblocking) set_nonblocking = nullptr;
  decltype(&::hid_send_feature_report) send_feature_report = nullptr;
  decltype(&::hid_get_feature_report) get_feature_report = nullptr;
  decltype(&::hid_get_manufacturer_string) get_manufacturer_string = nullptr;
  decltype(&::hid_get_product_string) get_product_string = nullptr;
  decltype(&::hid_get_serial_number_string) get_serial_number_string = nullptr;
  decltype(&::hid_close) close = nullptr;
  decltype(&::hid_error) error = nullptr;
};

// Loads the library once per process and keeps it loaded; null when the
// library or one of its functions is missing.
const HidApi* LoadHidLibrary(const std::string& path);

// Names the state folder for the library's next hid_init.
void SetStateFolderVariable(const std::string& folder);

}  // namespace simtest
