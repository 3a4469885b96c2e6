// The catalogues of the simulated devices as tests and benches hand them to
// the program: the R480 with its cable and receiver modes, and the demo
// catalogue of tools/mouse-sim/keyboard/config.xml (the K87 keyboard by
// cable, then the R480), all on the command interface.
#pragma once
#include "periconf/catalogue/device_catalogue.h"

inline constexpr int kSimulatedMouseType = 601;
inline constexpr int kSimulatedKeyboardType = 501;

inline CatalogueItem SimulatedItem(const wchar_t* name, int device_type, const wchar_t* layout_name, int mode,
                                   int pid) {
  CatalogueItem item;
  item.name = name;
  item.device_type = device_type;
  item.layout_name = layout_name;
  item.mode = mode;
  item.vid = 0x3151;
  item.pid = pid;
  item.interface_pattern = L"MI_02";
  return item;
}

inline CatalogueItem SimulatedMode(int mode, int pid) {
  return SimulatedItem(L"Tolvarin R480", kSimulatedMouseType, L"r480", mode, pid);
}

inline CatalogueItem SimulatedKeyboardMode() {
  return SimulatedItem(L"Tolvarin K87 Keyboard", kSimulatedKeyboardType, L"K87", 0, 0x5021);
}

// The device list rows and discovery's entries that go with `items`.
inline DeviceCatalogue SimulatedCatalogueOf(const std::vector<CatalogueItem>& items) {
  DeviceCatalogue catalogue;
  catalogue.items = items;
  for (const CatalogueItem& item : items) {
    if (catalogue.devices.empty() || catalogue.devices.back().device_type != item.device_type) {
      catalogue.devices.push_back({item.name, item.device_type, item.layout_name});
    }
    catalogue.entries.push_back(
        {item.vid, item.pid, item.rev, item.name, item.device_type, item.mode, item.interface_pattern});
  }
  return catalogue;
}

inline DeviceCatalogue SimulatedCatalogue() {
  return SimulatedCatalogueOf({SimulatedMode(0, 0x4011), SimulatedMode(2, 0x4015)});
}

inline DeviceCatalogue SimulatedKeyboardCatalogue() {
  return SimulatedCatalogueOf({SimulatedKeyboardMode(), SimulatedMode(0, 0x4011), SimulatedMode(2, 0x4015)});
}
