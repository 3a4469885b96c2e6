/*
 * Wraps the shared lighting page logic for a keyboard and adds colours for single keys. modes_
 * holds the shown mode and its colour, while key_colours_ mirrors the key rows of that mode's
 * record, so loading and switching modes refill the map after modes_ has moved on. A key press
 * changes the map first, then rewrites the record's rows from it, and posts the send task last so
 * that the task finds the new rows.
 */
#include "periconf/settings/keyboard_light_page.h"

#include <utility>
#include <vector>

#include "periconf/product/light_features.h"
#include "periconf/settings/keyboard_light_tasks.h"
#include "periconf/storage/config_database.h"

namespace {

LightTaskPosting SentByTaskSeven(LightTaskPosting tasks) {
  tasks.send_task = task::kKeyboardLighting;
  return tasks;
}

}  // namespace

// Members are built in declaration order, so tasks_ already names task 7 when modes_ receives it.
// Declaring modes_ before tasks_ would break this.
KeyboardLightPageLogic::KeyboardLightPageLogic(ConfigDatabase& db, LightTaskPosting tasks)
    : db_(db), tasks_(SentByTaskSeven(std::move(tasks))), modes_(db, tasks_, kKeyboardLightModeKey) {}

std::uint32_t KeyboardLightPageLogic::KeyColour(int key) const {
  const auto own = key_colours_.find(key);
  return own != key_colours_.end() ? own->second : view().colour;
}

void KeyboardLightPageLogic::Load(int profile, int device_type, const LayoutLight& layout) {
  LayoutLight keyboard = layout;
  // A maximum that the layout does name is kept.
  keyboard.brightness_max = keyboard.brightness_max.value_or(kKeyboardBrightnessMax);
  keyboard.speed_max = keyboard.speed_max.value_or(kKeyboardSpeedMax);
  modes_.LoadLightPage(profile, device_type, keyboard);
  ReadKeyColours(profile);
}

void KeyboardLightPageLogic::OnLightModeSelect(int profile, int mode) {
  modes_.OnLightModeSelect(profile, mode);
  ReadKeyColours(profile);
}

void KeyboardLightPageLogic::OnKey(int profile, int key) {
  // Only a mode of one colour lets keys have their own.
  if (!(view().light_flags & kLightFeatureFreeColour)) return;
  const int light_id = LightId(profile);
  // Key colours hang on the mode's record id, so without a record the press changes nothing.
  if (light_id == 0) return;
  const std::uint32_t colour = view().colour;
  const auto own = key_colours_.find(key);
  if (own != key_colours_.end() && own->second == colour) {
    key_colours_.erase(own);
  } else {
    key_colours_[key] = colour;
  }
  std::vector<KeyLightRecord> rows;
  for (const auto& [code, rgb] : key_colours_) rows.push_back({0, profile, light_id, code, static_cast<int>(rgb)});
  // The whole set is replaced, so a key that lost its colour loses its row; an empty map leaves
  // only the deletion.
  db_.DeleteKeyLights(light_id);
  if (!rows.empty()) db_.AddKeyLights(rows);
  // A task 7 still queued will read the newest colours when it runs.
  if (tasks_.queue_empty()) tasks_.post(tasks_.send_task, true);
}

int KeyboardLightPageLogic::LightId(int profile) const {
  LightRecord record;
  return db_.GetLight(profile, view().current_mode, &record) ? record.light_id : 0;
}

void KeyboardLightPageLogic::ReadKeyColours(int profile) {
  key_colours_.clear();
  const int light_id = LightId(profile);
  if (light_id == 0) return;
  std::vector<KeyLightRecord> rows;
  db_.ListKeyLights(light_id, &rows);
  // Keeps the 24 colour bits and drops the top byte, so a stored value compares equal to a plain
  // colour in OnKey.
  for (const KeyLightRecord& row : rows) key_colours_[row.key_code] = static_cast<std::uint32_t>(row.key_rgb) & 0xFFFFFF;
}
