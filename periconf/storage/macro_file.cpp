/*
 * Converts one macro between its records and the XML exchange text. ReadMacroFile fetches the
 * bytes and passes them to ParseMacroFile, which checks the XML, then the settings, then the
 * events in file order, and hands over a result only after the last check. FormatMacroFile builds
 * the tree in the other direction, and WriteMacroFile puts its text on disk. Both directions spell
 * out the attribute names separately, so a renamed attribute must change in both.
 */
#include "periconf/storage/macro_file.h"

#include <climits>
#include <pugixml.hpp>
#include <sstream>

#include "base/utf8_text.h"
#include "periconf/storage/exchange_file.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Limits of what the page stores: play count 1-99, delay modes 1-3, loop
// modes 0/16/32, delays of at most five digits, key events only.
constexpr int kMaxPlayTimes = 99;
constexpr int kMaxDelayMs = 99999;
constexpr int kMaxVirtualKey = 255;

// Like _wtoi: leading blanks, a sign, digits up to the first other
// character; 0 when there are none. Out-of-range values saturate.
int ToInt(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Stopping at the first value above INT_MAX keeps long digit strings from overflowing long
    // long. The clamp below then settles the result: "-3000000000" stops at 3000000000, is negated
    // and becomes INT_MIN.
    if (value > INT_MAX) break;
  }
  if (negative) value = -value;
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// A missing attribute reads as an empty string and so gives 0. The range checks decide what that
// means: a missing "times" is refused because 0 is below 1, while a missing "looptype" in
// macroinfo passes as 0.
int IntAttribute(const pugi::xml_node& node, const char* name) { return ToInt(node.attribute(name).value()); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool ValidSettings(const MacroRecord& m) {
  return InRange(m.play_times, 1, kMaxPlayTimes) && InRange(m.delay_type, 1, 3) &&
         (m.loop_type == 0 || m.loop_type == 16 || m.loop_type == 32) && InRange(m.delay_time, 0, kMaxDelayMs);
}

bool ValidEvent(const MacroEventRecord& e) {
  return (e.type == 2 || e.type == 3) && InRange(e.value, 0, kMaxVirtualKey) && InRange(e.delay_time, 0, kMaxDelayMs);
}

void SetInt(pugi::xml_node node, const char* name, int value) { node.append_attribute(name) = value; }

}  // namespace

MacroFileStatus ParseMacroFile(const char* data, std::size_t size, MacroFile* file) {
  // Repeats the size limit of ReadMacroFile because callers can also pass bytes they already hold.
  if (size > kMaxMacroFileBytes) return MacroFileStatus::kUnreadable;
  pugi::xml_document document;
  switch (ParseExchangeDocument(data, size, &document)) {
    case ExchangeRead::kOk:
      break;
    case ExchangeRead::kDocumentType:
      return MacroFileStatus::kDocumentType;
    default:
      return MacroFileStatus::kNotMacroFile;
  }
  // pugixml gives null nodes for what is absent, and asking a null node for a child or a name is
  // allowed, so one test afterwards covers a missing root as well.
  const pugi::xml_node root = document.document_element();
  const pugi::xml_node info = root.child("macroinfo");
  if (std::string(root.name()) != "macro" || !info) return MacroFileStatus::kNotMacroFile;

  // Everything is collected in a local, so a refused document leaves *file untouched.
  MacroFile read;
  read.macro.name = WideFromUtf8(info.attribute("name").value());
  read.macro.play_times = IntAttribute(info, "times");
  read.macro.delay_type = IntAttribute(info, "type");
  read.macro.loop_type = IntAttribute(info, "looptype");
  read.macro.delay_time = IntAttribute(info, "delaytime");
  if (!ValidSettings(read.macro)) return MacroFileStatus::kBadValue;

  int index = 0;
  for (const pugi::xml_node item : root.child("macroitems").children("item")) {
    // Tested before the item is read: items 0 to 66 are stored, and a 68th item finds index at 67
    // and refuses the file.
    if (index == kMaxMacroFileEvents) return MacroFileStatus::kTooManyEvents;
    MacroEventRecord event;
    // The position in the file sets the order; an item carries no index of its own. Its "looptype"
    // is not read either.
    event.record_index = index++;
    event.desc = WideFromUtf8(item.attribute("desc").value());
    event.type = IntAttribute(item, "type");
    event.value = IntAttribute(item, "value");
    event.delay_time = IntAttribute(item, "delay_time");
    if (!ValidEvent(event)) return MacroFileStatus::kBadValue;
    read.events.push_back(std::move(event));
  }
  *file = std::move(read);
  return MacroFileStatus::kOk;
}

MacroFileStatus ReadMacroFile(const std::wstring& path, MacroFile* file) {
  std::string bytes;
  if (ReadExchangeBytes(path, kMaxMacroFileBytes, &bytes) != ExchangeRead::kOk) return MacroFileStatus::kUnreadable;
  return ParseMacroFile(bytes.data(), bytes.size(), file);
}

std::string FormatMacroFile(const MacroRecord& macro, const std::vector<MacroEventRecord>& events) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("macro");
  pugi::xml_node info = root.append_child("macroinfo");
  info.append_attribute("name") = Utf8FromWide(macro.name).c_str();
  SetInt(info, "times", macro.play_times);
  SetInt(info, "type", macro.delay_type);
  SetInt(info, "looptype", macro.loop_type);
  SetInt(info, "delaytime", macro.delay_time);
  pugi::xml_node items = root.append_child("macroitems");
  for (const MacroEventRecord& e : events) {
    pugi::xml_node item = items.append_child("item");
    item.append_attribute("desc") = Utf8FromWide(e.desc).c_str();
    SetInt(item, "type", e.type);
    // The event's extra integer is not kept; files carry it as 0.
    SetInt(item, "looptype", 0);
    SetInt(item, "value", e.value);
    SetInt(item, "delay_time", e.delay_time);
  }
  std::ostringstream text;
  text << kDeclaration;
  // The declaration is already in the stream, so pugixml is told not to add a second one.
  document.save(text, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return text.str();
}

bool WriteMacroFile(const std::wstring& path, const MacroRecord& macro, const std::vector<MacroEventRecord>& events) {
  return WriteExchangeFile(path, FormatMacroFile(macro, events));
}
