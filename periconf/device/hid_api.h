// The hidapi functions the device link uses, as a table of function
// pointers. The table is filled from the HID library loaded at run time
// (or from a stand-in in tests); nothing links against hidapi itself.
#pragma once
#include <hidapi.h>

struct HidApi {
  decltype(&::hid_init) init = nullptr;
  decltype(&::hid_exit) exit = nullptr;
  decltype(&::hid_enumerate) enumerate = nullptr;
  decltype(&::hid_free_enumeration) free_enumeration = nullptr;
  decltype(&::hid_open_path) open_path = nullptr;
  decltype(&::hid_write) write = nullptr;
  decltype(&::hid_read_timeout) read_timeout = nullptr;
  decltype(&::hid_send_feature_report) send_feature_report = nullptr;
  decltype(&::hid_get_manufacturer_string) get_manufacturer_string = nullptr;
  decltype(&::hid_get_product_string) get_product_string = nullptr;
  decltype(&::hid_close) close = nullptr;
  decltype(&::hid_error) error = nullptr;
};
