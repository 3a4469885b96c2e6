// The macro page: the macro list, the play settings, the event list and
// recording. Recording hooks the keyboard only while it runs; the hook goes
// with the stop button, the event limit, leaving the page, the window losing
// the user (hidden, minimised, in the tray, another window active) and the
// page itself; each stops the recording as the stop button does.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "periconf/settings/macro_page.h"
#include "periconf/settings/macro_recorder.h"
#include "periconf/storage/macro_file.h"
#include "periconf/ui/key_capture_win32.h"
#include "periconf/ui/pages/page.h"

class CRadioButton;
class CRecordList;
class DListBox;
class MButton;
class MControl;
class MEdit;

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
  void OnMacrosAdded(const std::vector<int>& macro_ids) override;

  // What the import and export buttons do once the file dialog chose `path`.
  void ImportFrom(const std::wstring& path);
  void ExportTo(const std::wstring& path);

 private:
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

  // Mirror the logic's view into the controls.
  void ShowView();
  void ShowList();
  void ShowMacro();
  void ShowEvents();
  DelayMode CheckedDelayMode() const;
  static int CheckedOf(const std::array<CRadioButton*, 3>& buttons);
  void EnableMacroControls(bool on);
  std::vector<RecordedEvent> Events() const;
  void Notice(int message, int caption);

  PageHost& host_;
  MacroPageLogic logic_;
  MPanel* container_ = nullptr;
  DListBox* list_ = nullptr;
  CRecordList* records_ = nullptr;
  MEdit* play_count_ = nullptr;
  MEdit* fixed_delay_ = nullptr;
  std::array<CRadioButton*, 3> delay_buttons_{};
  std::array<CRadioButton*, 3> loop_buttons_{};
  MButton* record_ = nullptr;
  MButton* stop_ = nullptr;
  // Disabled without a selected macro and while recording.
  std::vector<MControl*> macro_controls_;
  // Disabled only while recording.
  std::vector<MControl*> always_on_;
  MacroRecorder recorder_;
  // From the record button until the recording is stored.
  bool recording_ = false;
  KeyCapture capture_;
};
