/*
 * Turns a profile into XML text and back. Reading goes from bytes to a parsed document, then
 * through the profile's name, key items and macros, each item being tested by the Fits functions
 * before it is kept. The first failure ends the read with its error, and the caller's ProfileFile
 * is filled only after everything has passed. Writing builds the same tree with the same element
 * and attribute names, which the two halves must keep in step, because a number under a renamed
 * attribute would read back as 0.
 */
#include "periconf/settings/profile_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "base/utf8_text.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/catalogue/xml_cursor.h"
#include "periconf/settings/exchange_trail.h"
#include "periconf/storage/exchange_file.h"
#include "periconf/storage/macro_file.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr int kMostPlayTimes = 99;
constexpr int kMostDelayType = 3;
constexpr int kMostFixedDelay = 99999;
constexpr int kMostKeyCode = 0xFF;
constexpr int kMostVirtualKey = 0xFFFF;
constexpr int kFirstKeyboardKey = 4;
constexpr int kLastKeyboardKey = 231;
constexpr int kMostFnLayer = 0xFF;
constexpr int kMostPickerValue = 0xFFFF;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Values a mouse button can take, 0 standing for "its factory function".
bool ButtonFunctionFits(int type, int value) {
  // Zero is accepted before the type is looked at, so the type only matters for other values.
  if (value == 0) return true;
  switch (type) {
    case function_type::kKey:
      return Within(value, 1, kMostKeyCode);
    case function_type::kMacro:
      return value > 0;
    case function_type::kMouse:
    case function_type::kMedia:
    case function_type::kShortcut:
      // A value counts as known when the catalogue has a text for it; 0 from FunctionValueText is
      // taken to mean there is none.
      return FunctionValueText(type, value) != 0;
    default:
      return false;
  }
}

// Values a keyboard key can take, 0 standing for "its default".
bool KeyFunctionFits(int type, int value) {
  if (value == 0) return true;
  switch (type) {
    case function_type::kDisabled:
      return value == 1;
    // kKey and kPickerKey split the values at kFirstPickerFunction: the first value of the picker
    // range is refused as a plain key, and lower ones are refused as picker keys.
    case function_type::kKey:
      return Within(value, 1, kFirstPickerFunction - 1);
    case function_type::kPickerKey:
      return Within(value, kFirstPickerFunction, kMostPickerValue);
    case function_type::kMouse: {
      // Checked against the keyboard's own list, not through FunctionValueText as for the mouse's
      // buttons.
      const auto& values = KeyboardMouseFunctions();
      return std::any_of(values.begin(), values.end(), [value](const FunctionChoice& c) { return c.value == value; });
    }
    case function_type::kMedia:
    case function_type::kShortcut:
      return FunctionValueText(type, value) != 0;
    case function_type::kMacro:
    case function_type::kRunProgram:
    case function_type::kWebPage:
    case function_type::kPasteText:
    case function_type::kSwitchProfile:
      return value > 0;
    default:
      return false;
  }
}

// Keyboard usages up to the right-hand modifiers, less the Fn key and the
// codes that name the mouse's buttons.
bool IsKeyboardKey(int key_code) {
  // Codes 3 and 232 fail the range test; the Fn and mouse button codes are refused even where they
  // lie inside it.
  return Within(key_code, kFirstKeyboardKey, kLastKeyboardKey) && key_code != kFnKeyCode &&
         !Within(key_code, kFirstMouseButton, kLastMouseButton);
}

// Counts wchar_t units, so 256 pass and 257 do not; on Windows a character outside the basic plane
// takes two.
bool TextFits(const std::wstring& text) { return text.size() <= kMostTextLength; }

bool KeyFits(const KeyAssignmentRecord& k, DeviceFamily family) {
  // A mouse item must be on layer 0; a keyboard item may name layers 0 to 255. The text limits
  // below apply to both families.
  const bool fits = family == DeviceFamily::kMouse
                        ? k.fn_layer == 0 && Within(k.key_code, kFirstMouseButton, kLastMouseButton) &&
                              ButtonFunctionFits(k.macro_type, k.macro_value)
                        : Within(k.fn_layer, 0, kMostFnLayer) && IsKeyboardKey(k.key_code) &&
                              KeyFunctionFits(k.macro_type, k.macro_value);
  return fits && TextFits(k.layout_desc) && TextFits(k.macro_desc);
}

bool MacroFits(const MacroRecord& m) {
  // The loop type is one of three separate values, not a range: 16 passes, 17 does not.
  return Within(m.play_times, 0, kMostPlayTimes) && Within(m.delay_type, 0, kMostDelayType) &&
         (m.loop_type == 0 || m.loop_type == 16 || m.loop_type == 32) && Within(m.delay_time, 0, kMostFixedDelay) &&
         TextFits(m.name);
}

bool EventFits(const MacroEventRecord& e) {
  return Within(e.type, 0, kMostKeyCode) && Within(e.value, 0, kMostVirtualKey) && e.delay_time >= 0 &&
         TextFits(e.desc);
}

ProfileFileError ReadKeys(XmlCursor profile, DeviceFamily family, ProfileFile* file) {
  // A profile without key items is valid and leaves the list empty.
  if (!profile.Find("keyitems")) return ProfileFileError::kNone;
  XmlCursor items = profile.Enter();
  const int most = family == DeviceFamily::kMouse ? kMostKeyItems : kMostKeyboardKeyItems;
  while (items.Find("item")) {
    // Tested before the append, so a mouse file's 64th item is kept and a 65th refuses the file.
    if (static_cast<int>(file->keys.size()) == most) return ProfileFileError::kTooMany;
    KeyAssignmentRecord k;
    k.fn_layer = items.Decimal("fn_layer");
    // A missing attribute gives 0; for a keyboard item without key_code that is below 4, so
    // KeyFits refuses it.
    k.key_code = items.Decimal("key_code");
    k.layout_value = items.Decimal("layout_value");
    k.layout_desc = items.Text("layout_desc");
    k.macro_type = items.Decimal("macro_type");
    k.macro_value = items.Decimal("macro_value");
    k.macro_value2 = items.Decimal("macro_value2");
    k.macro_value3 = items.Decimal("macro_value3");
    k.macro_desc = items.Text("macro_desc");
    if (!KeyFits(k, family)) return ProfileFileError::kOutOfRange;
    file->keys.push_back(std::move(k));
  }
  return ProfileFileError::kNone;
}

// Expects the cursor on a macroinfo element and reads its attributes there. The cursor is the
// caller's own, and ReadMacros goes on from it to the next macro.
ProfileFileError ReadMacro(XmlCursor& info, ImportedMacro* imported) {
  MacroRecord& m = imported->macro;
  m.name = info.Text("name");
  m.macro_id = info.Decimal("macro_id");
  m.play_times = info.Decimal("times");
  m.delay_type = info.Decimal("type");
  m.loop_type = info.Decimal("looptype");
  m.delay_time = info.Decimal("delaytime");
  if (!MacroFits(m)) return ProfileFileError::kOutOfRange;
  XmlCursor inside = info.Enter();
  // A macro without an event list is accepted with no events.
  if (!inside.Find("macroitems")) return ProfileFileError::kNone;
  XmlCursor items = inside.Enter();
  while (items.Find("item")) {
    // As the macro file: the mouse would play a cut macro, perhaps with a
    // key never let go.
    if (static_cast<int>(imported->events.size()) == kMaxMacroFileEvents) return ProfileFileError::kTooManyEvents;
    MacroEventRecord e;
    // The file carries no index; the position in the list gives it, counting from 0.
    e.record_index = static_cast<int>(imported->events.size());
    e.desc = items.Text("desc");
    e.type = items.Decimal("type");
    e.value = items.Decimal("value");
    e.delay_time = items.Decimal("delay_time");
    if (!EventFits(e)) return ProfileFileError::kOutOfRange;
    imported->events.push_back(std::move(e));
  }
  return ProfileFileError::kNone;
}

ProfileFileError ReadMacros(XmlCursor profile, ProfileFile* file) {
  // The macroinfo elements sit directly under the profile, one after another, so each Find has to
  // go on from the last match for the loop to end.
  while (profile.Find("macroinfo")) {
    if (static_cast<int>(file->macros.size()) == kMostMacros) return ProfileFileError::kTooMany;
    ImportedMacro imported;
    if (const ProfileFileError error = ReadMacro(profile, &imported); error != ProfileFileError::kNone) return error;
    file->macros.push_back(std::move(imported));
  }
  return ProfileFileError::kNone;
}

// A pugixml node is a handle, so the copy passed here still changes the document.
void SetNumber(pugi::xml_node node, const char* name, int value) {
  node.append_attribute(name).set_value(std::to_string(value).c_str());
}

void SetText(pugi::xml_node node, const char* name, const std::wstring& value) {
  // The document holds UTF-8 here, and pugixml escapes special characters when saving.
  node.append_attribute(name).set_value(Utf8FromWide(value).c_str());
}

}  // namespace

ProfileFileError ParseProfileFile(const char* data, std::size_t size, DeviceFamily family, ProfileFile* file) {
  *file = ProfileFile();
  // 1 << 20 is 1,048,576 bytes, and a file of just that size still passes.
  if (size > kMostProfileFileBytes) return ProfileFileError::kUnreadable;
  pugi::xml_document document;
  switch (ParseExchangeDocument(data, size, &document)) {
    case ExchangeRead::kOk:
      break;
    case ExchangeRead::kDocumentType:
      return ProfileFileError::kDocumentType;
    default:
      return ProfileFileError::kNotXml;
  }
  XmlCursor top(document);
  if (!top.Find("profile")) return ProfileFileError::kWrongRoot;

  ProfileFile read;
  // Name, keys and macros are each searched with a separate cursor from top.Enter(), so no search
  // starts where another one stopped.
  XmlCursor info = top.Enter();
  if (info.Find("profileinfo")) read.name = info.Text("name");
  if (!TextFits(read.name)) return ProfileFileError::kOutOfRange;
  if (const ProfileFileError error = ReadKeys(top.Enter(), family, &read); error != ProfileFileError::kNone) {
    return error;
  }
  if (const ProfileFileError error = ReadMacros(top.Enter(), &read); error != ProfileFileError::kNone) return error;
  *file = std::move(read);
  return ProfileFileError::kNone;
}

ProfileFileError ReadProfileFile(const std::wstring& path, DeviceFamily family, ProfileFile* file) {
  *file = ProfileFile();
  std::string bytes;
  // Any read result but kOk becomes kUnreadable, whatever its cause.
  if (ReadExchangeBytes(path, kMostProfileFileBytes, &bytes) != ExchangeRead::kOk) {
    return ProfileFileError::kUnreadable;
  }
  return ParseProfileFile(bytes.data(), bytes.size(), family, file);
}

std::string ProfileFileText(const ProfileFile& file) {
  pugi::xml_document document;
  pugi::xml_node profile = document.append_child("profile");
  SetText(profile.append_child("profileinfo"), "name", file.name);
  pugi::xml_node items = profile.append_child("keyitems");
  for (const KeyAssignmentRecord& k : file.keys) {
    pugi::xml_node item = items.append_child("item");
    SetNumber(item, "fn_layer", k.fn_layer);
    SetNumber(item, "key_code", k.key_code);
    SetNumber(item, "layout_value", k.layout_value);
    SetText(item, "layout_desc", k.layout_desc);
    SetNumber(item, "macro_type", k.macro_type);
    SetNumber(item, "macro_value", k.macro_value);
    SetNumber(item, "macro_value2", k.macro_value2);
    SetNumber(item, "macro_value3", k.macro_value3);
    SetText(item, "macro_desc", k.macro_desc);
  }
  for (const ImportedMacro& imported : file.macros) {
    const MacroRecord& m = imported.macro;
    pugi::xml_node info = profile.append_child("macroinfo");
    SetText(info, "name", m.name);
    SetNumber(info, "macro_id", m.macro_id);
    SetNumber(info, "times", m.play_times);
    SetNumber(info, "type", m.delay_type);
    SetNumber(info, "looptype", m.loop_type);
    SetNumber(info, "delaytime", m.delay_time);
    pugi::xml_node events = info.append_child("macroitems");
    for (const MacroEventRecord& e : imported.events) {
      pugi::xml_node item = events.append_child("item");
      SetText(item, "desc", e.desc);
      SetNumber(item, "type", e.type);
      SetNumber(item, "value", e.value);
      SetNumber(item, "delay_time", e.delay_time);
    }
  }
  std::ostringstream text;
  text << kDeclaration;
  // pugixml adds a declaration of its own unless told not to; kDeclaration already stands at the
  // start of the stream.
  document.save(text, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return text.str();
}

bool WriteProfileFile(const std::wstring& path, const ProfileFile& file) {
  const bool written = WriteExchangeFile(path, ProfileFileText(file));
  LogExchange("profile export", path, written ? "written" : "not written");
  return written;
}
