// The rest of the program as the device link sees it in tests: a selection
// host that logs each selection, and a count of published changes.
#pragma once
#include <string>
#include <vector>

#include "periconf/device/device_link.h"

class RecordingHost : public DeviceSelectionHost {
 public:
  void DeviceSelected(const CatalogueItem* item) override {
    log.push_back(item ? "select " + std::string(item->layout_name.begin(), item->layout_name.end()) : "select none");
    if (during_selection) during_selection();
  }

  std::vector<std::string> log;
  // Runs inside each selection, on the worker's side of an update.
  std::function<void()> during_selection;
};

// Device list rows for a catalogue of items: one row per device type.
inline std::vector<DeviceListRow> DeviceRows(const std::vector<CatalogueItem>& items) {
  std::vector<DeviceListRow> rows;
  for (const CatalogueItem& item : items) {
    bool listed = false;
    for (const DeviceListRow& row : rows) listed = listed || row.device_type == item.device_type;
    if (!listed) rows.push_back({item.name, item.device_type});
  }
  return rows;
}
