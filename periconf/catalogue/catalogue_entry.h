// One connection mode of a supported mouse, as the device catalogue lists it;
// discovery matches HID interfaces against these.
#pragma once
#include <string>

struct CatalogueEntry {
  int vid = 0;
  int pid = 0;
  int rev = 0;  // kept, never used for matching
  std::wstring name;
  int device_type = 0;  // above 600: mouse family
  int mode = 0;         // 0 cable, 2 receiver
  // Text the upper-cased HID device path must contain.
  std::wstring interface_pattern;
};
