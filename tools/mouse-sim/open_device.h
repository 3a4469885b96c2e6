// What an open hid_device handle of the simulation is: the collection it
// opened, the plug-in it belongs to, and the input reports waiting for it.
#pragma once
#include <hidapi.h>

#include <string>

#include "tools/mouse-sim/device_model.h"
#include "tools/mouse-sim/input_queue.h"

// hidapi only declares this type; the simulation owns its definition.
struct hid_device_ {
  mousesim::CollectionInfo collection;
  unsigned session = 0;          // library session (hid_init .. hid_exit) it was opened in
  unsigned plug_generation = 0;  // a handle dies when its device is unplugged
  bool nonblocking = false;
  mousesim::InputQueue input;
  std::wstring error;  // last failure, for hid_error
};
