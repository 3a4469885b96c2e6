#include "periconf/ui/pages/macro_page_win32.h"

#include <commdlg.h>

#include "lumo/controls/area.h"
#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/panel.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/record_list.h"
#include "periconf/app/device_worker.h"
#include "periconf/product/device_family.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/macro_page.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/file_dialog_win32.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/key_name_win32.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/window/text_binder.h"

namespace {

// Controls of the page.
enum : int {
  kListHeading = 89,
  kListPanel = 88,
  kMacroList = 90,
  kNew = 100,
  kDelete = 101,
  kImport = 103,
  kExport = 104,
  kRename = 105,
  kPlayCount = 106,
  kPlayCountLabel = 107,
  kRecordedDelays = 108,
  kNoDelays = 109,
  kFixedDelay = 110,
  kLoopFirst = 111,
  kLoopSecond = 112,
  kLoopThird = 113,
  kFixedDelayBox = 114,
  kDelayUnit = 115,
  kRecord = 116,
  kStop = 117,
  kEventsPanel = 118,
  kEventsHeading = 119,
  kEventUp = 121,
  kEventDown = 122,
  kEventDelete = 123,
  kColumnBand = 124,
  kKeyColumn = 125,
  kActionColumn = 126,
  kDelayColumn = 127,
  kEventList = 128,
  kSave = 129,
};

// Text numbers.
enum : int {
  kImportCaption = 26,
  kMacrosCaption = 52,
  kEmptyNameText = 374,
  kMacroNamePrefix = 331,
  kLimitText = 369,
  kLimitCaption = 370,
  kNotMacroFileText = 371,
  kTooManyEventsText = 372,
  kBadValueText = 373,
  kNoSelectionText = 540,
  kExportCaption = 541,
  kNotSavedText = 542,
};

constexpr unsigned kTextColour = 0xFFE6E6E6;
constexpr COLORREF kEditBack = 0x080808;
constexpr int kLoopTypes[] = {0, 16, 32};
const std::vector<int> kDelayButtons = {kRecordedDelays, kNoDelays, kFixedDelay};
const std::vector<int> kLoopButtons = {kLoopFirst, kLoopSecond, kLoopThird};
// Everything recording disables; the macro controls besides the list.
const std::vector<int> kMacroControls = {kDelete, kRename, kExport, kPlayCount, kRecordedDelays, kNoDelays,
                                         kFixedDelay, kFixedDelayBox, kLoopFirst, kLoopSecond, kLoopThird,
                                         kRecord, kEventUp, kEventDown, kEventDelete, kEventList, kSave};
const std::vector<int> kAlwaysOn = {kMacroList, kNew, kImport};
// The event limit ends the recording once the hook has answered: the save
// may wait for the database, and the system's keyboard must not.
constexpr UINT kLimitReached = WM_APP + 1;

int FileStatusText(MacroFileStatus status) {
  switch (status) {
    case MacroFileStatus::kTooManyEvents:
      return kTooManyEventsText;
    case MacroFileStatus::kBadValue:
    case MacroFileStatus::kDocumentType:
      return kBadValueText;
    default:
      return kNotMacroFileText;
  }
}

}  // namespace

MacroPage::MacroPage(PageHost& host)
    : host_(host), sink_([this](UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
        if (message == kKeyCaptureMessage) {
          *result = OnHookedKey(lparam);
          return true;
        }
        if (message == kLimitReached) {
          if (limit_.Accept(wparam)) OnLimitReached();
          return true;
        }
        return false;
      }) {}

MacroPage::~MacroPage() { monitor_.reset(); }

int MacroPage::ContainerId() const { return 53; }

// ---- building -----------------------------------------------------------------------

void MacroPage::Build(MPanel& page) {
  container_ = &page;
  TextBinder& texts = host_.Texts();
  auto font = [](MControl* c) { return dynamic_cast<MControlFont*>(c); };
  auto text = [&](int id, int number, bool centred) {
    MControlFont* t = font(page.CreateArea(L"MText", id, CRect(), L"", 1, 1));
    t->SetTextColor(Gdiplus::Color(kTextColour));
    if (centred) t->SetAlignment(1);
    texts.Title(t, number);
  };
  auto button = [&](int id, int number) {
    MControlFont* b = font(page.CreateControl(L"MButton", id, CRect(), L"", 1, 1));
    b->SetImage(L"btn_apply.png", 4);
    b->SetTextColor(Gdiplus::Color(kTextColour));
    texts.Title(b, number);
    return b;
  };
  auto edit = [&](int id, const wchar_t* title, int limit) {
    auto* e = dynamic_cast<MEdit*>(page.CreateControl(L"MEdit", id, CRect(), L"", 1, 1));
    e->SetEditText(title);
    e->SetNumberOnly(1);
    e->SetLimitText(limit);
    e->SetEditBKColor(kEditBack);
    e->SetTextColor(Gdiplus::Color(kTextColour));
    e->SetImage(L"img_edit.png", 4);
  };
  auto radio = [&](int id, int number, const wchar_t* group, bool checked) {
    auto* r = dynamic_cast<CRadioButton*>(page.CreateControl(L"CRadioButton", id, CRect(), L"", 1, 1));
    r->SetGroupName(group);
    r->SetImage(L"btn_radiobox.png", 8);
    r->SetTextColor(Gdiplus::Color(kTextColour));
    if (checked) r->SetCheck(1);
    texts.Title(r, number);
  };

  text(kListHeading, 300, false);
  MakeShadedPanel(page, kListPanel);
  list_ = dynamic_cast<DListBox*>(page.CreateControl(L"DListBox", kMacroList, CRect(), L"", 1, 1));
  list_->EnableShowEdit(1);
  list_->SetEditImage(L"img_edit.png", 4);
  list_->SetImage(L"icon//icon_circle.png", 2);
  button(kNew, 311);
  button(kDelete, 312);
  button(kRename, 33);
  button(kImport, 26);
  button(kExport, 27);
  text(kPlayCountLabel, 316, false);
  edit(kPlayCount, L"1", 2);
  radio(kRecordedDelays, 317, L"DELAY_TIME", true);
  radio(kNoDelays, 318, L"DELAY_TIME", false);
  radio(kFixedDelay, 319, L"DELAY_TIME", false);
  edit(kFixedDelayBox, L"10", 5);
  text(kDelayUnit, 320, false);
  radio(kLoopFirst, 342, L"LOOP_TYPE", true);
  radio(kLoopSecond, 343, L"LOOP_TYPE", false);
  radio(kLoopThird, 344, L"LOOP_TYPE", false);
  text(kEventsHeading, 323, false);
  MakeImageButton(page, texts, kEventDelete, L"btn_record_del.png", 312);
  MakeImageButton(page, texts, kEventUp, L"btn_record_up.png", 326);
  MakeImageButton(page, texts, kEventDown, L"btn_record_down.png", 327);
  MakeShadedPanel(page, kEventsPanel);
  if (auto* band = dynamic_cast<CArea*>(page.CreateArea(L"CArea", kColumnBand, CRect(), L"", 1, 1))) {
    band->SetTransparent(0, 0, 0x333333);
  }
  text(kKeyColumn, 335, true);
  text(kActionColumn, 336, true);
  text(kDelayColumn, 337, true);
  records_ = dynamic_cast<CRecordList*>(page.CreateControl(L"CRecordList", kEventList, CRect(), L"", 1, 1));
  font(page.CreateControl(L"MButton", kRecord, CRect(), L"", 1, 1))->SetImage(L"btn_apply.png", 4);
  texts.Title(page.GetControl(kRecord), 321);
  button(kStop, 322)->SetVisible(0);
  button(kSave, 329);
  page.GetControl(kFixedDelayBox)->SetEnabled(0);
  EnableMacroControls(false);
}

void MacroPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* c = container_->GetControl(id)) c->SetRect(rect);
  };
  place(kListHeading, CRect(60, 60, 240, 90));
  place(kListPanel, CRect(60, 90, 330, h - 1));
  place(kMacroList, CRect(60, 90, 330, h - 1));
  place(kNew, CRect(350, 150, 460, 185));
  place(kDelete, CRect(470, 150, 580, 185));
  place(kRename, CRect(590, 150, 700, 185));
  place(kImport, CRect(350, 195, 460, 230));
  place(kExport, CRect(470, 195, 580, 230));
  place(kPlayCountLabel, CRect(350, 295, 510, 325));
  place(kPlayCount, CRect(510, 295, 570, 325));
  // Radio rows 35 pixels apart.
  const int radios[] = {kRecordedDelays, kNoDelays, kFixedDelay, kLoopFirst, kLoopSecond, kLoopThird};
  for (int i = 0; i < 6; ++i) place(radios[i], CRect(350, 345 + 35 * i, 550, 375 + 35 * i));
  place(kFixedDelayBox, CRect(510, 415, 570, 445));
  place(kDelayUnit, CRect(570, 415, 610, 445));
  place(kEventsHeading, CRect(720, 120, 880, 150));
  place(kEventDelete, CRect(w - 140, 120, w - 120, 140));
  place(kEventUp, CRect(w - 110, 120, w - 90, 140));
  place(kEventDown, CRect(w - 80, 120, w - 60, 140));
  place(kEventsPanel, CRect(720, 150, w - 60, h - 80));
  place(kColumnBand, CRect(720, 150, w - 60, 180));
  place(kKeyColumn, CRect(720, 150, 880, 180));
  place(kActionColumn, CRect(900, 150, 1000, 180));
  place(kDelayColumn, CRect(1020, 150, 1140, 180));
  place(kEventList, CRect(720, 180, w - 60, h - 80));
  place(kRecord, CRect(w - 310, h - 60, w - 190, h - 30));
  place(kStop, CRect(w - 310, h - 60, w - 190, h - 30));
  place(kSave, CRect(w - 180, h - 60, w - 60, h - 30));
}

// ---- notifications -------------------------------------------------------------------

int MacroPage::OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) {
  if (!container_ || (id < kListPanel || id > kSave)) return 0;
  if (id == kMacroList && code == NotifyPressed) {
    ShowMacro(SelectedMacro());
    EnableMacroControls(SelectedMacro() > 0);
    return 1;
  }
  if (id == kMacroList && code == NotifyEditHidden) {
    RenameMacroEntry(static_cast<int>(lparam));
    return 1;
  }
  if (id == kPlayCount && code == NotifyEditHidden) {
    SaveMacroSettings();
    return 1;
  }
  if (id == kEventList && code == NotifyEditHidden) {
    if (records_->GetCurSel() >= 0) SaveMacroEvents();
    return 1;
  }
  if (code != NotifyClicked) return 0;
  switch (id) {
    case kNew:
      NewMacro();
      return 1;
    case kDelete:
      DeleteMacroEntry();
      return 1;
    case kRename:
      list_->ShowEdit();
      return 1;
    case kImport:
      Import();
      return 1;
    case kExport:
      Export();
      return 1;
    case kRecordedDelays:
    case kNoDelays:
    case kFixedDelay:
      container_->GetControl(kFixedDelayBox)->SetEnabled(id == kFixedDelay ? 1 : 0);
      return 1;
    case kLoopFirst:
    case kLoopSecond:
    case kLoopThird:
      SaveMacroSettings();
      return 1;
    case kRecord:
      StartRecording();
      return 1;
    case kStop:
      StopRecording();
      return 1;
    case kEventUp:
    case kEventDown:
    case kEventDelete:
      EditEvent(static_cast<int>(id));
      return 1;
    case kSave:
      SaveMacroEvents();
      return 1;
    default:
      return 0;
  }
}

void MacroPage::Load() {
  if (recording_) StopRecording();
  LoadMacroList();
}

// ---- macros ----------------------------------------------------------------------------

void MacroPage::LoadMacroList() {
  list_->DeleteAllItems();
  records_->DeleteAllItems();
  EnableMacroControls(false);
  std::vector<MacroRecord> macros;
  configDatabase().ListMacros(&macros);
  for (const MacroRecord& macro : macros) list_->AddString(macro.name.c_str(), macro.macro_id, -1);
  if (macros.empty()) return;
  list_->SetCurSel(0);
  ShowMacro(macros.front().macro_id);
  EnableMacroControls(true);
}

void MacroPage::ShowMacro(int macroId) {
  records_->DeleteAllItems();
  SetEditText(kPlayCount, L"1");
  Check(kRecordedDelays);
  SetEditText(kFixedDelayBox, L"10");
  container_->GetControl(kFixedDelayBox)->SetEnabled(0);
  MacroRecord macro;
  if (macroId <= 0 || !configDatabase().GetMacro(macroId, &macro)) return;
  SetEditText(kPlayCount, std::to_wstring(macro.play_times));
  if (macro.delay_type >= 1 && macro.delay_type <= 3) Check(kDelayButtons[macro.delay_type - 1]);
  if (macro.delay_type == 3) {
    SetEditText(kFixedDelayBox, std::to_wstring(macro.delay_time));
    container_->GetControl(kFixedDelayBox)->SetEnabled(1);
  }
  Check(macro.loop_type == 16 ? kLoopSecond : macro.loop_type == 32 ? kLoopThird : kLoopFirst);
  std::vector<MacroEventRecord> events;
  configDatabase().ListMacroEvents(macroId, &events);
  for (const MacroEventRecord& e : events) records_->AddString(e.desc, e.type, e.value, e.delay_time);
}

void MacroPage::NewMacro() {
  std::vector<std::wstring> taken;
  for (int i = 0; i < list_->GetItemCount(); ++i) taken.push_back(list_->GetItemText(i));
  const std::wstring name = FreeMacroName(host_.Texts().Text(kMacroNamePrefix), taken);
  const int macroId = configDatabase().AddMacro(name);
  if (macroId <= 0) return;
  list_->SetCurSel(list_->AddString(name.c_str(), macroId, -1));
  ShowMacro(macroId);
  EnableMacroControls(true);
}

void MacroPage::DeleteMacroEntry() {
  const int selected = list_->GetCurSel();
  const int macroId = SelectedMacro();
  if (macroId <= 0 || !configDatabase().DeleteMacro(macroId)) return;
  list_->DeleteItem(selected);
  list_->SetCurSel(selected > 0 ? selected - 1 : list_->GetItemCount() > 0 ? 0 : -1);
  records_->DeleteAllItems();
  ShowMacro(SelectedMacro());
  EnableMacroControls(list_->GetItemCount() > 0);
  // Buttons that played the macro now get blocks without events.
  const bool mouse = device_family::IsMouse(host_.Worker().link().state().device_type);
  host_.PostTask(mouse ? task::kSendAllButtons : task::kKeyboardKeys, true);
}

void MacroPage::RenameMacroEntry(int index) {
  const long macroId = list_->GetItemData(index);
  if (macroId <= 0) return;
  const std::wstring name = list_->GetItemText(index);
  if (!name.empty()) {
    configDatabase().RenameMacro(macroId, name);
    return;
  }
  const HWND window = host_.Window().GetSafeHwnd();
  MessageBoxW(window, host_.Texts().Text(kEmptyNameText).c_str(), host_.Texts().Text(kMacrosCaption).c_str(), MB_OK);
  MacroRecord macro;
  if (configDatabase().GetMacro(macroId, &macro)) list_->ModifyItemString(index, macro.name.c_str());
  list_->UpdateControl(1, 0);
}

void MacroPage::SaveMacroSettings() {
  const int macroId = SelectedMacro();
  if (macroId <= 0) return;
  MacroRecord macro;
  macro.macro_id = macroId;
  const int typed = BoxNumber(EditText(kPlayCount));
  macro.play_times = ClampPlayTimes(typed);
  if (macro.play_times != typed) SetEditText(kPlayCount, std::to_wstring(macro.play_times));
  const int delayButton = CheckedOf(kDelayButtons);
  macro.delay_type = delayButton < 0 ? 1 : delayButton + 1;
  macro.delay_time = macro.delay_type == 3 ? BoxNumber(EditText(kFixedDelayBox)) : kDefaultFixedDelayMs;
  const int loopButton = CheckedOf(kLoopButtons);
  macro.loop_type = loopButton < 0 ? 0 : kLoopTypes[loopButton];
  configDatabase().UpdateMacroSettings(macro);
}

void MacroPage::SaveMacroEvents() {
  const int macroId = SelectedMacro();
  if (macroId > 0) StoreMacroEvents(configDatabase(), macroId, Events());
}

void MacroPage::EditEvent(int button) {
  std::vector<RecordedEvent> events = Events();
  int selection = records_->GetCurSel();
  const EventEdit edit = button == kEventUp ? EventEdit::kUp : button == kEventDown ? EventEdit::kDown : EventEdit::kDelete;
  if (!EditEvents(edit, &events, &selection)) return;
  ShowEvents(events);
  records_->SetCurSel(selection);
  SaveMacroEvents();
}

// ---- recording ---------------------------------------------------------------------------

void MacroPage::StartRecording() {
  if (SelectedMacro() <= 0 || recording_) return;
  recording_ = true;
  const int delayButton = CheckedOf(kDelayButtons);
  const DelayMode mode = static_cast<DelayMode>(delayButton < 0 ? 1 : delayButton + 1);
  container_->GetControl(kRecord)->SetVisible(0);
  container_->GetControl(kStop)->SetVisible(1);
  EnableMacroControls(false);
  for (int id : kAlwaysOn) container_->GetControl(id)->SetEnabled(0);
  records_->DeleteAllItems();
  recorder_.Start(mode, BoxNumber(EditText(kFixedDelayBox)));
  monitor_.reset();
  monitor_ = std::make_unique<KeyMonitor>();
  monitor_->Install(sink_.handle());
}

void MacroPage::EndCapture() {
  if (recording_) StopRecording();
}

void MacroPage::StopRecording() {
  recording_ = false;
  container_->GetControl(kRecord)->SetVisible(1);
  container_->GetControl(kStop)->SetVisible(0);
  monitor_.reset();
  recorder_.Stop();
  SaveMacroSettings();
  SaveMacroEvents();
  for (int id : kAlwaysOn) container_->GetControl(id)->SetEnabled(1);
  EnableMacroControls(true);
  container_->GetControl(kFixedDelayBox)->SetEnabled(CheckedOf(kDelayButtons) == 2 ? 1 : 0);
}

// Runs inside the system's keyboard hook: no database, no dialog.
LRESULT MacroPage::OnHookedKey(LPARAM delivery) {
  HookedKey key;
  if (!monitor_ || !monitor_->TakeKey(delivery, &key) || !recorder_.recording()) return 0;
  const auto outcome = recorder_.OnKey(key.message, key.vk, key.scan, key.flags,
                                       static_cast<long long>(GetTickCount64()), KeyName, *this);
  if (outcome == MacroRecorder::Outcome::kLimitReached) {
    // The keyboard is given back at once; the rest of the stop follows.
    monitor_.reset();
    limit_.Post(sink_.handle(), kLimitReached);
  }
  return 1;
}

void MacroPage::OnLimitReached() {
  if (recording_) StopRecording();
  Notice(kLimitText, kLimitCaption);
}

void MacroPage::Append(const RecordedEvent& event) {
  records_->AddString(event.text, event.type, event.value, event.delay);
}

void MacroPage::SetLastDelay(int delay) { records_->UpdateDelayTime(delay); }

// ---- files ---------------------------------------------------------------------------------

void MacroPage::Import() {
  const std::wstring path = ChooseFile(host_.Window().GetSafeHwnd(), false, L"Macros (*.xml)\0*.xml\0");
  if (!path.empty()) ImportFrom(path);
}

void MacroPage::ImportFrom(const std::wstring& path) {
  int macroId = 0;
  const MacroFileStatus status = ImportMacroFile(configDatabase(), path, &macroId);
  if (status != MacroFileStatus::kOk) {
    Notice(FileStatusText(status), kImportCaption);
    return;
  }
  MacroRecord macro;
  configDatabase().GetMacro(macroId, &macro);
  list_->SetCurSel(list_->AddString(macro.name.c_str(), macroId, -1));
  ShowMacro(macroId);
  EnableMacroControls(true);
}

void MacroPage::Export() {
  if (SelectedMacro() <= 0) {
    MessageBoxW(host_.Window().GetSafeHwnd(), host_.Texts().Text(kNoSelectionText).c_str(),
                host_.Texts().Text(kExportCaption).c_str(), MB_OK);
    return;
  }
  const std::wstring path = ChooseFile(host_.Window().GetSafeHwnd(), true, L"Macro (*.xml)\0*.xml\0");
  if (!path.empty()) ExportTo(path);
}

void MacroPage::ExportTo(const std::wstring& path) {
  if (SelectedMacro() > 0 && !ExportMacroFile(configDatabase(), SelectedMacro(), path)) {
    Notice(kNotSavedText, kExportCaption);
  }
}

// ---- helpers ---------------------------------------------------------------------------------

int MacroPage::SelectedMacro() const { return list_ ? static_cast<int>(list_->GetCurData()) : 0; }

int MacroPage::CheckedOf(const std::vector<int>& ids) const {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto* button = dynamic_cast<CCheckButton*>(container_->GetControl(ids[i]));
    if (button && button->GetCheck()) return static_cast<int>(i);
  }
  return -1;
}

void MacroPage::Check(int id) {
  if (auto* radio = dynamic_cast<CRadioButton*>(container_->GetControl(id))) radio->SetCheck(1);
}

void MacroPage::EnableMacroControls(bool on) {
  for (int id : kMacroControls) {
    if (MControl* c = container_->GetControl(id)) c->SetEnabled(on ? 1 : 0);
  }
  if (on) container_->GetControl(kFixedDelayBox)->SetEnabled(CheckedOf(kDelayButtons) == 2 ? 1 : 0);
}

std::wstring MacroPage::EditText(int id) const {
  auto* edit = dynamic_cast<MEdit*>(container_->GetControl(id));
  return edit ? edit->GetEditText() : std::wstring();
}

void MacroPage::SetEditText(int id, const std::wstring& text) {
  if (auto* edit = dynamic_cast<MEdit*>(container_->GetControl(id))) edit->SetEditText(text.c_str());
}

std::vector<RecordedEvent> MacroPage::Events() const {
  std::vector<RecordedEvent> events;
  for (const RecordItem& item : records_->GetRecordItems()) events.push_back({item.text, item.type, item.value, item.delay});
  return events;
}

void MacroPage::ShowEvents(const std::vector<RecordedEvent>& events) {
  records_->DeleteAllItems();
  for (const RecordedEvent& e : events) records_->AddString(e.text, e.type, e.value, e.delay);
}

void MacroPage::Notice(int message, int caption) {
  ShowMessageBox(host_.Texts().Text(message), host_.Window().GetSafeHwnd(), host_.Texts().Text(caption),
                 CUIMessageBox::kOneButton);
}
