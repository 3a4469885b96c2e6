/*
 * Keeps the lighting page's view and the stored light settings in step. LoadLightPage fills the
 * mode list and hands the active mode to ShowLightMode, which copies its record into the view and
 * sets current_mode. The slider and colour handlers then change the view, write one field to that
 * mode's record through UpdateRecord and ask SendWhenIdle for a send, so a mode has to be shown
 * before they have a record to work on. Area colours go to profile settings instead. ActiveMode
 * and MakeActive hide whether the active mode lives in the records' status or in a named setting.
 */
#include "periconf/settings/light_page.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "periconf/product/light_features.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/storage/config_database.h"

namespace {

// Device types above this leave the two live modes out of the list.
constexpr int kLiveModesTypeMax = 700;
// Colour of newly made records, and also the mask that keeps the 24 colour bits of a stored value.
constexpr std::uint32_t kWhite = 0xFFFFFF;

int Clamp(int value) { return std::clamp(value, 0, kColourMax); }

std::array<int, 3> Clamped(std::array<int, 3> typed) {
  for (int& c : typed) c = Clamp(c);
  return typed;
}

// Text that does not start with a number gives 0.
int TextNumber(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

bool IsLayoutMode(const LayoutLight& layout, int mode) {
  return std::any_of(layout.modes.begin(), layout.modes.end(),
                     [mode](const LayoutLightMode& entry) { return entry.mode == mode; });
}

}  // namespace

// Stored colours are found again by this name, so changing its form would lose sight of those
// already saved.
std::wstring AreaColourKey(int index) { return L"lightmode5_area" + std::to_wstring(index) + L"_rgb"; }

// Red sits in the low byte: {255, 128, 0} gives 255 + 256 * 128 = 33023, or 0x0080FF. Clamping
// first stops one component from spilling into the next one's byte.
std::uint32_t ColourOf(const std::array<int, 3>& rgb) {
  return static_cast<std::uint32_t>(Clamp(rgb[0]) + 256 * Clamp(rgb[1]) + 65536 * Clamp(rgb[2]));
}

// Inverse of ColourOf for 24-bit colours; higher bits are dropped.
std::array<int, 3> ComponentsOf(std::uint32_t colour) {
  return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
          static_cast<int>((colour >> 16) & 0xFF)};
}

bool CreateDefaultLightRecords(ConfigDatabase& db, int profile, const LayoutLight& layout, int active) {
  std::vector<LightRecord> stored;
  db.ListLights(profile, &stored);
  for (const LightRecord& record : stored) {
    // A single record of a layout mode is enough to stop, so a partly filled profile is not topped
    // up.
    if (IsLayoutMode(layout, record.mode)) return false;
  }
  // None, when the default is not among the layout's modes.
  if (!IsLayoutMode(layout, active)) active = 0;
  std::vector<LightRecord> records;
  for (const LayoutLightMode& entry : layout.modes) {
    LightRecord record;
    record.name = entry.name;
    record.mode = entry.mode;
    record.brightness = layout.default_brightness;
    record.speed = layout.default_speed;
    record.color_value = static_cast<int>(kWhite);
    // The layout's attribute becomes the record's feature flags, from which ShowLightMode decides
    // what to show.
    record.config_func = entry.attribute;
    records.push_back(std::move(record));
  }
  return db.AddDefaultLights(profile, records, active);
}

LightPageLogic::LightPageLogic(ConfigDatabase& db, LightTaskPosting tasks, std::wstring active_setting)
    : db_(db), tasks_(std::move(tasks)), active_setting_(std::move(active_setting)) {}

int LightPageLogic::ActiveMode(int profile) {
  if (active_setting_.empty()) return db_.GetActiveLightMode(profile);
  return ReadIntSetting(db_, profile, active_setting_).value_or(0);
}

void LightPageLogic::MakeActive(int profile, int mode) {
  if (active_setting_.empty()) {
    db_.SetActiveLight(profile, mode);
  } else {
    StoreIntSetting(db_, profile, active_setting_, mode);
  }
}

void LightPageLogic::LoadLightPage(int profile, int device_type, const LayoutLight& layout) {
  const bool by_status = active_setting_.empty();
  // Where a setting keeps the active mode, no record is marked active here (0); the step below
  // writes the setting instead.
  const bool created = CreateDefaultLightRecords(db_, profile, layout, by_status ? layout.default_mode : 0);
  // A setting may name none of the layout's modes (it starts at 1).
  if (!by_status && (created || !IsLayoutMode(layout, ActiveMode(profile)))) MakeActive(profile, layout.default_mode);
  // Read only after the defaults are in place, so a profile whose records were just made already
  // has its active mode.
  const int active_mode = ActiveMode(profile);
  std::vector<LightRecord> records;
  db_.ListLights(profile, &records);
  view_.modes.clear();
  view_.selected = -1;
  view_.brightness_max = layout.brightness_max.value_or(kDefaultBrightnessMax);
  view_.speed_max = layout.speed_max.value_or(kDefaultSpeedMax);
  int active = -1;
  for (const LightRecord& record : records) {
    const bool live_only = record.config_func == kLightFeatureMusic || record.config_func == kLightFeatureScreen;
    if ((device_type > kLiveModesTypeMax && live_only) || !IsLayoutMode(layout, record.mode)) continue;
    // The size before push_back is the index this item is about to get. Skipped records do not
    // count, so the record's own position would not do.
    if (active_mode != 0 && record.mode == active_mode) active = static_cast<int>(view_.modes.size());
    view_.modes.push_back({TextNumber(record.name), record.mode});
  }
  if (active < 0) return;
  view_.selected = active;
  ShowLightMode(profile, view_.modes[active].mode);
}

bool LightPageLogic::ShowLightMode(int profile, int mode) {
  LightRecord record;
  // Has to stay ahead of every write to the view and of MakeActive, or a missing record would
  // leave them half changed.
  if (!db_.GetLight(profile, mode, &record)) return false;
  view_.current_mode = mode;
  for (int i = 0; i < static_cast<int>(view_.modes.size()); ++i) {
    if (view_.modes[i].mode == mode) view_.selected = i;
  }
  const int flags = record.config_func;
  view_.light_flags = flags;
  MakeActive(profile, mode);
  // Hidden sliders rest at 0.
  view_.brightness = flags & kLightFeatureBrightness ? record.brightness : 0;
  view_.speed = flags & kLightFeatureSpeed ? record.speed : 0;
  // Any stored value but 0 counts as the second button. Unlike the sliders, direction, colour and
  // preset keep what the view had when the mode lacks the feature.
  if (flags & kLightFeatureDirection) view_.direction = record.direction == 0 ? 0 : 1;
  if (flags & kLightFeatureFreeColour) {
    view_.colour = static_cast<std::uint32_t>(record.color_value) & kWhite;
    view_.rgb = ComponentsOf(view_.colour);
  }
  // A stored value outside the presets is pulled to the nearest one: 9 shows as 7.
  if (flags & kLightFeaturePresets) view_.preset = std::clamp(record.colorful, 0, kPresetCount - 1);
  if (flags & kLightFeatureAreas) ShowAreas(profile);
  return true;
}

void LightPageLogic::ShowAreas(int profile) {
  for (int i = 0; i < kAreaCount; ++i) {
    if (auto stored = ReadIntSetting(db_, profile, AreaColourKey(i))) {
      view_.areas[i] = static_cast<std::uint32_t>(*stored) & kWhite;
    }
  }
}

void LightPageLogic::OnLightModeSelect(int profile, int mode) {
  if (!ShowLightMode(profile, mode)) return;
  // A selection always goes, even behind other tasks.
  tasks_.post(tasks_.send_task, false);
}

void LightPageLogic::OnBrightness(int profile, int position) {
  view_.brightness = position;
  // The send waits for a successful store because the lighting task takes its values from the
  // database, not from the view.
  if (UpdateRecord(profile, [position](LightRecord& r) { r.brightness = position; })) SendWhenIdle();
}

void LightPageLogic::OnSpeed(int profile, int position) {
  view_.speed = position;
  if (UpdateRecord(profile, [position](LightRecord& r) { r.speed = position; })) SendWhenIdle();
}

void LightPageLogic::OnDirection(int profile, bool first_checked) {
  const int direction = first_checked ? 0 : 1;
  view_.direction = direction;
  if (UpdateRecord(profile, [direction](LightRecord& r) { r.direction = direction; })) SendWhenIdle();
}

// Goes through the edits' handler, so wheel and edits leave the same view and record behind.
void LightPageLogic::OnColourWheel(int profile, std::uint32_t colour) { OnColourEdit(profile, ComponentsOf(colour)); }

// Typed {300, -5, 128} becomes {255, 0, 128} and is stored as 0x8000FF.
void LightPageLogic::OnColourEdit(int profile, std::array<int, 3> typed) {
  view_.rgb = Clamped(typed);
  view_.colour = ColourOf(view_.rgb);
  const int colour = static_cast<int>(view_.colour);
  if (UpdateRecord(profile, [colour](LightRecord& r) { r.color_value = colour; })) SendWhenIdle();
}

void LightPageLogic::OnPresetColour(int profile, int index) {
  if (index < 0 || index >= kPresetCount) return;
  view_.preset = index;
  if (UpdateRecord(profile, [index](LightRecord& r) { r.colorful = index; })) SendWhenIdle();
}

void LightPageLogic::OnAreaButton(int index) {
  // Keeps selected_area within 0..5, which OnAreaEdit relies on when it indexes `areas` without a
  // check.
  if (index < 0 || index >= kAreaCount) return;
  view_.selected_area = index;
}

void LightPageLogic::OnAreaWheel(int profile, std::uint32_t colour) { OnAreaEdit(profile, ComponentsOf(colour)); }

// Each area has its own profile setting, so this path needs no mode record and does not go through
// UpdateRecord.
void LightPageLogic::OnAreaEdit(int profile, std::array<int, 3> typed) {
  view_.area_rgb = Clamped(typed);
  const std::uint32_t colour = ColourOf(view_.area_rgb);
  view_.areas[view_.selected_area] = colour;
  StoreIntSetting(db_, profile, AreaColourKey(view_.selected_area), static_cast<int>(colour));
  SendWhenIdle();
}

// Reads the whole record, changes it and writes it back, so the fields `change` leaves alone keep
// their stored values.
bool LightPageLogic::UpdateRecord(int profile, const std::function<void(LightRecord&)>& change) {
  LightRecord record;
  if (!db_.GetLight(profile, view_.current_mode, &record)) return false;
  change(record);
  return db_.UpdateLight(profile, view_.current_mode, record);
}

void LightPageLogic::SendWhenIdle() {
  // A task 15 still queued will read the newest values when it runs.
  if (tasks_.queue_empty()) tasks_.post(tasks_.send_task, true);
}
