/*
 * Reads a model's layout file into a DeviceLayout, taking the sections that suit the device type.
 * ReadDeviceLayout moves one cursor through the sections in a fixed order, and ReadEach turns
 * repeated child elements into vectors through a small reader function per record type. The two
 * rectangle splitters break "#"-separated text into numbers and differ in how they treat missing
 * parts.
 */
#include "periconf/catalogue/device_layout.h"

#include "periconf/catalogue/xml_cursor.h"
#include "periconf/product/device_family.h"

namespace {

// Takes the number before the first "#" off `rest`.
int TakeField(std::string* rest) {
  // From "12#40#7" this returns 12 and leaves "40#7". Without a "#" it returns 0 and leaves the
  // text whole for the next field.
  const size_t hash = rest->find('#');
  if (hash == std::string::npos) return 0;
  const int value = LeadingDecimal(std::string_view(*rest).substr(0, hash));
  rest->erase(0, hash + 1);
  return value;
}

// One record per child element named `name` of the element `parent` stands
// on, in document order.
template <typename Read>
auto ReadEach(const XmlCursor& parent, const char* name, Read read) {
  // The record type comes from the reader's return type; decltype does not evaluate its operand,
  // so nothing is read here.
  std::vector<decltype(read(parent))> records;
  XmlCursor children = parent.Enter();
  while (children.Find(name)) records.push_back(read(children));
  return records;
}

LayoutLightMode ReadLightMode(const XmlCursor& info) {
  LayoutLightMode mode;
  mode.name = info.Text("name");
  mode.name_id = info.Decimal("name");
  mode.mode = info.Decimal("mode");
  mode.attribute = info.Decimal("attribute");
  return mode;
}

// `element` stands on the light element.
LayoutLight ReadLight(const XmlCursor& element, int device_type) {
  LayoutLight light;
  light.rgb_keyboard = element.Decimal("rgb_keyboard");
  light.show_sleeptime = element.Decimal("show_sleeptime");
  light.default_mode = element.Decimal("default_mode");
  light.default_brightness = element.Decimal("default_brightness");
  light.default_speed = element.Decimal("default_speed");
  // For other devices both maxima stay unset, which a caller can tell apart from a maximum of 0.
  if (device_family::IsMouse(device_type)) {
    light.brightness_max = element.Decimal("brightness_max");
    light.speed_max = element.Decimal("speed_max");
  }
  light.modes = ReadEach(element, "info", ReadLightMode);
  return light;
}

LayoutKey ReadMouseKey(const XmlCursor& keys) {
  LayoutKey key;
  key.name = keys.Text("name");
  key.name_id = keys.Decimal("name");
  key.key_value = keys.Decimal("key_value");
  key.direction = keys.Decimal("direction");
  SplitKeyRect(std::string(keys.Raw("rect")), &key.x1, &key.x2, &key.y);
  key.func_desc = keys.Text("func_desc");
  key.func_desc_id = keys.Decimal("func_desc");
  key.func_type = keys.Decimal("func_type");
  key.func_value = keys.Decimal("func_value");
  return key;
}

KeyboardKey ReadKeyboardKey(const XmlCursor& keys) {
  KeyboardKey key;
  key.key_value = keys.Decimal("key_value");
  key.caption = keys.Text("caption");
  key.rect = SplitKeyboardRect(keys.Raw("rect"));
  return key;
}

KeyFunctionItem ReadKeyFunction(const XmlCursor& items) {
  KeyFunctionItem item;
  item.value = items.Decimal("value");
  item.value2 = items.Decimal("value2");
  item.value3 = items.Decimal("value3");
  item.caption = items.Text("caption");
  item.name = items.Decimal("name");
  return item;
}

// The cursor is taken by reference, so each lookup goes on from the section before it: picture,
// then keys, then picker items.
void ReadKeyboardSections(XmlCursor& device, DeviceLayout* layout) {
  if (device.Find("keyboard_image")) {
    layout->keyboard_image.file = device.Text("file_name");
    layout->keyboard_image.width = device.Decimal("width");
    layout->keyboard_image.height = device.Decimal("height");
  }
  if (device.Find("keyboard_key")) layout->keyboard_keys = ReadEach(device, "key", ReadKeyboardKey);
  if (device.Find("key_func")) layout->key_functions = ReadEach(device, "item", ReadKeyFunction);
}

}  // namespace

KeyboardKeyRect SplitKeyboardRect(std::string_view rect) {
  // Starting from zeros covers short text: "10#20#30" gives x 10, y 20, width 30 and height 0. The
  // loop stops after four parts, so anything behind a fourth "#" is ignored.
  int parts[4] = {};
  for (int& part : parts) {
    const size_t hash = rect.find('#');
    part = LeadingDecimal(rect.substr(0, hash));
    if (hash == std::string_view::npos) break;
    rect.remove_prefix(hash + 1);
  }
  return KeyboardKeyRect{parts[0], parts[1], parts[2], parts[3]};
}

// "120#300#45" gives x1 120, x2 300 and y 45. With one "#", "120#45" gives 120, 0 and 45: the last
// part goes to y, not to x2.
void SplitKeyRect(const std::string& rect, int* x1, int* x2, int* y) {
  std::string rest = rect;
  *x1 = TakeField(&rest);
  *x2 = TakeField(&rest);
  *y = LeadingDecimal(rest);
}

bool ReadDeviceLayout(const std::wstring& path, int device_type, DeviceLayout* layout) {
  *layout = DeviceLayout();
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) return false;
  XmlCursor top(document);
  // A well-formed file without this root element succeeds and leaves the layout empty, so true
  // does not mean that a section was found.
  if (!top.Find("device.info")) return true;
  XmlCursor device = top.Enter();
  if (device.Find("function")) layout->function = device.Decimal("value");
  if (device.Find("firmware")) {
    layout->firmware.url = device.Text("url");
    layout->firmware.file = device.Text("file");
    layout->firmware.version = device.Text("version");
  }
  // Assigned only when the element exists, so the optional tells a missing section from one whose
  // values are all 0.
  if (device.Find("light")) layout->light = ReadLight(device, device_type);
  if (device_family::IsKeyboard(device_type)) ReadKeyboardSections(device, layout);
  if (!device_family::IsMouse(device_type)) return true;
  if (device.Find("mouse_image")) layout->mouse_image = device.Text("file_name");
  // A section without any key gives an empty list, while a missing section leaves the optional
  // unset. Only the second tells the caller to keep its previous buttons.
  if (device.Find("mouse_key")) layout->keys = ReadEach(device, "key", ReadMouseKey);
  return true;
}
