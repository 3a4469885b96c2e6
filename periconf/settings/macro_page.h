// What the macro page shows and stores: the macro list under the names
// the interface language gives them, the play settings, the events, and
// the macro files going in and out of the database. The page mirrors
// MacroPageView into its controls after every call.
#pragma once
#include <string>
#include <vector>

#include "periconf/settings/macro_recorder.h"
#include "periconf/storage/macro_file.h"
#include "periconf/storage/profiles.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

constexpr int kMinPlayTimes = 1;
constexpr int kMaxPlayTimes = 99;
// Names tried for a new macro: "<prefix> 1" … "<prefix> 1000".
constexpr int kMaxMacroNameNumber = 1000;

// The first "<prefix> N" no entry is called, or "<prefix> 1000".
std::wstring FreeMacroName(const std::wstring& prefix, const std::vector<std::wstring>& taken);

// A decimal number as the page reads its boxes: 0 for text without digits.
int BoxNumber(const std::wstring& text);

// The play count box's number within 1..99.
int ClampPlayTimes(int playTimes);

enum class EventEdit { kUp, kDown, kDelete };

// Applies an edit to the selected event. False when nothing happens (no
// selection, the first event moved up); otherwise *selection is the row to
// select and the events are to be stored again, even when they did not move
// (the last event moved down).
bool EditEvents(EventEdit edit, std::vector<RecordedEvent>* events, int* selection);

// The events stored for the macro, replacing its old ones at once.
bool StoreMacroEvents(ConfigDatabase& db, int macroId, const std::vector<RecordedEvent>& events);

// Adds the macro of a checked file with its events; *macroId is its
// number. Anything but kOk stores nothing.
MacroFileStatus ImportMacroFile(ConfigDatabase& db, const std::wstring& path, int* macroId);
bool ExportMacroFile(ConfigDatabase& db, int macroId, const std::wstring& path);

// Loop types of the three loop buttons.
constexpr int kLoopTypes[] = {0, 16, 32};

struct MacroListEntry {
  int macro_id = 0;
  std::wstring name;  // as stored
  std::wstring text;  // as shown
};

struct MacroPageView {
  std::vector<MacroListEntry> macros;
  int selected = -1;  // row of `macros`, -1 none
  int play_times = 1;
  DelayMode delay_mode = DelayMode::kRecorded;
  int fixed_delay = kDefaultFixedDelayMs;
  int loop_button = 0;  // index into kLoopTypes
  std::vector<RecordedEvent> events;
};

class MacroPageLogic {
 public:
  MacroPageLogic(ConfigDatabase& db, TextLookup text, int language_id);

  const MacroPageView& view() const { return view_; }
  int SelectedMacro() const;

  // The list shows each stored name with the new language's macro word.
  void SetLanguage(int language_id);
  // Lists the stored macros and selects the first.
  void LoadMacroList();
  void Select(int row);
  // Adds a macro under the first free "<macro word> N"; false when the
  // database refused it.
  bool NewMacro();
  // False when nothing was deleted; then nothing changed.
  bool DeleteSelected();
  // An empty name is refused (false) and the row shows its stored name again.
  bool Rename(int row, const std::wstring& typed);
  // The play settings as the page's controls hold them; the count is kept
  // within 1..99 and stored with the rest for the selected macro.
  void SaveSettings(int play_times, DelayMode mode, int fixed_delay, int loop_button);
  // The delay buttons store nothing by themselves.
  void ChooseDelayMode(DelayMode mode) { view_.delay_mode = mode; }
  // The events as the event list holds them (recorded, or delays edited).
  void StoreEvents(std::vector<RecordedEvent> events);
  // False when the edit does nothing; `*selection` is the row to select.
  bool EditEvent(EventEdit edit, int* selection);
  // Lists macros another part added (a profile import) and selects the last.
  void ShowAddedMacros(const std::vector<int>& macro_ids);
  MacroFileStatus Import(const std::wstring& path);
  bool Export(const std::wstring& path);

 private:
  void ShowMacro(int macro_id);
  void Append(const MacroRecord& macro);
  std::wstring Shown(const std::wstring& name) const;

  ConfigDatabase& db_;
  TextLookup text_;
  int language_id_;
  MacroPageView view_;
};
