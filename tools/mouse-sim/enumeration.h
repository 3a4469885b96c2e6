// hid_device_info lists for hid_enumerate, freed by FreeEnumeration.
#pragma once
#include <hidapi.h>

#include <vector>

#include "tools/mouse-sim/device_model.h"
#include "tools/mouse-sim/sim_control.h"

namespace mousesim {

// The collections of the plugged devices that match the filter (0 matches
// any id), in enumeration order: cable, receiver, keyboard. Null when none.
hid_device_info* BuildEnumeration(const ControlSettings& control, uint16_t vendor_id,
                                  uint16_t product_id);
void FreeEnumeration(hid_device_info* list);

// The plugged collections in the same order, for hid_open.
std::vector<CollectionInfo> PluggedCollections(const ControlSettings& control);

}  // namespace mousesim
