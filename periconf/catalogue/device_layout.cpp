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

}  // namespace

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
  if (!device_family::IsMouse(device_type)) return true;
  if (device.Find("mouse_image")) layout->mouse_image = device.Text("file_name");
  if (device.Find("mouse_key")) layout->keys = ReadKeys(device.Enter());
  return true;
}
