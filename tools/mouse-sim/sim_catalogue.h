// The catalogue of the simulated R480 as tests and benches hand it to the
// program: its cable and receiver modes on the command interface.
#pragma once
#include "periconf/catalogue/device_catalogue.h"

inline CatalogueItem SimulatedMode(int mode, int pid) {
  CatalogueItem item;
  item.name = L"Tolvarin R480";
  item.device_type = 601;
  item.layout_name = L"r480";
  item.mode = mode;
  item.vid = 0x3151;
  item.pid = pid;
  item.interface_pattern = L"MI_02";
  return item;
}

inline DeviceCatalogue SimulatedCatalogue() {
  DeviceCatalogue catalogue;
  catalogue.devices = {{L"Tolvarin R480", 601, L"r480"}};
  catalogue.items = {SimulatedMode(0, 0x4011), SimulatedMode(2, 0x4015)};
  for (const CatalogueItem& item : catalogue.items) {
    catalogue.entries.push_back({item.vid, item.pid, 0, item.name, item.device_type, item.mode, L"MI_02"});
  }
  return catalogue;
}
