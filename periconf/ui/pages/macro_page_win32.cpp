/*
 * Lets the user record, edit, rename, import and export macros. Control notices go through
 * OnMessage to the macro logic, whose view ShowView copies back into the list, the settings and
 * the event rows. During a recording, keys go from the keyboard hook through OnHookedKey to the
 * recorder, which adds rows by Append and SetLastDelay. Those rows hold the recording until
 * StopRecording reads them back and saves them, so nothing may refill the list before that. The
 * flag recording_ guards this: it stops a second start and tells Load, OnMacrosAdded and
 * EndCapture that a recording is running.
 */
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
#include "lumo/controls/make_control.h"
#include "lumo/controls/text.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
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
constexpr int kEventListName = 976;
constexpr COLORREF kEditBack = 0x080808;

// Meant for failures: kOk would fall to the default text, so the caller tests for it first.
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
    : host_(host),
      logic_(configDatabase(), [this](int number) { return host_.Texts().Text(number); }, CurrentLanguageId),
      // The event limit ends the recording once the hook has answered: the save
      // may wait for the database, and the system's keyboard must not.
      capture_([this](const HookedKey& key) { return OnHookedKey(key); }, [this] { OnLimitReached(); }) {}

MacroPage::~MacroPage() = default;

int MacroPage::ContainerId() const { return 53; }

// ---- building -----------------------------------------------------------------------

void MacroPage::Build(MPanel& page) {
  container_ = &page;
  TextBinder& texts = host_.Texts();
  auto text = [&](int id, int number, bool centred) {
    auto* t = Make<MText>(page, id, CRect(), L"", lumo::Layer::kArea);
    t->SetTextColor(Gdiplus::Color(kTextColour));
    if (centred) t->SetAlignment(1);
    texts.Title(t, number);
    return t;
  };
  auto button = [&](int id, int number) {
    auto* b = Make<MButton>(page, id);
    b->SetImage(L"btn_apply.png", 4);
    b->SetTextColor(Gdiplus::Color(kTextColour));
    texts.Title(b, number);
    return b;
  };
  auto edit = [&](int id, const wchar_t* title, int limit) {
    auto* e = Make<MEdit>(page, id);
    e->SetEditText(title);
    e->SetNumberOnly(1);
    // The limit counts characters: 2 lets the play count reach 99, and 5 lets the fixed delay
    // reach 99999.
    e->SetLimitText(limit);
    e->SetEditBKColor(kEditBack);
    e->SetTextColor(Gdiplus::Color(kTextColour));
    e->SetImage(L"img_edit.png", 4);
    return e;
  };
  auto radio = [&](int id, int number, const wchar_t* group) {
    auto* r = Make<CRadioButton>(page, id);
    r->SetGroupName(group);
    r->SetImage(L"btn_radiobox.png", 8);
    r->SetTextColor(Gdiplus::Color(kTextColour));
    texts.Title(r, number);
    return r;
  };

  MText* list_heading = text(kListHeading, 300, false);
  MakeShadedPanel(page, kListPanel);
  list_ = Make<DListBox>(page, kMacroList);
  list_->SetLabelledBy(list_heading);
  // Renaming happens in the row itself: kRename opens the box with ShowEdit, and its
  // NotifyEditHidden leads to RenameMacroEntry.
  list_->EnableShowEdit(1);
  list_->SetEditImage(L"img_edit.png", 4);
  list_->SetImage(L"icon//icon_circle.png", 2);
  MButton* new_macro = button(kNew, 311);
  MButton* remove = button(kDelete, 312);
  MButton* rename = button(kRename, 33);
  MButton* import = button(kImport, 26);
  MButton* export_macro = button(kExport, 27);
  MText* play_count_label = text(kPlayCountLabel, 316, false);
  play_count_ = edit(kPlayCount, L"1", 2);
  play_count_->SetLabelledBy(play_count_label);
  // The order carries meaning: a button's position plus 1 is its DelayMode value, as
  // CheckedDelayMode and ShowMacro assume.
  delay_buttons_ = {radio(kRecordedDelays, 317, L"DELAY_TIME"), radio(kNoDelays, 318, L"DELAY_TIME"),
                    radio(kFixedDelay, 319, L"DELAY_TIME")};
  fixed_delay_ = edit(kFixedDelayBox, L"10", 5);
  fixed_delay_->SetLabelledBy(delay_buttons_[2]);
  text(kDelayUnit, 320, false);
  // Here the position itself is the value the logic stores and the view returns as loop_button.
  loop_buttons_ = {radio(kLoopFirst, 342, L"LOOP_TYPE"), radio(kLoopSecond, 343, L"LOOP_TYPE"),
                   radio(kLoopThird, 344, L"LOOP_TYPE")};
  text(kEventsHeading, 323, false);
  MControl* event_delete = MakeImageButton(page, texts, kEventDelete, L"btn_record_del.png", 312);
  MControl* event_up = MakeImageButton(page, texts, kEventUp, L"btn_record_up.png", 326);
  MControl* event_down = MakeImageButton(page, texts, kEventDown, L"btn_record_down.png", 327);
  MakeShadedPanel(page, kEventsPanel);
  Make<CArea>(page, kColumnBand, CRect(), L"", lumo::Layer::kArea)->SetTransparent(0, 0, 0x333333);
  text(kKeyColumn, 335, true);
  text(kActionColumn, 336, true);
  text(kDelayColumn, 337, true);
  records_ = Make<CRecordList>(page, kEventList);
  texts.Tooltip(records_, kEventListName);
  record_ = Make<MButton>(page, kRecord);
  record_->SetImage(L"btn_apply.png", 4);
  texts.Title(record_, 321);
  stop_ = button(kStop, 322);
  // Stop has the same place as Record, so just one of the two is visible at a time.
  stop_->SetVisible(0);
  MButton* save = button(kSave, 329);
  // These need a selected macro, and EnableMacroControls switches them together. stop_ is in
  // neither list, which keeps it usable while a recording runs.
  macro_controls_ = {remove,       rename,        export_macro,  play_count_, delay_buttons_[0], delay_buttons_[1],
                     delay_buttons_[2], fixed_delay_, loop_buttons_[0], loop_buttons_[1], loop_buttons_[2],
                     record_,      event_up,      event_down,    event_delete, records_,          save};
  // These work without a selected macro and are switched off just for a recording.
  always_on_ = {list_, new_macro, import};
  // Stored names show with the interface language's macro word.
  texts.Custom([this] {
    // Rebuilding the list alone leaves the event rows untouched, even those of a running
    // recording.
    logic_.SetLanguage(CurrentLanguageId);
    ShowList();
  });
  ShowView();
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
  // Row i starts at 345 + 35 * i, so kFixedDelay, the third, lies at 415, level with its box and
  // unit placed below.
  for (int i = 0; i < 6; ++i) place(radios[i], CRect(350, 345 + 35 * i, 550, 375 + 35 * i));
  place(kFixedDelayBox, CRect(510, 415, 570, 445));
  place(kDelayUnit, CRect(570, 415, 610, 445));
  place(kEventsHeading, CRect(720, 120, 880, 150));
  place(kEventDelete, CRect(w - 140, 120, w - 120, 140));
  place(kEventUp, CRect(w - 110, 120, w - 90, 140));
  place(kEventDown, CRect(w - 80, 120, w - 60, 140));
  // The event panel grows with the window: it begins at 720 and ends 60 before the right edge, so
  // a width of 1200 gives 720 to 1140.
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
  // Notices that come before Build or carry an id outside 88 to 129 are not handled here.
  if (!container_ || (id < kListPanel || id > kSave)) return 0;
  if (id == kMacroList && code == NotifyPressed) {
    logic_.Select(list_->GetCurSel());
    // The list already shows the pressed row, so the macro's details are all that needs redrawing.
    ShowMacro();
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
    // With no event row selected there is no edited row to store.
    if (records_->GetCurSel() >= 0) SaveMacroEvents();
    return 1;
  }
  if (code != NotifyClicked) return 0;
  switch (id) {
    case kNew:
      if (logic_.NewMacro()) ShowView();
      return 1;
    case kDelete:
      DeleteMacroEntry();
      return 1;
    case kRename:
      // This just opens the box; the name is stored when NotifyEditHidden arrives.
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
      logic_.ChooseDelayMode(CheckedDelayMode());
      // The box counts in fixed mode alone, the same rule that EnableMacroControls applies.
      fixed_delay_->SetEnabled(id == kFixedDelay ? 1 : 0);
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
  // A running recording is ended and saved first, because ShowView would replace the rows that
  // hold it.
  if (recording_) StopRecording();
  logic_.LoadMacroList();
  ShowView();
}

void MacroPage::OnMacrosAdded(const std::vector<int>& macro_ids) {
  // Left out during a recording, since ShowView would clear the rows recorded so far.
  if (recording_ || macro_ids.empty()) return;
  logic_.ShowAddedMacros(macro_ids);
  ShowView();
}

// ---- macros ----------------------------------------------------------------------------

void MacroPage::DeleteMacroEntry() {
  if (!logic_.DeleteSelected()) return;
  ShowView();
  // Buttons that played the macro now get blocks without events.
  const bool mouse = device_family::IsMouse(host_.Worker().link().state().device_type);
  host_.PostTask(mouse ? task::kSendAllButtons : task::kKeyboardKeys, true);
}

void MacroPage::RenameMacroEntry(int index) {
  // Rename returns true when it took the name. After a refusal, an index outside the view is
  // dropped silently; otherwise the user is told and the row, which still shows the typed text,
  // gets the stored name back.
  if (logic_.Rename(index, list_->GetItemText(index))) return;
  if (index < 0 || index >= static_cast<int>(logic_.view().macros.size())) return;
  const HWND window = host_.Window().GetSafeHwnd();
  MessageBoxW(window, host_.Texts().Text(kEmptyNameText).c_str(), host_.Texts().Text(kMacrosCaption).c_str(), MB_OK);
  list_->ModifyItemString(index, logic_.view().macros[index].text.c_str());
  list_->UpdateControl(1, 0);
}

void MacroPage::SaveMacroSettings() {
  // CheckedOf passes -1 when no loop button is checked.
  logic_.SaveSettings(BoxNumber(play_count_->GetEditText()), CheckedDelayMode(),
                      BoxNumber(fixed_delay_->GetEditText()), CheckedOf(loop_buttons_));
  // The logic may have kept another count than the one typed, so the box shows the stored one.
  play_count_->SetEditText(std::to_wstring(logic_.view().play_times).c_str());
}

// Saves the rows on screen rather than the view's events, because recorded keys and edits made in
// a row land in the record list first.
void MacroPage::SaveMacroEvents() { logic_.StoreEvents(Events()); }

void MacroPage::EditEvent(int button) {
  int selection = records_->GetCurSel();
  // Whatever is neither up nor down counts as delete, so call this for the three event buttons
  // alone.
  const EventEdit edit = button == kEventUp ? EventEdit::kUp : button == kEventDown ? EventEdit::kDown : EventEdit::kDelete;
  if (!logic_.EditEvent(edit, &selection)) return;
  ShowEvents();
  // The logic may have changed the selection, and ShowEvents has rebuilt the rows, so it must be
  // set again.
  records_->SetCurSel(selection);
}

// ---- recording ---------------------------------------------------------------------------

void MacroPage::StartRecording() {
  if (logic_.SelectedMacro() <= 0 || recording_) return;
  recording_ = true;
  record_->SetVisible(0);
  stop_->SetVisible(1);
  EnableMacroControls(false);
  // The list, New and Import are locked as well: with another macro selected, the recorded events
  // would be saved to the wrong one.
  for (MControl* control : always_on_) control->SetEnabled(0);
  records_->DeleteAllItems();
  // The recorder starts before the hook, so the first hooked key already finds it recording;
  // otherwise OnHookedKey would pass that key on to the system.
  recorder_.Start(CheckedDelayMode(), BoxNumber(fixed_delay_->GetEditText()));
  capture_.Start();
}

void MacroPage::EndCapture() {
  if (recording_) StopRecording();
}

void MacroPage::StopRecording() {
  // There is no test of recording_ here. The other callers make it themselves, and the Stop button
  // is visible just while a recording runs.
  recording_ = false;
  record_->SetVisible(1);
  stop_->SetVisible(0);
  // The capture ends first, so that no further key adds a row while the events are being saved.
  capture_.End();
  recorder_.Stop();
  // Both saves read the controls, so they must come before anything that refills them from the
  // view.
  SaveMacroSettings();
  SaveMacroEvents();
  for (MControl* control : always_on_) control->SetEnabled(1);
  // No test for a selected macro is needed: recording starts only with one, and the list was
  // locked meanwhile.
  EnableMacroControls(true);
}

// Runs inside the system's keyboard hook: no database, no dialog.
KeyAnswer MacroPage::OnHookedKey(const HookedKey& key) {
  // Without a recording the key goes on to the system; during one it is kept from it.
  if (!recorder_.recording()) return KeyAnswer::kPass;
  // The recorder gets the time in milliseconds to work out delays, as a 64-bit count that does not
  // wrap after 49.7 days like the 32-bit one. Through *this it calls back Append and SetLastDelay.
  const auto outcome = recorder_.OnKey(key.message, key.vk, key.scan, key.flags,
                                       static_cast<long long>(GetTickCount64()), KeyName, *this);
  // The keyboard is given back at once; the rest of the stop follows.
  return outcome == MacroRecorder::Outcome::kLimitReached ? KeyAnswer::kKeepLast : KeyAnswer::kKeep;
}

void MacroPage::OnLimitReached() {
  // The recording may have ended by other means before this runs, hence the test. The message
  // comes last, when the events are saved and the keyboard is free again.
  if (recording_) StopRecording();
  Notice(kLimitText, kLimitCaption);
}

void MacroPage::Append(const RecordedEvent& event) {
  records_->AddString(event.text, event.type, event.value, event.delay);
}

// A delay can be settled after its event was added, so this changes a row already in the list.
void MacroPage::SetLastDelay(int delay) { records_->UpdateDelayTime(delay); }

// ---- files ---------------------------------------------------------------------------------

void MacroPage::Import() {
  // The filter is a label and a pattern, each closed by a null; the literal's own final null ends
  // the list.
  const std::wstring path = ChooseFile(host_.Window().GetSafeHwnd(), false, L"Macros (*.xml)\0*.xml\0");
  if (!path.empty()) ImportFrom(path);
}

void MacroPage::ImportFrom(const std::wstring& path) {
  const MacroFileStatus status = logic_.Import(path);
  // After a failure the page keeps its rows and tells the reason.
  if (status != MacroFileStatus::kOk) {
    Notice(FileStatusText(status), kImportCaption);
    return;
  }
  ShowView();
}

void MacroPage::Export() {
  if (logic_.SelectedMacro() <= 0) {
    MessageBoxW(host_.Window().GetSafeHwnd(), host_.Texts().Text(kNoSelectionText).c_str(),
                host_.Texts().Text(kExportCaption).c_str(), MB_OK);
    return;
  }
  const std::wstring path = ChooseFile(host_.Window().GetSafeHwnd(), true, L"Macro (*.xml)\0*.xml\0");
  if (!path.empty()) ExportTo(path);
}

void MacroPage::ExportTo(const std::wstring& path) {
  // The selection is tested again because this can be called with a path, without passing through
  // Export.
  if (logic_.SelectedMacro() > 0 && !logic_.Export(path)) Notice(kNotSavedText, kExportCaption);
}

// ---- showing the view ------------------------------------------------------------------------

void MacroPage::ShowView() {
  ShowList();
  ShowMacro();
}

void MacroPage::ShowList() {
  const MacroPageView& view = logic_.view();
  list_->DeleteAllItems();
  // Rows follow the view's order, so view.selected serves as the row number below.
  for (const MacroListEntry& entry : view.macros) list_->AddString(entry.text.c_str(), entry.macro_id, -1);
  list_->SetCurSel(view.selected);
}

void MacroPage::ShowMacro() {
  const MacroPageView& view = logic_.view();
  play_count_->SetEditText(std::to_wstring(view.play_times).c_str());
  // DelayMode counts from 1 and the buttons from 0: mode 3 checks button 2.
  for (int i = 0; i < 3; ++i) delay_buttons_[i]->SetCheck(static_cast<int>(view.delay_mode) == i + 1 ? 1 : 0);
  fixed_delay_->SetEditText(std::to_wstring(view.fixed_delay).c_str());
  for (int i = 0; i < 3; ++i) loop_buttons_[i]->SetCheck(view.loop_button == i ? 1 : 0);
  ShowEvents();
  // This comes last, as the delay box is enabled according to the delay button checked above.
  EnableMacroControls(logic_.SelectedMacro() > 0);
}

void MacroPage::ShowEvents() {
  records_->DeleteAllItems();
  for (const RecordedEvent& e : logic_.view().events) records_->AddString(e.text, e.type, e.value, e.delay);
}

DelayMode MacroPage::CheckedDelayMode() const {
  const int checked = CheckedOf(delay_buttons_);
  // With no button checked, CheckedOf gives -1 and the first mode is taken; button 2 gives mode 3.
  return static_cast<DelayMode>(checked < 0 ? 1 : checked + 1);
}

int MacroPage::CheckedOf(const std::array<CRadioButton*, 3>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->GetCheck()) return static_cast<int>(i);
  }
  return -1;
}

void MacroPage::EnableMacroControls(bool on) {
  for (MControl* control : macro_controls_) control->SetEnabled(on ? 1 : 0);
  // fixed_delay_ is in macro_controls_ too, so this must follow the loop to switch the box off
  // again outside fixed mode.
  fixed_delay_->SetEnabled(on && CheckedDelayMode() == DelayMode::kFixed ? 1 : 0);
}

std::vector<RecordedEvent> MacroPage::Events() const {
  std::vector<RecordedEvent> events;
  // The reverse of ShowEvents: each row becomes an event again, in the order shown.
  for (const RecordItem& item : records_->GetRecordItems()) events.push_back({item.text, item.type, item.value, item.delay});
  return events;
}

void MacroPage::Notice(int message, int caption) {
  ShowMessageBox(host_.Texts().Text(message), host_.Window().GetSafeHwnd(), host_.Texts().Text(caption),
                 CUIMessageBox::kOneButton);
}
