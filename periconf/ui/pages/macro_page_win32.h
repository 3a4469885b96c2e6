// The macro page: the macro list, the play settings, the event list and
// recording. Recording hooks the keyboard only while it runs; the hook goes
// with the stop button, the event limit, leaving the page, the window losing
// the user (hidden, minimised, in the tray, another window active) and the
// page itself; each stops the recording as the stop button does.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "periconf/settings/macro_recorder.h"
#include "periconf/storage/macro_file.h"
#include "periconf/ui/key_capture_win32.h"
#include "periconf/ui/pages/page.h"

class CRecordList;
class DListBox;
class MControl;

class MacroPage : public Page, private RecordedEventSink {
 public:
  explicit MacroPage(PageHost& host);
  ~MacroPage() override;

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;
  void EndCapture() override;

  // What the import and export buttons do once the file dialog chose `path`.
  void ImportFrom(const std::wstring& path);
  void ExportTo(const std::wstring& path);

 private:
  void LoadMacroList();
  void ShowMacro(int macroId);
  void NewMacro();
  void DeleteMacroEntry();
  void RenameMacroEntry(int index);
  void SaveMacroSettings();
  void SaveMacroEvents();
  void EditEvent(int button);
  void StartRecording();
  void StopRecording();
  void Import();
  void Export();
  KeyAnswer OnHookedKey(const HookedKey& key);
  void OnLimitReached();

  void Append(const RecordedEvent& event) override;
  void SetLastDelay(int delay) override;

  int SelectedMacro() const;
  int CheckedOf(const std::vector<int>& ids) const;
  void Check(int id);
  void EnableMacroControls(bool on);
  std::wstring EditText(int id) const;
  void SetEditText(int id, const std::wstring& text);
  std::vector<RecordedEvent> Events() const;
  void ShowEvents(const std::vector<RecordedEvent>& events);
  void Notice(int message, int caption);

  PageHost& host_;
  MPanel* container_ = nullptr;
  DListBox* list_ = nullptr;
  CRecordList* records_ = nullptr;
  MacroRecorder recorder_;
  // From the record button until the recording is stored.
  bool recording_ = false;
  KeyCapture capture_;
};
