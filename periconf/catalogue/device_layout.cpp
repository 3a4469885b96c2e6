#include "periconf/catalogue/device_layout.h"

#include "periconf/catalogue/xml_cursor.h"
#include "periconf/product/device_family.h"

namespace {

// Takes the number before the first "#" off `rest`.
int TakeField(std::string* rest) {
  const size_t hash = rest->find('#');
  if (hash == std::string::npos) return 0;
  const int value = LeadingDecimal(std::string_view(*rest).substr(0, hash));
  rest->erase(0, hash + 1);
  return value;
}

// `element` stands on the light element.
LayoutLight ReadLight(const XmlCursor& element, int device_type) {
  LayoutLight light;
  light.rgb_keyboard = element.Decimal("rgb_keyboard");
  light.show_sleeptime = element.Decimal("show_sleeptime");
  light.default_mode = element.Decimal("default_mode");
  light.default_brightness = element.Decimal("default_brightness");
  light.default_speed = element.Decimal("default_speed");
  if (device_family::IsMouse(device_type)) {
    light.brightness_max = element.Decimal("brightness_max");
    light.speed_max = element.Decimal("speed_max");
  }
  XmlCursor modes = element.Enter();
  while (modes.Find("info")) {
    LayoutLightMode mode;
    mode.name = modes.Text("name");
    mode.name_id = modes.Decimal("name");
    mode.mode = modes.Decimal("mode");
    mode.attribute = modes.Decimal("attribute");
    light.modes.push_back(mode);
  }
  return light;
}

std::vector<LayoutKey> ReadKeys(XmlCursor keys) {
  std::vector<LayoutKey> result;
  while (keys.Find("key")) {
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
    result.push_back(key);
  }
  return result;
}

// `element` stands on the keyboard_key element.
std::vector<KeyboardKey> ReadKeyboardKeys(const XmlCursor& element) {
  std::vector<KeyboardKey> result;
  XmlCursor keys = element.Enter();
  while (keys.Find("key")) {
    KeyboardKey key;
    key.key_value = keys.Decimal("key_value");
    key.caption = keys.Text("caption");
    key.rect = SplitKeyboardRect(keys.Raw("rect"));
    result.push_back(key);
  }
  return result;
}

// `element` stands on the key_func element.
std::vector<KeyFunctionItem> ReadKeyFunctions(const XmlCursor& element) {
  std::vector<KeyFunctionItem> result;
  XmlCursor items = element.Enter();
  while (items.Find("item")) {
    KeyFunctionItem item;
    item.value = items.Decimal("value");
    item.value2 = items.Decimal("value2");
    item.value3 = items.Decimal("value3");
    item.caption = items.Text("caption");
    item.name = items.Decimal("name");
    result.push_back(item);
  }
  return result;
}

void ReadKeyboardSections(XmlCursor& device, DeviceLayout* layout) {
  if (device.Find("keyboard_image")) {
    layout->keyboard_image.file = device.Text("file_name");
    layout->keyboard_image.width = device.Decimal("width");
    layout->keyboard_image.height = device.Decimal("height");
  }
  if (device.Find("keyboard_key")) layout->keyboard_keys = ReadKeyboardKeys(device);
  if (device.Find("key_func")) layout->key_functions = ReadKeyFunctions(device);
}

}  // namespace

KeyboardKeyRect SplitKeyboardRect(std::string_view rect) {
  int parts[4] = {};
  for (int& part : parts) {
    const size_t hash = rect.find('#');
    part = LeadingDecimal(rect.substr(0, hash));
    if (hash == std::string_view::npos) break;
    rect.remove_prefix(hash + 1);
  }
  return KeyboardKeyRect{parts[0], parts[1], parts[2], parts[3]};
}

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
  if (!top.Find("device.info")) return true;
  XmlCursor device = top.Enter();
  if (device.Find("function")) layout->function = device.Decimal("value");
  if (device.Find("firmware")) {
    layout->firmware.url = device.Text("url");
    layout->firmware.file = device.Text("file");
    layout->firmware.version = device.Text("version");
  }
  if (device.Find("light")) layout->light = ReadLight(device, device_type);
  if (device_family::IsKeyboard(device_type)) ReadKeyboardSections(device, layout);
  if (!device_family::IsMouse(device_type)) return true;
  if (device.Find("mouse_image")) layout->mouse_image = device.Text("file_name");
  if (device.Find("mouse_key")) layout->keys = ReadKeys(device.Enter());
  return true;
}
