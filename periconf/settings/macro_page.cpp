/*
 * Keeps a view of the macro list and of the selected macro in step with the database. Selecting a
 * row reloads its settings and events from storage. Changed settings and events go into the view
 * first and then to the selected macro's records, while adding, deleting and renaming ask the
 * database first and touch the list only if it agrees. SelectedMacro() turns the row into a macro
 * number, and its 0 for "none" stops storing, deleting and exporting. The free functions do the
 * work that needs no view.
 */
#include "periconf/settings/macro_page.h"

#include <algorithm>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/exchange_trail.h"
#include "periconf/storage/config_database.h"

// Gaps are filled: with numbers 1 and 3 taken the result is number 2. Numbers up to 999 are looked
// up; 1000 is the fallback and is returned unchecked.
std::wstring FreeMacroName(const std::wstring& prefix, const std::vector<std::wstring>& taken) {
  for (int n = 1; n < kMaxMacroNameNumber; ++n) {
    std::wstring name = prefix + L" " + std::to_wstring(n);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
  }
  return prefix + L" " + std::to_wstring(kMaxMacroNameNumber);
}

// Only leading digits count: "12ab" gives 12, and "-5" gives 0 because the sign ends the loop at
// once.
int BoxNumber(const std::wstring& text) {
  long long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    // Capping at 2^31 after each digit keeps the next multiplication by ten inside 64 bits however
    // long the text is. The return then lowers the cap to the largest int.
    value = std::min<long long>(value * 10 + (c - L'0'), 1LL << 31);
  }
  return static_cast<int>(std::min<long long>(value, 0x7FFFFFFF));
}

int ClampPlayTimes(int playTimes) { return std::clamp(playTimes, kMinPlayTimes, kMaxPlayTimes); }

bool EditEvents(EventEdit edit, std::vector<RecordedEvent>* events, int* selection) {
  const int count = static_cast<int>(events->size());
  const int at = *selection;
  // An empty list also ends here, so the cases below can rely on a valid row.
  if (at < 0 || at >= count) return false;
  switch (edit) {
    case EventEdit::kUp:
      if (at == 0) return false;
      std::swap((*events)[at], (*events)[at - 1]);
      *selection = at - 1;
      return true;
    case EventEdit::kDown:
      if (at + 1 < count) {
        std::swap((*events)[at], (*events)[at + 1]);
        *selection = at + 1;
      }
      return true;
    case EventEdit::kDelete:
      // `count` is still the old size, so count - 2 is the last row after the erase. Deleting row
      // 2 of 3 selects row 1; deleting the only event gives -1, no selection.
      events->erase(events->begin() + at);
      *selection = std::min(at, count - 2);
      return true;
  }
  return false;
}

bool StoreMacroEvents(ConfigDatabase& db, int macroId, const std::vector<RecordedEvent>& events) {
  std::vector<MacroEventRecord> rows;
  for (const RecordedEvent& e : events) {
    // The size is read before the push, so the rows are numbered 0, 1, 2 in list order.
    rows.push_back({0, macroId, e.type, static_cast<int>(rows.size()), e.text, e.value, e.delay});
  }
  return db.ReplaceMacroEvents(macroId, std::move(rows));
}

MacroFileStatus ImportMacroFile(ConfigDatabase& db, const std::wstring& path, int* macroId) {
  MacroFile file;
  // *macroId is written only once the file has been read, so a caller needs its own starting value
  // for the other outcomes.
  MacroFileStatus status = ReadMacroFile(path, &file);
  if (status == MacroFileStatus::kOk) {
    *macroId = db.AddMacroWithEvents(file.macro, std::move(file.events));
    if (*macroId <= 0) status = MacroFileStatus::kNotStored;
  }
  LogExchange("macro import", path, OutcomeName(status));
  return status;
}

bool ExportMacroFile(ConfigDatabase& db, int macroId, const std::wstring& path) {
  MacroRecord macro;
  std::vector<MacroEventRecord> events;
  const bool found = db.GetMacro(macroId, &macro);
  // For an unknown macro neither the event query nor the file write runs, but the attempt is still
  // logged.
  if (found) db.ListMacroEvents(macroId, &events);
  const bool written = found && WriteMacroFile(path, macro, events);
  LogExchange("macro export", path, !found ? "no such macro" : written ? "written" : "not written");
  return written;
}

MacroPageLogic::MacroPageLogic(ConfigDatabase& db, TextLookup text, int language_id)
    : db_(db), text_(std::move(text)), language_id_(language_id) {}

// Checks the row against the list each time, so a stale or negative row gives 0 instead of reading
// outside the vector.
int MacroPageLogic::SelectedMacro() const {
  const int row = view_.selected;
  return row >= 0 && row < static_cast<int>(view_.macros.size()) ? view_.macros[row].macro_id : 0;
}

std::wstring MacroPageLogic::Shown(const std::wstring& name) const {
  return MacroDisplayName(name, language_id_, text_(kMacroWordText));
}

void MacroPageLogic::SetLanguage(int language_id) {
  language_id_ = language_id;
  // Built from the stored name, not from the old text, so switching languages repeatedly loses
  // nothing.
  for (MacroListEntry& entry : view_.macros) entry.text = Shown(entry.name);
}

void MacroPageLogic::LoadMacroList() {
  view_.macros.clear();
  std::vector<MacroRecord> macros;
  db_.ListMacros(&macros);
  for (const MacroRecord& macro : macros) Append(macro);
  Select(view_.macros.empty() ? -1 : 0);
}

void MacroPageLogic::Append(const MacroRecord& macro) {
  view_.macros.push_back({macro.macro_id, macro.name, Shown(macro.name)});
}

void MacroPageLogic::Select(int row) {
  // Any row outside the list becomes -1. ShowMacro then gets 0 and leaves the defaults in the
  // view, so callers may pass a row that no longer exists.
  view_.selected = row >= 0 && row < static_cast<int>(view_.macros.size()) ? row : -1;
  ShowMacro(SelectedMacro());
}

void MacroPageLogic::ShowMacro(int macro_id) {
  // The defaults go in before the lookup, so the early return leaves no settings or events of the
  // macro shown before.
  view_.play_times = 1;
  view_.delay_mode = DelayMode::kRecorded;
  view_.fixed_delay = kDefaultFixedDelayMs;
  view_.loop_button = 0;
  view_.events.clear();
  MacroRecord macro;
  if (macro_id <= 0 || !db_.GetMacro(macro_id, &macro)) return;
  view_.play_times = macro.play_times;
  // The stored number is checked before the cast, because a value outside 1..3 has no DelayMode;
  // such a macro keeps kRecorded.
  if (macro.delay_type >= 1 && macro.delay_type <= 3) view_.delay_mode = static_cast<DelayMode>(macro.delay_type);
  if (view_.delay_mode == DelayMode::kFixed) view_.fixed_delay = macro.delay_time;
  // 16 gives button 1, 32 gives button 2 and any other stored value button 0.
  view_.loop_button = macro.loop_type == kLoopTypes[1] ? 1 : macro.loop_type == kLoopTypes[2] ? 2 : 0;
  std::vector<MacroEventRecord> events;
  db_.ListMacroEvents(macro_id, &events);
  for (const MacroEventRecord& e : events) view_.events.push_back({e.desc, e.type, e.value, e.delay_time});
}

bool MacroPageLogic::NewMacro() {
  std::vector<std::wstring> taken;
  // Names are compared as shown, since the new name is built from the macro word of the current
  // language.
  for (const MacroListEntry& entry : view_.macros) taken.push_back(entry.text);
  MacroRecord macro;
  macro.name = FreeMacroName(text_(kMacroWordText), taken);
  macro.macro_id = db_.AddMacro(macro.name);
  if (macro.macro_id <= 0) return false;
  Append(macro);
  Select(static_cast<int>(view_.macros.size()) - 1);
  return true;
}

bool MacroPageLogic::DeleteSelected() {
  // The row is kept because it is needed after the erase, both to find the entry and to choose its
  // neighbour.
  const int row = view_.selected;
  const int macro_id = SelectedMacro();
  if (macro_id <= 0 || !db_.DeleteMacro(macro_id)) return false;
  view_.macros.erase(view_.macros.begin() + row);
  // The row above takes over, so deleting row 3 selects row 2. Row 0 passes 0 again, which Select
  // turns into -1 when the list is now empty.
  Select(row > 0 ? row - 1 : 0);
  return true;
}

bool MacroPageLogic::Rename(int row, const std::wstring& typed) {
  if (row < 0 || row >= static_cast<int>(view_.macros.size())) return false;
  MacroListEntry& entry = view_.macros[row];
  if (typed.empty() || !db_.RenameMacro(entry.macro_id, typed)) return false;
  entry.name = typed;
  entry.text = typed;
  return true;
}

void MacroPageLogic::SaveSettings(int play_times, DelayMode mode, int fixed_delay, int loop_button) {
  view_.play_times = ClampPlayTimes(play_times);
  view_.delay_mode = mode;
  view_.fixed_delay = fixed_delay;
  view_.loop_button = std::clamp(loop_button, 0, 2);
  MacroRecord macro;
  macro.macro_id = SelectedMacro();
  // With no macro selected the view still keeps the new settings, but nothing is stored.
  if (macro.macro_id <= 0) return;
  macro.play_times = view_.play_times;
  macro.delay_type = static_cast<int>(mode);
  // Outside fixed mode the default is stored instead of the box's number, matching what ShowMacro
  // displays for those modes.
  macro.delay_time = mode == DelayMode::kFixed ? fixed_delay : kDefaultFixedDelayMs;
  macro.loop_type = kLoopTypes[view_.loop_button];
  db_.UpdateMacroSettings(macro);
}

void MacroPageLogic::StoreEvents(std::vector<RecordedEvent> events) {
  view_.events = std::move(events);
  if (SelectedMacro() > 0) StoreMacroEvents(db_, SelectedMacro(), view_.events);
}

bool MacroPageLogic::EditEvent(EventEdit edit, int* selection) {
  // The edit is made on a copy, and StoreEvents then replaces both the view's events and the
  // stored ones with it.
  std::vector<RecordedEvent> events = view_.events;
  if (!EditEvents(edit, &events, selection)) return false;
  StoreEvents(std::move(events));
  return true;
}

void MacroPageLogic::ShowAddedMacros(const std::vector<int>& macro_ids) {
  for (int macro_id : macro_ids) {
    MacroRecord macro;
    // Numbers that are not positive or not in the database are skipped without ending the loop.
    if (macro_id > 0 && db_.GetMacro(macro_id, &macro)) Append(macro);
  }
  if (!macro_ids.empty()) Select(static_cast<int>(view_.macros.size()) - 1);
}

MacroFileStatus MacroPageLogic::Import(const std::wstring& path) {
  int macro_id = 0;
  const MacroFileStatus status = ImportMacroFile(db_, path, &macro_id);
  if (status == MacroFileStatus::kOk) ShowAddedMacros({macro_id});
  return status;
}

bool MacroPageLogic::Export(const std::wstring& path) {
  // The file is written from the stored records, not from the view, so a delay mode chosen but not
  // yet saved is not in it.
  return SelectedMacro() > 0 && ExportMacroFile(db_, SelectedMacro(), path);
}
