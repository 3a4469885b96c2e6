// The mouse and keyboard memories as "key=value" text: the snapshot that
// tests and demos read, and that the library reads back at start (the devices
// keep their memory while the program is not running). Keys:
// tools/mouse-sim/README.md.
#pragma once
#include <string>

#include "tools/mouse-sim/key_value_text.h"
#include "tools/mouse-sim/keyboard_memory.h"
#include "tools/mouse-sim/mouse_memory.h"

namespace mousesim {

std::string FormatMemory(const MouseMemory& mouse, const KeyboardMemory& keyboard);
// Keys that are missing or out of range keep their factory values.
MouseMemory ParseMemory(const KeyValues& values);
KeyboardMemory ParseKeyboardMemory(const KeyValues& values);

}  // namespace mousesim
