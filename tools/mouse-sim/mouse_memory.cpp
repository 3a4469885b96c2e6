/*
 * Builds the factory state of the mouse memory and gives access to it by the numbers the program
 * uses, profiles from 1 and buttons from 208, instead of array indexes. Profile and Button do no
 * range check, so call IsProfileNumber or IsButtonCode first for a number from outside.
 */
#include "tools/mouse-sim/mouse_memory.h"

namespace mousesim {
namespace {

// Red sits in the lowest byte: 33023 is 0x0080FF, giving red 0xFF, green 0x80, blue 0.
Rgb FromColorref(uint32_t colorref) {
  return Rgb{static_cast<uint8_t>(colorref & 0xFF), static_cast<uint8_t>((colorref >> 8) & 0xFF),
             static_cast<uint8_t>((colorref >> 16) & 0xFF)};
}

// The same stage values and colours the program's database starts with, so a
// freshly reset mouse and a fresh database agree.
ProfileMemory DefaultProfile() {
  const int dpi[kDpiStageCount] = {800, 1600, 2400, 3200, 6400, 10000, 4000, 4000};
  const uint32_t colours[kDpiStageCount] = {255,      65280,  16711680, 65535,
                                            13070079, 33023,  16777215, 16711935};
  ProfileMemory profile;
  for (int i = 0; i < kDpiStageCount; ++i) {
    // Inverse of DpiOfLevel: 800 becomes level 7 and 10000 the top level, 99. The DPI values must
    // be multiples of 100 to survive the division.
    profile.stages[i].level = dpi[i] / 100 - 1;
    profile.stages[i].color_index = i;
    profile.stages[i].color = FromColorref(colours[i]);
  }
  profile.light.brightness = 3;
  profile.light.speed = 3;
  profile.light.color = Rgb{0xFF, 0xFF, 0xFF};
  for (int i = 0; i < kButtonCount; ++i) {
    profile.buttons[i].function = kFirstButtonCode + i;  // every button does what it is named
  }
  return profile;
}

}  // namespace

MouseMemory DefaultMemory() {
  MouseMemory memory;
  for (ProfileMemory& profile : memory.profiles) profile = DefaultProfile();
  return memory;
}

bool IsProfileNumber(int number) { return number >= 1 && number <= kProfileCount; }

bool IsButtonCode(int code) {
  return code >= kFirstButtonCode && code < kFirstButtonCode + kButtonCount;
}

// Returns a reference into `memory`, so changes made through it are stored there.
ProfileMemory& Profile(MouseMemory& memory, int number) { return memory.profiles[number - 1]; }

ButtonSlot& Button(ProfileMemory& profile, int code) {
  return profile.buttons[code - kFirstButtonCode];
}

int DpiOfLevel(int level) { return (level + 1) * 100; }

}  // namespace mousesim
