#include "periconf/settings/macro_page.h"

#include <algorithm>

#include "periconf/settings/exchange_trail.h"
#include "periconf/storage/config_database.h"

std::wstring FreeMacroName(const std::wstring& prefix, const std::vector<std::wstring>& taken) {
  for (int n = 1; n < kMaxMacroNameNumber; ++n) {
    std::wstring name = prefix + L" " + std::to_wstring(n);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
  }
  return prefix + L" " + std::to_wstring(kMaxMacroNameNumber);
}

int BoxNumber(const std::wstring& text) {
  long long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = std::min<long long>(value * 10 + (c - L'0'), 1LL << 31);
  }
  return static_cast<int>(std::min<long long>(value, 0x7FFFFFFF));
}

int ClampPlayTimes(int playTimes) { return std::clamp(playTimes, kMinPlayTimes, kMaxPlayTimes); }

bool EditEvents(EventEdit edit, std::vector<RecordedEvent>* events, int* selection) {
  const int count = static_cast<int>(events->size());
  const int at = *selection;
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
      events->erase(events->begin() + at);
      *selection = std::min(at, count - 2);
      return true;
  }
  return false;
}

bool StoreMacroEvents(ConfigDatabase& db, int macroId, const std::vector<RecordedEvent>& events) {
  std::vector<MacroEventRecord> rows;
  for (const RecordedEvent& e : events) {
    rows.push_back({0, macroId, e.type, static_cast<int>(rows.size()), e.text, e.value, e.delay});
  }
  return db.ReplaceMacroEvents(macroId, std::move(rows));
}

MacroFileStatus ImportMacroFile(ConfigDatabase& db, const std::wstring& path, int* macroId) {
  MacroFile file;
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
  if (found) db.ListMacroEvents(macroId, &events);
  const bool written = found && WriteMacroFile(path, macro, events);
  LogExchange("macro export", path, !found ? "no such macro" : written ? "written" : "not written");
  return written;
}
