// periconf dpi, rate, debounce: the DPI page's handlers store each value for
// the current profile and post its task, as in the window.
#include <cstdio>
#include <iterator>

#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"
#include "periconf/settings/dpi_page.h"
#include "periconf/settings/dpi_settings.h"
#include "periconf/settings/dpi_table.h"

namespace {

// The page shows stages 1..6.
constexpr int kShownStages = kStageControlCount - 1;
// The position in this list is also the offset of the page's radio button: 500 is entry 2. RunRate
// and ShowDpi both depend on this order.
constexpr int kReportRates[] = {125, 250, 500, 1000};

// Reads the stored settings through the page and never connects, so it works with no mouse plugged
// in. It shows what the database holds, not what the mouse reports.
int ShowDpi(const CommandLine& line, CliSession& session) {
  DpiPageLogic page(session.db(), session.Posting());
  page.LoadDpiPage(session.profile());
  const DpiPageView& view = page.view();
  std::vector<JsonObject> stages;
  std::string text;
  for (int stage = 0; stage < kShownStages; ++stage) {
    const DpiStageView& shown = view.stages[stage];
    const bool active = stage == view.checked_stage;
    stages.push_back(JsonObject()
                         .Add("stage", stage + 1)
                         .Add("dpi", shown.dpi)
                         .Add("colour", ColourText(shown.color))
                         .Add("active", active));
    char row[64];
    std::snprintf(row, sizeof row, "%c stage %d: %5d dpi  #%s\n", active ? '*' : ' ', stage + 1, shown.dpi,
                  ColourText(shown.color).c_str());
    text += row;
  }
  JsonObject json;
  json.Add("profile", session.profile()).Add("stages", stages);
  // A negative radio means that the page has no matching rate. It must be tested before it is used
  // as an index.
  const bool rate_known = view.report_rate_radio >= 0;
  if (rate_known) {
    json.Add("rate", kReportRates[view.report_rate_radio]);
  } else {
    json.AddNull("rate");
  }
  json.Add("debounce", view.debounce_position);
  text += "report rate: " + (rate_known ? std::to_string(kReportRates[view.report_rate_radio]) + " Hz" : "unknown") +
          "\ndebounce: " + std::to_string(view.debounce_position) + " ms\n";
  Print(line, json, text);
  return outcome::kDone;
}

// Typed stages count from 1 and the page's from 0, so "1" gives 0 and "6" gives 5. On failure the
// word is refused before the decrement.
bool ParseStage(const std::string& word, int* stage) {
  if (!ParseNumber(word, 1, kShownStages, stage)) return false;
  --*stage;
  return true;
}

// Every word and option is checked before the mouse is contacted, so a typing mistake neither
// stores nor sends anything.
int SetStage(const CommandLine& line, CliSession& session) {
  int stage = 0;
  int dpi = 0;
  if (line.words.size() != 4 || !ParseStage(line.words[2], &stage)) return WrongUse(line, "give a stage from 1 to 6");
  // The range check alone is not enough: 150 lies between the ends but is no step of 100, so the
  // table lookup has to refuse it. The same lookup later gives the slider position.
  if (!ParseNumber(line.words[3], DpiTableValue(0), DpiTableValue(kDpiTableSize - 1), &dpi) ||
      DpiTableIndex(dpi) == kDpiNotInTable) {
    return WrongUse(line, "the DPI must be 100 to 10000 in steps of 100");
  }
  unsigned colour = 0;
  const auto colour_option = line.options.find("colour");
  const bool recolour = colour_option != line.options.end();
  // Parsing comes first because the test for black reads the parsed value.
  if (recolour && (!ParseColour(colour_option->second, &colour) || colour == 0)) {
    return WrongUse(line, "the colour must be RRGGBB in hexadecimal, not black");
  }
  if (const int linked = ConnectMouse(session)) return linked;

  const int profile = session.profile();
  DpiPageLogic page(session.db(), session.Posting());
  page.LoadDpiPage(profile);
  // A typed colour keeps the stage's preset index, which the mouse shows
  // only on its own.
  const int preset = ReadIntSetting(session.db(), profile, DpiColorIndexKey(stage)).value_or(stage);
  // The stage is chosen before the slider moves, because the slider call names no stage and works
  // on the active one. With a typed colour the click counts as one on the colour area, and the
  // callback returns that colour at once where the window would ask for it; otherwise area 0
  // leaves the colour alone.
  page.OnDpiStage(profile, kFirstStageControl + stage, recolour ? kStageColourArea : 0,
                  [colour, preset](std::uint32_t) { return PaletteChoice{colour, preset}; });
  // The slider takes a table index, not the DPI itself.
  page.OnDpiSlider(profile, SliderEvent::kMoved, DpiTableIndex(dpi));
  return SendPosted(session);
}

// Makes the stage active through the same page handler as SetStage, but with area 0 and no colour
// callback, and without moving the slider.
int SelectStage(const CommandLine& line, CliSession& session) {
  int stage = 0;
  if (line.words.size() != 3 || !ParseStage(line.words[2], &stage)) return WrongUse(line, "give a stage from 1 to 6");
  if (const int linked = ConnectMouse(session)) return linked;
  DpiPageLogic page(session.db(), session.Posting());
  page.LoadDpiPage(session.profile());
  page.OnDpiStage(session.profile(), kFirstStageControl + stage, 0, {});
  return SendPosted(session);
}

}  // namespace

// The action is the second word, or empty when missing, which ends in the usage message. Only
// "show" has its word count checked here; the other two check their own.
int RunDpi(const CommandLine& line, CliSession& session) {
  const std::string action = line.words.size() > 1 ? line.words[1] : "";
  if (action == "show" && line.words.size() == 2) return ShowDpi(line, session);
  if (action == "set") return SetStage(line, session);
  if (action == "select") return SelectStage(line, session);
  return WrongUse(line, "say show, set or select");
}

// Compares the typed text with each rate, so only the exact spelling counts: "0500" is refused.
// For "250" the radio becomes 1, which is added to the first radio's control number.
int RunRate(const CommandLine& line, CliSession& session) {
  int radio = -1;
  for (int i = 0; i < static_cast<int>(std::size(kReportRates)); ++i) {
    if (line.words.size() == 2 && line.words[1] == std::to_string(kReportRates[i])) radio = i;
  }
  if (radio < 0) return WrongUse(line, "the report rate is 125, 250, 500 or 1000");
  if (const int linked = ConnectMouse(session)) return linked;
  DpiPageLogic(session.db(), session.Posting()).OnReportRate(session.profile(), kFirstReportRateRadio + radio);
  return SendPosted(session);
}

// The limits come from the same constants as the page's, and the value goes in as a slider
// position, so one step is one millisecond.
int RunDebounce(const CommandLine& line, CliSession& session) {
  int time = 0;
  if (line.words.size() != 2 || !ParseNumber(line.words[1], kDebounceMin, kDebounceMax, &time)) {
    return WrongUse(line, "the debounce time is 1 to 64 ms");
  }
  if (const int linked = ConnectMouse(session)) return linked;
  DpiPageLogic(session.db(), session.Posting()).OnAntishake(session.profile(), SliderEvent::kMoved, time);
  return SendPosted(session);
}
