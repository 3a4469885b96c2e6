/*
 * Feeds raw bytes to the program's XML readers and tests them by a round trip. CheckCatalogueFile
 * lets the first byte choose a reader, walks the parsed text to compare the number rules, and then
 * calls ReadAndWrite twice: first on the input, then on the text the first call wrote. The two
 * written texts must be equal byte for byte, so the writers must leave out nothing the readers
 * need. An empty string means no fault, except from CatalogueText, where it means the items could
 * not be placed. Both passes use the same scratch file, so they must run one after the other.
 */
#include "tools/fuzz/catalogue_file_check.h"

#include <climits>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "base/utf8_text.h"
#include "periconf/catalogue/device_catalogue.h"
#include "periconf/catalogue/device_layout.h"
#include "periconf/catalogue/xml_cursor.h"
#include "periconf/product/device_family.h"
#include "tools/fuzz/fuzz_scratch.h"

namespace {

// kReaders is the number of readers and the divisor for the input's first byte, so a new reader
// goes before it. ReadAndWrite takes a value that is neither kCatalogue nor kMouseLayout as a
// keyboard layout.
enum Reader { kCatalogue, kKeyboardLayout, kMouseLayout, kReaders };

// The number rules as the C library reads them, clamped to int.
int ReferenceNumber(const char* text, int base) {
  // The C library saturates at the ends of long long, so a digit string of any length still
  // reaches the clamps: 99999999999 gives INT_MAX. Text behind the number is ignored and text
  // without a number gives 0, so "12abc" is 12 in base 10.
  const long long value = std::strtoll(text, nullptr, base);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Visits every element without recursion: a fuzzed file nests deeply.
class NumberRuleWalker : public pugi::xml_tree_walker {
 public:
  // Returning false makes pugixml end the walk, so it stops at the first element with a fault.
  // Within that element a later attribute overwrites an earlier fault. Each value is tried under
  // both bases, whatever its attribute means to the readers.
  bool for_each(pugi::xml_node& node) override {
    for (const pugi::xml_attribute attribute : node.attributes()) {
      const char* text = attribute.value();
      if (LeadingDecimal(text) != ReferenceNumber(text, 10)) fault = std::string("decimal misread: ") + text;
      if (LeadingHexadecimal(text) != ReferenceNumber(text, 16)) fault = std::string("hexadecimal misread: ") + text;
    }
    return fault.empty();
  }
  std::string fault;
};

std::string Utf8(const std::wstring& text) { return Utf8FromWide(text); }

std::string Hex(int value) {
  std::ostringstream text;
  if (value < 0) text << '-';
  // The negation is done in unsigned arithmetic because INT_MIN has no positive int: it is written
  // as -80000000. In the same way -255 becomes -ff, which reads back as the same number in base
  // 16.
  text << std::hex << (value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value));
  return text.str();
}

// Appends without looking for an attribute of that name, so a second call with the same name on
// one node would write it twice. pugixml copies the text, so a temporary string may be passed.
void Set(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name) = value.c_str();
}

std::string Saved(const pugi::xml_document& document) {
  std::ostringstream text;
  // The encoding is fixed to UTF-8 because the attribute values were converted to UTF-8 before
  // they were set.
  document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

// Compares the three fields an item shares with its device. Two neighbouring devices equal in all
// three cannot be told apart, so the first takes the items of both; the order of the items stays
// the same.
bool SameDevice(const CatalogueItem& item, const CatalogueDevice& device) {
  return item.name == device.name && item.device_type == device.device_type && item.layout_name == device.layout_name;
}

// The catalogue in the documented form; empty when its items cannot be
// given to its devices in order. Keyboards are read before mice, so every
// device up to the last keyboard is written as a keyboard element.
std::string CatalogueText(const DeviceCatalogue& catalogue) {
  pugi::xml_document document;
  pugi::xml_node config = document.append_child("config");
  pugi::xml_node devices = config.append_child("device.info");
  std::size_t keyboards = 0;
  for (std::size_t i = 0; i < catalogue.devices.size(); ++i) {
    // Ends as one past the last keyboard. With the types keyboard, mouse, keyboard, mouse it is 3,
    // so the first three devices become keyboard elements and only the fourth a mouse element,
    // which keeps their order on the next reading.
    if (device_family::IsKeyboard(catalogue.devices[i].device_type)) keyboards = i + 1;
  }
  // This position is not reset between devices: each device takes the run of matching items that
  // starts where the previous device stopped. Items of A, A, B give two modes to A and one to B;
  // another item of A after that would find no device left.
  std::size_t item = 0;
  for (std::size_t i = 0; i < catalogue.devices.size(); ++i) {
    const CatalogueDevice& device = catalogue.devices[i];
    pugi::xml_node node = devices.append_child(i < keyboards ? "keyboard" : "mouse");
    Set(node, "name", Utf8(device.name));
    Set(node, "device_type", std::to_string(device.device_type));
    Set(node, "device_info", Utf8(device.layout_name));
    for (; item < catalogue.items.size() && SameDevice(catalogue.items[item], device); ++item) {
      const CatalogueItem& read = catalogue.items[item];
      pugi::xml_node mode = node.append_child("mode");
      Set(mode, "value", std::to_string(read.mode));
      Set(mode, "desc", Utf8(read.description));
      // The ids are written in base 16 without a prefix, unlike the mode: 4660 goes out as 1234.
      Set(mode, "vid", Hex(read.vid));
      Set(mode, "pid", Hex(read.pid));
      Set(mode, "rev", Hex(read.rev));
      Set(mode, "hid_interface", Utf8(read.interface_pattern));
    }
  }
  // Items left over mean the order could not be reproduced. Empty text is a clear signal here,
  // since a saved document holds at least its config element.
  if (item != catalogue.items.size()) return {};
  const SoftwareInfo& software = catalogue.software;
  // The element is left out when the file had none, so that its absence also survives the round
  // trip.
  if (software.present) {
    pugi::xml_node node = config.append_child("software");
    Set(node, "caption", Utf8(software.caption));
    Set(node, "version", Utf8(software.version));
    Set(node.append_child("website"), "url", Utf8(software.website));
    Set(node.append_child("store"), "url", Utf8(software.store));
    pugi::xml_node upgrade = node.append_child("upgrade");
    Set(upgrade, "url", Utf8(software.upgrade));
    Set(upgrade, "publisher", Utf8(software.publisher));
    Set(upgrade, "publisher_key", Utf8(software.publisher_key));
    Set(node.append_child("copyright"), "info", Utf8(software.copyright));
  }
  return Saved(document);
}

std::string CheckEntries(const DeviceCatalogue& catalogue) {
  // The sizes are compared first because the loop uses an item's index to reach into the entries.
  if (catalogue.entries.size() != catalogue.items.size()) return "entries and items differ in number";
  for (std::size_t i = 0; i < catalogue.items.size(); ++i) {
    const CatalogueItem& item = catalogue.items[i];
    const CatalogueEntry& entry = catalogue.entries[i];
    if (entry.vid != item.vid || entry.pid != item.pid || entry.rev != item.rev || entry.name != item.name ||
        entry.device_type != item.device_type || entry.mode != item.mode ||
        entry.interface_pattern != item.interface_pattern) {
      return "entry " + std::to_string(i) + " differs from its item";
    }
    // Reading a file says nothing about attached hardware, so an item must still hold the values
    // for not connected: false and -1.
    if (item.connected || item.spare_index != -1) return "item " + std::to_string(i) + " read as connected";
  }
  return {};
}

// Writes the optional parts only when they are set, so a missing part and an empty one stay
// different: a key list that is present but empty still gives an empty mouse_key element. The
// keyboard image and the two keyboard lists have no such difference and are left out when empty.
// The number fields name_id and func_desc_id are not written, because CheckLayout ties them to
// their texts.
std::string LayoutText(const DeviceLayout& layout) {
  pugi::xml_document document;
  pugi::xml_node device = document.append_child("device.info");
  Set(device.append_child("function"), "value", std::to_string(layout.function));
  pugi::xml_node firmware = device.append_child("firmware");
  Set(firmware, "url", Utf8(layout.firmware.url));
  Set(firmware, "file", Utf8(layout.firmware.file));
  Set(firmware, "version", Utf8(layout.firmware.version));
  if (layout.light) {
    const LayoutLight& light = *layout.light;
    pugi::xml_node node = device.append_child("light");
    Set(node, "rgb_keyboard", std::to_string(light.rgb_keyboard));
    Set(node, "show_sleeptime", std::to_string(light.show_sleeptime));
    Set(node, "default_mode", std::to_string(light.default_mode));
    Set(node, "default_brightness", std::to_string(light.default_brightness));
    Set(node, "default_speed", std::to_string(light.default_speed));
    // The two maxima are optional on their own, apart from the light that holds them, and
    // CheckLayout accepts them only for a mouse.
    if (light.brightness_max) Set(node, "brightness_max", std::to_string(*light.brightness_max));
    if (light.speed_max) Set(node, "speed_max", std::to_string(*light.speed_max));
    for (const LayoutLightMode& mode : light.modes) {
      pugi::xml_node info = node.append_child("info");
      Set(info, "name", Utf8(mode.name));
      Set(info, "mode", std::to_string(mode.mode));
      Set(info, "attribute", std::to_string(mode.attribute));
    }
  }
  if (!layout.keyboard_image.file.empty()) {
    pugi::xml_node image = device.append_child("keyboard_image");
    Set(image, "file_name", Utf8(layout.keyboard_image.file));
    Set(image, "width", std::to_string(layout.keyboard_image.width));
    Set(image, "height", std::to_string(layout.keyboard_image.height));
  }
  if (!layout.keyboard_keys.empty()) {
    pugi::xml_node keys = device.append_child("keyboard_key");
    for (const KeyboardKey& key : layout.keyboard_keys) {
      pugi::xml_node node = keys.append_child("key");
      Set(node, "key_value", std::to_string(key.key_value));
      Set(node, "caption", Utf8(key.caption));
      const KeyboardKeyRect& r = key.rect;
      // A keyboard key has four numbers joined by number signs: x 10, y 20, width 30 and height 40
      // become 10#20#30#40.
      Set(node, "rect", std::to_string(r.x) + "#" + std::to_string(r.y) + "#" + std::to_string(r.width) + "#" +
                            std::to_string(r.height));
    }
  }
  if (!layout.key_functions.empty()) {
    pugi::xml_node items = device.append_child("key_func");
    for (const KeyFunctionItem& item : layout.key_functions) {
      pugi::xml_node node = items.append_child("item");
      Set(node, "value", std::to_string(item.value));
      Set(node, "value2", std::to_string(item.value2));
      Set(node, "value3", std::to_string(item.value3));
      Set(node, "caption", Utf8(item.caption));
      Set(node, "name", std::to_string(item.name));
    }
  }
  if (layout.mouse_image) Set(device.append_child("mouse_image"), "file_name", Utf8(*layout.mouse_image));
  if (layout.keys) {
    pugi::xml_node keys = device.append_child("mouse_key");
    for (const LayoutKey& key : *layout.keys) {
      pugi::xml_node node = keys.append_child("key");
      Set(node, "name", Utf8(key.name));
      Set(node, "key_value", std::to_string(key.key_value));
      Set(node, "direction", std::to_string(key.direction));
      // A mouse key has three numbers in the order x1, x2, y, so 5, 60 and 12 become 5#60#12.
      Set(node, "rect", std::to_string(key.x1) + "#" + std::to_string(key.x2) + "#" + std::to_string(key.y));
      Set(node, "func_desc", Utf8(key.func_desc));
      Set(node, "func_type", std::to_string(key.func_type));
      Set(node, "func_value", std::to_string(key.func_value));
    }
  }
  return Saved(document);
}

std::string CheckLayout(const DeviceLayout& layout, int device_type) {
  // A light as such is allowed for either family; only its two maxima count as mouse parts.
  if (!device_family::IsMouse(device_type) &&
      (layout.mouse_image || layout.keys || (layout.light && (layout.light->brightness_max || layout.light->speed_max)))) {
    return "a keyboard layout was given mouse parts";
  }
  if (device_family::IsMouse(device_type) &&
      (!layout.keyboard_image.file.empty() || !layout.keyboard_keys.empty() || !layout.key_functions.empty())) {
    return "a mouse layout was given keyboard parts";
  }
  if (layout.light) {
    for (const LayoutLightMode& mode : layout.light->modes) {
      // The number kept beside a text must be the one the text starts with, so the name "12 wave"
      // needs name_id 12.
      if (mode.name_id != LeadingDecimal(Utf8(mode.name))) return "a light mode's name number is not its text";
    }
  }
  if (layout.keys) {
    for (const LayoutKey& key : *layout.keys) {
      if (key.name_id != LeadingDecimal(Utf8(key.name)) || key.func_desc_id != LeadingDecimal(Utf8(key.func_desc))) {
        return "a button's text number is not its text";
      }
    }
  }
  return {};
}

// Reads `text` from the scratch file with the chosen reader and writes what
// it read in the documented form; `read` false when the reader refused.
std::string ReadAndWrite(Reader reader, const std::string& text, bool* read, std::string* fault) {
  const std::filesystem::path file = ScratchFolder("catalogue") / "input.xml";
  WriteBytes(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::wstring path = WideFromUtf8(file.string());
  if (reader == kCatalogue) {
    DeviceCatalogue catalogue;
    *read = ReadDeviceCatalogue(path, &catalogue);
    // A refusal is no fault by itself: the caller learns of it through read, and fault stays as it
    // was.
    if (!*read) return {};
    *fault = CheckEntries(catalogue);
    const std::string written = CatalogueText(catalogue);
    // A fault from CheckEntries comes first and is not overwritten by this one.
    if (fault->empty() && written.empty()) *fault = "items that belong to no mouse";
    return written;
  }
  // The same type goes to the reader and to CheckLayout, so the layout is judged as the family it
  // was read for.
  const int device_type = reader == kMouseLayout ? device_family::kMouseType : device_family::kKeyboardTypeMax;
  DeviceLayout layout;
  *read = ReadDeviceLayout(path, device_type, &layout);
  if (!*read) return {};
  *fault = CheckLayout(layout, device_type);
  return LayoutText(layout);
}

}  // namespace

std::string CheckCatalogueFile(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no reader to choose, so empty input passes.
  if (size == 0) return {};
  // The remainder keeps the value within the enum: a first byte of 5 gives 2, the mouse layout.
  const Reader reader = static_cast<Reader>(data[0] % kReaders);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

  pugi::xml_document document;
  // Text that pugixml cannot parse skips the number check but still goes to the reader below,
  // which has to cope with it.
  if (document.load_buffer(input.data(), input.size())) {
    NumberRuleWalker walker;
    document.traverse(walker);
    if (!walker.fault.empty()) return walker.fault;
  }
  bool read = false;
  std::string fault;
  const std::string written = ReadAndWrite(reader, input, &read, &fault);
  // After a refusal fault is empty, so this one return covers both the harmless refusal and a real
  // fault.
  if (!read || !fault.empty()) return fault;
  bool again = false;
  const std::string rewritten = ReadAndWrite(reader, written, &again, &fault);
  // This is tested before fault because a refused second reading returns empty text and sets no
  // fault, and would otherwise show up only as a changed text.
  if (!again) return "its own writing is refused: " + written.substr(0, 200);
  if (!fault.empty()) return fault;
  if (rewritten != written) return "reading back changed it: " + written.substr(0, 300) + "\n---\n" + rewritten.substr(0, 300);
  return {};
}
