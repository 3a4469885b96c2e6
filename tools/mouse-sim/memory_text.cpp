/*
 * Converts both memories to text and back by walking their fields with a visitor. FormatMemory
 * sends a Writer over copies of the memories; the two parse functions start from default values
 * and send a Reader over them, which replaces a field when the text holds a usable value for it. A
 * field added to VisitMemory or VisitKeyboard is therefore written and read without further code,
 * as long as its kind is one both visitors offer.
 */
#include "tools/mouse-sim/memory_text.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace mousesim {
namespace {

constexpr int kFormatVersion = 1;

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  char pair[3];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
    text += pair;
  }
  return text;
}

bool ParseHexBytes(const std::string& text, uint8_t* bytes, size_t count) {
  // The length must match exactly, so a truncated or overlong value is refused before any byte is
  // written: 3 bytes need 6 digits.
  if (text.size() != count * 2) return false;
  for (size_t i = 0; i < count; ++i) {
    char pair[3] = {text[2 * i], text[2 * i + 1], '\0'};
    char* end = nullptr;
    unsigned long value = std::strtoul(pair, &end, 16);
    // strtoul stops at the first character it cannot use. For "4G" it stops after one, so the pair
    // is refused; bytes before it have already been stored by then.
    if (end != pair + 2) return false;
    bytes[i] = static_cast<uint8_t>(value);
  }
  return true;
}

// Walks every field of the memory once, with its key; the writer and the
// reader below are the two visitors, so both always agree on the keys.
template <typename Visitor>
void VisitMemory(MouseMemory& memory, Visitor& visit) {
  // The two numbers are the lowest and highest value accepted when reading; the writer ignores
  // them.
  visit.Int("active_profile", memory.active_profile, 1, kProfileCount);
  visit.Int("wakeup_method", memory.wakeup_method, 0, 255);
  visit.Int("live.frames", memory.live.frames, 0, kMaxLiveFrameCount);
  for (int z = 0; z < kLightZoneCount; ++z) {
    visit.Colour("live.zone" + std::to_string(z), memory.live.zones[z]);
  }
  for (int p = 1; p <= kProfileCount; ++p) {
    ProfileMemory& profile = Profile(memory, p);
    // Keys count profiles from 1 and stages from 0, giving for example
    // "profile1.dpi.stage0.level".
    const std::string prefix = "profile" + std::to_string(p) + ".";
    visit.Int(prefix + "report_rate", profile.report_rate, 0, 3);
    visit.Int(prefix + "debounce", profile.debounce, 1, 64);
    visit.Int(prefix + "dpi.active", profile.active_stage, 0, kDpiStageCount - 1);
    for (int s = 0; s < kDpiStageCount; ++s) {
      DpiStage& stage = profile.stages[s];
      const std::string key = prefix + "dpi.stage" + std::to_string(s) + ".";
      // The DPI is written for human readers only, as level 7 gives 800. Reading skips it, so
      // changing this line in the text has no effect; the level line decides.
      visit.Derived(key + "value", DpiOfLevel(stage.level));
      visit.Int(key + "level", stage.level, 0, kDpiLevelCount - 1);
      visit.Int(key + "color_index", stage.color_index, 0, 255);
      visit.Colour(key + "color", stage.color);
    }
    LightSettings& light = profile.light;
    visit.Int(prefix + "light.mode", light.mode, 0, 255);
    visit.Int(prefix + "light.brightness", light.brightness, 0, 255);
    visit.Int(prefix + "light.speed", light.speed, 0, 255);
    visit.Int(prefix + "light.preset", light.preset, 0, 255);
    visit.Int(prefix + "light.direction", light.direction, 0, 255);
    visit.Colour(prefix + "light.color", light.color);
    for (int b = 0; b < kButtonCount; ++b) {
      // The key carries the button code, not the array index: index 0 becomes "button208".
      const std::string key = prefix + "button" + std::to_string(kFirstButtonCode + b) + ".";
      visit.Int(key + "function", profile.buttons[b].function, 0, 255);
      visit.Block(key + "block", profile.buttons[b]);
    }
  }
}

// Works like VisitMemory for the keyboard. Arrays go through Bytes as one value each, so the 48
// table bytes make a line of 96 hex digits, and changing an array's size makes older text for it
// unreadable.
template <typename Visitor>
void VisitKeyboard(KeyboardMemory& keyboard, Visitor& visit) {
  visit.Int("keyboard.transfers", keyboard.transfers, 0, kMaxTransferCount);
  visit.Bytes("keyboard.table", keyboard.table.data(), keyboard.table.size());
  visit.Bytes("keyboard.slots", keyboard.slots.data(), keyboard.slots.size());
  visit.Int("keyboard.light_transfers", keyboard.light_transfers, 0, kMaxTransferCount);
  visit.Bytes("keyboard.light", keyboard.light.data(), keyboard.light.size());
  visit.Bytes("keyboard.key_colours", keyboard.key_colours.data(), keyboard.key_colours.size());
  visit.Bytes("keyboard.light_frames", keyboard.light_frames.data(), keyboard.light_frames.size());
}

class Writer {
 public:
  // Writes the value unchecked. One outside the limits would still appear in the text, but the
  // Reader would then drop it and keep the default.
  void Int(const std::string& key, int& value, int, int) { Line(key, std::to_string(value)); }
  void Derived(const std::string& key, int value) { Line(key, std::to_string(value)); }
  void Colour(const std::string& key, Rgb& colour) {
    const uint8_t bytes[3] = {colour.red, colour.green, colour.blue};
    Line(key, HexBytes(bytes, 3));
  }
  void Block(const std::string& key, ButtonSlot& slot) {
    // An empty value stands for "no block assigned"; an assigned block, even one of all zeros, is
    // written as 276 digits, so the two stay distinct.
    Line(key, slot.has_block ? HexBytes(slot.block.data(), slot.block.size()) : "");
  }
  void Bytes(const std::string& key, uint8_t* bytes, size_t count) { Line(key, HexBytes(bytes, count)); }
  std::string Text() const { return out_.str(); }

 private:
  void Line(const std::string& key, const std::string& value) { out_ << key << '=' << value << '\n'; }
  std::ostringstream out_;
};

class Reader {
 public:
  // Keeps a reference, so the key values must outlive the reader.
  explicit Reader(const KeyValues& values) : values_(values) {}
  void Int(const std::string& key, int& value, int low, int high) {
    // The fallback low - 1 lies just outside the accepted range, so the check below rejects it
    // like any bad number. For debounce (1..64) it is 0, and the field keeps the value it had.
    int parsed = IntValue(values_, key, low - 1);
    if (parsed >= low && parsed <= high) value = parsed;
  }
  void Derived(const std::string&, int) {}
  void Colour(const std::string& key, Rgb& colour) {
    auto found = values_.find(key);
    uint8_t bytes[3];
    if (found == values_.end() || !ParseHexBytes(found->second, bytes, 3)) return;
    colour = Rgb{bytes[0], bytes[1], bytes[2]};
  }
  void Block(const std::string& key, ButtonSlot& slot) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    // Must come before the hex parse, which would refuse an empty text for its length. The bytes
    // are cleared too, so a slot without a block holds zeros.
    if (found->second.empty()) {
      slot.has_block = false;
      slot.block.fill(0);
    } else if (ParseHexBytes(found->second, slot.block.data(), slot.block.size())) {
      slot.has_block = true;
    }
  }
  void Bytes(const std::string& key, uint8_t* bytes, size_t count) {
    auto found = values_.find(key);
    // Parsed into a buffer first, so a bad digit halfway leaves the target array wholly as it was.
    std::vector<uint8_t> parsed(count);
    if (found == values_.end() || !ParseHexBytes(found->second, parsed.data(), count)) return;
    std::copy(parsed.begin(), parsed.end(), bytes);
  }

 private:
  const KeyValues& values_;
};

}  // namespace

std::string FormatMemory(const MouseMemory& mouse, const KeyboardMemory& keyboard) {
  // The visitors take fields by non-const reference because the Reader assigns through them;
  // copies let the same walk serve const arguments.
  MouseMemory mouse_copy = mouse;
  KeyboardMemory keyboard_copy = keyboard;
  Writer writer;
  VisitMemory(mouse_copy, writer);
  VisitKeyboard(keyboard_copy, writer);
  return "# Memory of the simulated Tolvarin R480 and K87, rewritten after every applied command.\n"
         "format=" + std::to_string(kFormatVersion) + "\n" + writer.Text();
}

MouseMemory ParseMemory(const KeyValues& values) {
  // Starting from the factory state is what gives missing or rejected keys their factory values;
  // an empty map yields exactly DefaultMemory().
  MouseMemory memory = DefaultMemory();
  Reader reader(values);
  VisitMemory(memory, reader);
  return memory;
}

KeyboardMemory ParseKeyboardMemory(const KeyValues& values) {
  // The keyboard's defaults are all zero, so no separate default function is needed.
  KeyboardMemory keyboard;
  Reader reader(values);
  VisitKeyboard(keyboard, reader);
  return keyboard;
}

}  // namespace mousesim
