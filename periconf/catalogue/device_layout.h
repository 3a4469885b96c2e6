// A mouse model's layout file (layouts\<layout name>.xml): firmware updater,
// lighting defaults and modes, the mouse picture and every physical button
// with its place on the picture and its factory function.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct LayoutFirmware {
  std::wstring url;      // base address of the updater download
  std::wstring file;     // local updater in the program's firmware folder
  std::wstring version;  // informative only
};

// One lighting mode the page offers. Text numbers are kept as written,
// since the light records store them that way, and as numbers for look-ups.
struct LayoutLightMode {
  std::wstring name;  // text number of the display name, as written
  int name_id = 0;
  int mode = 0;       // the mouse receives mode - 1
  int attribute = 0;  // feature flags (0x200 music, 0x400 screen colour, ...)
};

struct LayoutLight {
  int rgb_keyboard = 0;
  int show_sleeptime = 0;
  int default_mode = 0;
  int default_brightness = 0;
  int default_speed = 0;
  // Slider maxima; keyboard-family layouts do not set them.
  std::optional<int> brightness_max;
  std::optional<int> speed_max;
  std::vector<LayoutLightMode> modes;
};

// One physical button. Its callout on the mouse picture runs from (x1, y)
// to (x2, y).
struct LayoutKey {
  std::wstring name;  // text number of the button's name, as written
  int name_id = 0;
  int key_value = 0;  // button code (208..214)
  int direction = 0;  // 1: label right of the line, otherwise left
  int x1 = 0;
  int x2 = 0;
  int y = 0;
  std::wstring func_desc;  // text number of the factory function's label
  int func_desc_id = 0;
  int func_type = 0;
  int func_value = 0;
};

// Sections that are absent from the file stay empty here: the caller keeps
// what the previous layout gave it for them.
struct DeviceLayout {
  int function = 0;
  LayoutFirmware firmware;
  std::optional<LayoutLight> light;
  std::optional<std::wstring> mouse_image;  // skin image below "mouse\"
  std::optional<std::vector<LayoutKey>> keys;
};

// Reads the layout at `path` for a device of `device_type` (600 and below:
// keyboard family, which has no slider maxima, picture or buttons). False
// when the file is missing or is no well-formed XML; `layout` is then empty.
bool ReadDeviceLayout(const std::wstring& path, int device_type, DeviceLayout* layout);

// Splits a button's "x1#x2#y" place; a part without "#" counts as 0 for the
// number before it and keeps the whole text as the rest.
void SplitKeyRect(const std::string& rect, int* x1, int* x2, int* y);
