/*
 * Keeps the DPI page's view and the profile's stored mouse settings in step. Loading fills the
 * view from the database without posting anything; each handler updates the view, stores the value
 * and then posts the task that sends it. Slider moves post only when the queue is empty, and the
 * release posts unconditionally. The DPI slider edits view_.selected_stage, which loading or a
 * click on a stage sets.
 */
#include "periconf/settings/dpi_page.h"

#include <optional>
#include <utility>

#include "periconf/product/task_codes.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/dpi_table.h"

namespace {

bool IsStage(int stage) { return stage >= 0 && stage < kStageControlCount; }

}  // namespace

std::wstring DpiLineText(const std::wstring& title, int dpi) { return title + L"   " + std::to_wstring(dpi); }

std::optional<int> DpiLineAfterLanguageChange(const DpiPageView& view) {
  // The seventh stage is never shown: its line is not renewed either.
  if (!view.stage_chosen || view.selected_stage >= kShownStageCount) return std::nullopt;
  return view.stages[view.selected_stage].dpi;
}

DpiPageLogic::DpiPageLogic(ConfigDatabase& db, TaskPosting tasks) : db_(db), tasks_(std::move(tasks)) {}

void DpiPageLogic::LoadDpiPage(int profile) {
  const std::optional<int> rate = ReadIntSetting(db_, profile, setting_key::kReportRate);
  // A missing or out-of-range rate clears the radio choice, whereas the settings read below keep
  // the view's value when their row is missing.
  view_.report_rate_radio = rate && *rate >= 0 && *rate <= kReportRateMax ? *rate : -1;
  if (auto time = ReadIntSetting(db_, profile, setting_key::kAntishakeTime)) view_.debounce_position = *time;

  for (int stage = 0; stage < kStageControlCount; ++stage) {
    DpiStageView& shown = view_.stages[stage];
    if (auto dpi = ReadIntSetting(db_, profile, DpiValueKey(stage))) shown.dpi = *dpi;
    if (auto rgb = ReadIntSetting(db_, profile, DpiRgbKey(stage))) shown.color = static_cast<std::uint32_t>(*rgb);
  }

  // Only a stage the profile names, with its DPI on the table, counts as selected.
  view_.stage_chosen = false;
  const std::optional<int> active = ReadIntSetting(db_, profile, setting_key::kDpiIndex);
  // Returning here or on the next line leaves stage_chosen false and selected_stage at its earlier
  // value.
  if (!active || !IsStage(*active)) return;
  if (!ShowActiveStage(*active)) return;
  view_.selected_stage = *active;
  view_.stage_chosen = true;
}

void DpiPageLogic::OnReportRate(int profile, int control_id) {
  const int offset = control_id - kFirstReportRateRadio;
  // Control 526 gives 1; an id below or above the group gives kReportRateMax, so the stored rate
  // stays in the range LoadDpiPage accepts.
  const int rate = offset >= 0 && offset < kReportRateMax ? offset : kReportRateMax;
  view_.report_rate_radio = rate;
  StoreIntSetting(db_, profile, setting_key::kReportRate, rate);
  tasks_.post(task::kSendReportRate);
}

void DpiPageLogic::OnAntishake(int profile, SliderEvent event, int position) {
  if (event == SliderEvent::kMoved) {
    view_.debounce_position = position;
    StoreIntSetting(db_, profile, setting_key::kAntishakeTime, position);
    PostWhenIdle(task::kSendDebounce);
  } else {
    // The position is not stored here: the moves before the release have already done that.
    tasks_.post(task::kSendDebounce);
  }
}

void DpiPageLogic::OnDpiStage(int profile, int control_id, int sub_event, const PalettePicker& pick) {
  const int stage = control_id - kFirstStageControl;
  if (!IsStage(stage)) return;
  view_.selected_stage = stage;
  view_.stage_chosen = true;
  PaletteChoice choice;
  if (sub_event == kStageColourArea) {
    choice = pick(view_.stages[stage].color);
    // Leaving here keeps the clicked stage selected for the slider, but nothing is stored or
    // posted and the checked stage stays.
    if (choice.color == 0) return;
  }
  // The result is ignored on purpose of the click: a stage whose DPI is off the table still
  // becomes active, and only the slider stays put.
  ShowActiveStage(stage);
  StoreIntSetting(db_, profile, setting_key::kDpiIndex, stage);
  if (sub_event == kStageColourArea) {
    view_.stages[stage].color = choice.color;
    // The signed cast is undone by the cast in LoadDpiPage, so the colour comes back unchanged.
    StoreIntSetting(db_, profile, DpiRgbKey(stage), static_cast<int>(choice.color));
    StoreIntSetting(db_, profile, DpiColorIndexKey(stage), choice.preset);
  }
  tasks_.post(task::kSendDpi);
}

void DpiPageLogic::OnDpiSlider(int profile, SliderEvent event, int position) {
  if (event == SliderEvent::kReleased) {
    tasks_.post(task::kSendDpi);
    return;
  }
  // Keeps the table lookup within its bounds; such a position changes neither the view nor the
  // database.
  if (position < 0 || position >= kDpiTableSize) return;
  const int dpi = DpiTableValue(position);
  view_.slider_position = position;
  view_.line_dpi = dpi;
  // selected_stage is a valid index here: it starts at 0 and is assigned only after IsStage has
  // passed.
  view_.stages[view_.selected_stage].dpi = dpi;
  StoreIntSetting(db_, profile, DpiValueKey(view_.selected_stage), dpi);
  PostWhenIdle(task::kSendDpi);
}

// The checked stage and the line's DPI are set even when the result is false; only the slider
// position depends on the table.
bool DpiPageLogic::ShowActiveStage(int stage) {
  view_.checked_stage = stage;
  view_.line_dpi = view_.stages[stage].dpi;
  // A DPI outside the table has no slider position; the slider stays.
  const int index = DpiTableIndex(view_.line_dpi);
  if (index == kDpiNotInTable) return false;
  view_.slider_position = index;
  return true;
}

void DpiPageLogic::PostWhenIdle(int code) {
  // A drag yields many moves, and this keeps them from piling up tasks. A skipped post loses
  // nothing, since the value is already stored and the release posts again.
  if (tasks_.queue_empty()) tasks_.post(code);
}
