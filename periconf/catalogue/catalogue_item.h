// One connection mode of a supported mouse as the main window keeps it: the
// device list, selection and hot-plug work on these.
#pragma once
#include <string>

struct CatalogueItem {
  std::wstring name;
  int device_type = 0;
  std::wstring layout_name;  // names layouts\<layout_name>.xml
  int mode = 0;              // 0 cable, 2 receiver
  int vid = 0;
  int pid = 0;
  int rev = 0;
  std::wstring description;
  std::wstring interface_pattern;
  bool connected = false;  // set by discovery, cleared on removal
  int spare_index = -1;
};
