// A device model's layout file (layouts\<layout name>.xml): firmware updater,
// lighting defaults and modes; for a mouse its picture and every physical
// button with its place on the picture and its factory function; for a
// keyboard its picture, every key with its area on the picture, and the
// items of the key-function picker.
#pragma once
#include <optional>
#include <string>
#include <string_view>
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

// The keyboard picture: skin image "keyboard\<file>" drawn at this size.
struct KeyboardImage {
  std::wstring file;  // empty: the layout names no picture
  int width = 0;
  int height = 0;
};

// A key's area on the keyboard picture, in picture pixels.
struct KeyboardKeyRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct KeyboardKey {
  int key_value = 0;     // HID usage code (175: Fn)
  std::wstring caption;  // drawn on the key
  KeyboardKeyRect rect;
};

// One item of the key-function picker: values below 500 remap to that key
// code, 500 and above are functions.
struct KeyFunctionItem {
  int value = 0;
  int value2 = 0;
  int value3 = 0;
  std::wstring caption;
  int name = 0;  // text number shown instead of the caption when not 0
};

// Sections that are absent from the file stay empty here: the caller keeps
// what the previous layout gave it for them.
struct DeviceLayout {
  int function = 0;
  LayoutFirmware firmware;
  std::optional<LayoutLight> light;
  std::optional<std::wstring> mouse_image;  // skin image below "mouse\"
  std::optional<std::vector<LayoutKey>> keys;
  KeyboardImage keyboard_image;
  std::vector<KeyboardKey> keyboard_keys;
  std::vector<KeyFunctionItem> key_functions;
};

// Reads the layout at `path` for a device of `device_type`: mice (above 600)
// read the mouse picture and buttons; the keyboard family (1 to 600) has no
// slider maxima and reads the keyboard picture, keys and picker items
// instead. False when the file is missing or is no well-formed XML; `layout`
// is then empty.
bool ReadDeviceLayout(const std::wstring& path, int device_type, DeviceLayout* layout);

// Splits a button's "x1#x2#y" place; a part without "#" counts as 0 for the
// number before it and keeps the whole text as the rest.
void SplitKeyRect(const std::string& rect, int* x1, int* x2, int* y);

// Reads a key's "x#y#w#h" area: the leading number of each part between the
// "#"s, in that order; missing parts are 0.
KeyboardKeyRect SplitKeyboardRect(std::string_view rect);
