// What the DPI page shows of the mouse settings and what its handlers do:
// each stores the new value for the current profile first, then posts the
// worker task that sends it. The page mirrors DpiPageView into its controls
// after every call; the view starts as the page is built.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "periconf/settings/task_posting.h"

class ConfigDatabase;

// Report-rate radio buttons 525..528 (125, 250, 500, 1000 Hz).
constexpr int kFirstReportRateRadio = 525;
// Stage controls 544..550; the last one is never shown.
constexpr int kFirstStageControl = 544;
constexpr int kStageControlCount = 7;
constexpr int kShownStageCount = 6;
// What a slider reports: its thumb moved to a new value, or it was let go.
enum class SliderEvent { kMoved, kReleased };

// Sub-event of a stage control: its colour swatch was clicked.
constexpr int kStageColourArea = 2;

struct DpiStageView {
  int dpi = 0;
  std::uint32_t color = 0;  // COLORREF
};

struct DpiPageView {
  int report_rate_radio = -1;  // 0..3 for 525..528; -1 none checked
  int debounce_position = 32;  // debounce slider, milliseconds
  std::array<DpiStageView, kStageControlCount> stages{{
      {500, 0x0000FF}, {500, 0x00FF00}, {500, 0xFF0000}, {500, 0x00FFFF},
      {500, 0xC76EFF}, {500, 0x0080FF}, {500, 0xFFFFFF},
  }};
  int checked_stage = -1;    // 0..6, -1 none
  int selected_stage = 0;    // the stage the DPI slider edits
  bool stage_chosen = false;  // selected_stage came from the profile or a click
  int line_dpi = 1200;       // the DPI on the current-DPI line
  int slider_position = 5;   // DPI slider, an index into the DPI table
};

// The current-DPI line: its title (text 806) and the DPI.
std::wstring DpiLineText(const std::wstring& title, int dpi);
// The DPI a language change puts on the current-DPI line: the selected
// stage's, when one of the six shown stages is selected; none otherwise,
// and the line keeps the text it had.
std::optional<int> DpiLineAfterLanguageChange(const DpiPageView& view);

// The colour dialog's outcome: colour 0 means nothing was chosen.
struct PaletteChoice {
  std::uint32_t color = 0;  // COLORREF
  int preset = 0;           // index of the preset colour, 0..6
};
// Opens the colour dialog preset with a stage's colour; returns when it closes.
using PalettePicker = std::function<PaletteChoice(std::uint32_t current)>;

class DpiPageLogic {
 public:
  DpiPageLogic(ConfigDatabase& db, TaskPosting tasks);

  const DpiPageView& view() const { return view_; }

  // Fills the view from `profile`'s rows. A row that cannot be read leaves
  // its control as it was. Sends nothing.
  void LoadDpiPage(int profile);

  // Radio 525, 526, 527 store 0, 1, 2; any other id 3. Posts task 16.
  void OnReportRate(int profile, int control_id);
  // Debounce slider: on a value change stores it and posts task 17 when the
  // queue is empty; on release posts task 17, so the last value always goes.
  void OnAntishake(int profile, SliderEvent event, int position);
  // Selects stage control `control_id`; on its colour area asks `pick` for a
  // colour first. Makes the stage active and posts task 18, except when the
  // dialog gives colour 0.
  void OnDpiStage(int profile, int control_id, int sub_event, const PalettePicker& pick);
  // DPI slider: on a value change sets the selected stage's DPI, storing it
  // and posting task 18 when the queue is empty; on release posts task 18.
  void OnDpiSlider(int profile, SliderEvent event, int position);

 private:
  // Checks the stage and shows its DPI; false when the DPI is off the table.
  bool ShowActiveStage(int stage);
  void PostWhenIdle(int code);

  ConfigDatabase& db_;
  TaskPosting tasks_;
  DpiPageView view_;
};
