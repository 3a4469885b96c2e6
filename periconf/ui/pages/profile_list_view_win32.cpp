/*
 * Keeps three views of the profiles in step: the stored list, the rows of the list control and the
 * worker's current profile. The storage functions update the database and profiles_ together; the
 * methods here then copy the current profile to the worker and redraw the rows. A row's index is
 * also its index in profiles_.entries, and selection and renaming depend on that. Build must run
 * before any method that touches the controls.
 */
#include "periconf/ui/pages/profile_list_view_win32.h"

#include "lumo/controls/area.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/dlist_box.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/settings/profile_exchange.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/file_dialog_win32.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/pages/page.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {

constexpr int kImportTitleText = 842;
// An empty name is refused with the keyboard dialogs' caption.
constexpr int kEmptyNameText = 153;
constexpr int kEmptyNameCaption = 52;
constexpr int kListName = 972;

}  // namespace

ProfileListPanel::ProfileListPanel(PageHost& host, DeviceFamily family, unsigned panel_id, unsigned list_id,
                                   Switched on_switched)
    : host_(host), family_(family), panel_id_(panel_id), list_id_(list_id), on_switched_(std::move(on_switched)) {}

void ProfileListPanel::Build(MPanel& page) {
  panel_ = MakeShadedPanel(page, static_cast<int>(panel_id_));
  list_ = Make<DListBox>(page, list_id_);
  list_->EnableShowEdit(family_ == DeviceFamily::kKeyboard ? 1 : 0);
  list_->SetEditImage(skin::kEditBox, 4);
  list_->SetImage(skin::kListIcon, 2);
  list_->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  host_.Texts().Tooltip(list_, kListName);
}

void ProfileListPanel::Place(CRect rect) {
  panel_->SetRect(rect);
  list_->SetRect(rect);
}

void ProfileListPanel::Load() {
  int wakeup = 0;
  LoadProfileList(configDatabase(), family_, CurrentLanguageId, [this](int number) { return host_.Texts().Text(number); },
                  &profiles_, &wakeup);
  // The worker's copy is refreshed on each load, so pages that load later read the profile of this
  // list.
  host_.Worker().selection().current_profile = profiles_.currentProfile;
  ShowList();
}

// Any notification from the list counts as handled, even a code that needs no action; only a
// foreign id gives 0. When the in-place editor closes, lparam carries the row index.
int ProfileListPanel::OnMessage(unsigned id, unsigned code, LPARAM lparam) {
  if (id != list_id_) return 0;
  if (code == NotifyClicked) OnSelected();
  if (code == NotifyEditHidden && family_ == DeviceFamily::kKeyboard) OnRenamed(static_cast<int>(lparam));
  return 1;
}

void ProfileListPanel::OnSelected() {
  const int index = list_->GetCurSel();
  // Clicking the row already selected ends here: with row 2 selected, another click on row 2
  // neither reaches the database nor sends a task.
  if (index == profiles_.selected) return;
  const int task_code = SelectProfile(configDatabase(), family_, index, &profiles_);
  if (task_code == 0) return;
  // Set before the callback runs, so that whatever the callback starts already finds the new
  // profile.
  host_.Worker().selection().current_profile = profiles_.currentProfile;
  on_switched_(task_code);
}

void ProfileListPanel::StartRename() { list_->ShowEdit(); }

void ProfileListPanel::OnRenamed(int index) {
  if (RenameProfileEntry(configDatabase(), index, list_->GetItemText(index), &profiles_)) return;
  // A refused rename may come with an index outside the list. With three entries, -1 and 3 both
  // leave here, before entries is indexed.
  if (index < 0 || index >= static_cast<int>(profiles_.entries.size())) return;
  Notify(kEmptyNameCaption, kEmptyNameText);
  // The row still shows the refused text, so the name kept in profiles_ is put back.
  list_->ModifyItemString(index, profiles_.entries[index].text.c_str());
  list_->UpdateControl(1, 0);
}

bool ProfileListPanel::Add() {
  if (!AddProfileEntry(configDatabase(), [this](int number) { return host_.Texts().Text(number); }, &profiles_)) {
    return false;
  }
  host_.Worker().selection().current_profile = profiles_.currentProfile;
  ShowList();
  return true;
}

bool ProfileListPanel::Delete() {
  if (!DeleteProfileEntry(configDatabase(), &profiles_)) return false;
  host_.Worker().selection().current_profile = profiles_.currentProfile;
  ShowList();
  return true;
}

// Adds only to the list in memory, as the import has already stored the profile. Show then finds
// the new entry by its number: after three entries, it becomes row 3.
void ProfileListPanel::AddImported(const std::wstring& name, int profile) {
  profiles_.entries.push_back({name, profile});
  Show(profile);
}

// Looks up the row by profile number, since numbers and row indexes can differ. An unknown number
// changes nothing. Neither the database nor the switch callback is involved.
void ProfileListPanel::Show(int profile) {
  for (size_t i = 0; i < profiles_.entries.size(); ++i) {
    if (profiles_.entries[i].profile != profile) continue;
    profiles_.selected = static_cast<int>(i);
    profiles_.currentProfile = profile;
    host_.Worker().selection().current_profile = profile;
    ShowList();
    return;
  }
}

// Rebuilds the rows in the order of entries, which keeps row and entry indexes equal. The
// selection comes last because its row must exist first.
void ProfileListPanel::ShowList() {
  list_->DeleteAllItems();
  for (const ProfileEntry& entry : profiles_.entries) list_->AddString(entry.text.c_str(), entry.profile, 0);
  list_->SetCurSel(profiles_.selected);
}

std::wstring ProfileListPanel::ChooseFile(bool save, const wchar_t* filter) const {
  // The leading :: is needed: without it the name finds this two-argument member and the call does
  // not compile.
  return ::ChooseFile(host_.Window().GetSafeHwnd(), save, filter);
}

bool ProfileListPanel::ImportTaken(ProfileFileError error, bool stored, int unfit_text) const {
  // Zero means there is nothing to report, so no box appears and the caller may go on.
  const int message = ImportMessageText(error, stored, unfit_text);
  if (message == 0) return true;
  Notify(kImportTitleText, message);
  return false;
}

void ProfileListPanel::Notify(int title_text, int message_text) const {
  // ShowMessageBox wants the message before the title, the reverse of this method's own
  // parameters.
  ShowMessageBox(host_.Texts().Text(message_text), host_.Window().GetSafeHwnd(), host_.Texts().Text(title_text),
                 CUIMessageBox::kOneButton);
}
