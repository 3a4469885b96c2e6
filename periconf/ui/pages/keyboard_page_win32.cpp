/*
 * Shows a keyboard's profiles, its key picture and the list of functions a key can get, and turns
 * clicks on them into calls on logic_ and profiles_. The logic answers through the
 * KeyboardKeysView methods at the end, which tick keys, set tips and mark picker items. The
 * current profile and selected key live in the worker's selection, shared with the worker and the
 * lighting page. A change of profile is therefore written there and shown first, and only then is
 * a task posted to send the keys.
 */
#include "periconf/ui/pages/keyboard_page_win32.h"

#include "lumo/controls/button.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/menu_wnd.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/text.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/key_func_control.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/device_family.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/custom_key.h"
#include "periconf/settings/custom_key_action.h"
#include "periconf/settings/custom_key_action_win32.h"
#include "periconf/settings/keyboard_tasks.h"
#include "periconf/settings/profile_exchange.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/custom_key_dlg.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/pages/keyboard_picture_win32.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/pages/profile_list_view_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {

namespace id {
constexpr unsigned kPage = 51;
constexpr unsigned kProfilePanel = 5101;
constexpr unsigned kProfileList = 5102;
constexpr unsigned kAddProfile = 5103;
constexpr unsigned kDeleteProfile = 5104;
constexpr unsigned kImport = 5105;
constexpr unsigned kKeyboard = 5106;
constexpr unsigned kPickerHeading = 5107;
constexpr unsigned kPicker = 5108;
constexpr unsigned kHint = 5109;
constexpr unsigned kRestoreKeys = 5110;
constexpr unsigned kRenameProfile = 5111;
}  // namespace id

namespace text {
constexpr int kImport = 26;
constexpr int kAdd = 28;
constexpr int kRename = 29;
constexpr int kDelete = 30;
constexpr int kRestoreKeys = 152;
constexpr int kPickerHeading = 383;
constexpr int kHint = 384;
constexpr int kImportTitle = 842;
}  // namespace text

// The key menu opens once the right click is handled: the window holds
// the mouse until then, and the menu and dialog would get no clicks.
constexpr UINT kOpenKeyMenuMessage = WM_APP + 52;
// The key menu posts no message: its choice goes straight to the page.
constexpr unsigned kNoMenuMessage = 0;
// Pairs of description and pattern, each ended by a zero. The literal's own terminator supplies
// the second zero that closes the list.
constexpr wchar_t kKeyboardFilter[] = L"Custom Key (*.xml)\0*.xml\0";
constexpr int kHintSize = 12;
const Gdiplus::Color kWhite(0xFFFFFFFF);
const Gdiplus::Color kHintGrey(0xFF9AA3AD);

// The key menu hands the chosen command to the page itself: a choice that
// came as a window message could have been posted by any program.
class KeyMenu : public MenuWnd {
 public:
  // The menu writes through `choice` while it is open, so the integer must outlive it; OnKeyMenu
  // passes a member of the page.
  KeyMenu(MObject* parent, int* choice) : MenuWnd(parent), choice_(choice) {}

  int OnMessage(unsigned id, unsigned code, unsigned, long) override {
    // Other notices count as handled and leave the menu open.
    if (code != NotifyClicked) return 1;
    *choice_ = static_cast<int>(id);
    CloseWindow();
    return 1;
  }

 private:
  int* choice_;
};

}  // namespace

KeyboardPage::KeyboardPage(PageHost& host)
    : host_(host), profiles_(host, DeviceFamily::kKeyboard, id::kProfilePanel, id::kProfileList, [this](int task_code) {
        // The profile's keys are shown before the task that concerns them is posted.
        ShowProfile(CurrentProfile());
        host_.PostTask(task_code, true);
      }) {
  // The logic calls back into the page through this interface, so the page must stay alive and in
  // place as long as logic_ does.
  KeyboardKeysView& view = *this;
  logic_ = std::make_unique<KeyboardKeysLogic>(
      configDatabase(), view,
      TaskPosting{[this](int code) { host_.PostTask(code, true); }, [this] { return host_.Worker().QueueEmpty(); }},
      [this](int number) { return host_.Texts().Text(number); }, CurrentLanguageId);
}

KeyboardPage::~KeyboardPage() = default;

int KeyboardPage::ContainerId() const { return id::kPage; }

void KeyboardPage::Build(MPanel& container) {
  container_ = &container;
  TextBinder& texts = host_.Texts();
  MakeImageButton(container, texts, id::kAddProfile, skin::kAddButton, text::kAdd);
  MakeImageButton(container, texts, id::kDeleteProfile, skin::kDeleteButton, text::kDelete);
  MakeImageButton(container, texts, id::kRenameProfile, skin::kRenameButton, text::kRename);
  MakeImageButton(container, texts, id::kImport, skin::kImportButton, text::kImport);
  profiles_.Build(container);
  keyboard_ = MakeKeyboardPicture(container, texts, id::kKeyboard, KeyboardCtrl::kSelect);
  keyboard_->EnableKBTips(true);
  auto* heading = Make<MText>(container, id::kPickerHeading, CRect(), L"", lumo::Layer::kArea);
  heading->SetTextColor(kWhite);
  texts.Title(heading, text::kPickerHeading);
  picker_ = new KeyFuncControl(host_.Window().GetObjectFace(), id::kPicker, CRect(), 1);
  container.AddControl(picker_);
  picker_->SetLabelledBy(heading);
  auto* hint = Make<MText>(container, id::kHint, CRect(), L"", lumo::Layer::kArea);
  hint->SetTextColor(kHintGrey);
  hint->SetFontWidth(kHintSize);
  texts.Title(hint, text::kHint);
  auto* restore = Make<MButton>(container, id::kRestoreKeys);
  restore->SetImage(skin::kApplyButton, 4);
  texts.Title(restore, text::kRestoreKeys);
  // The picker's function names and the tips' macro names follow the language.
  texts.Custom([this] {
    // Set before the device check, so the logic knows the new language even while a mouse is
    // selected; the redraw is then left to Load.
    logic_->SetLanguage(CurrentLanguageId);
    if (!device_family::IsKeyboard(host_.Worker().link().state().device_type)) return;
    ShowLayout();
    logic_->ShowKeyboardKeys(CurrentProfile());
  });
}

void KeyboardPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](unsigned control_id, CRect rect) {
    if (MControl* c = container_->GetControl(control_id)) c->SetRect(rect);
  };
  place(id::kAddProfile, CRect(90, 65, 110, 85));
  place(id::kDeleteProfile, CRect(140, 65, 160, 85));
  place(id::kRenameProfile, CRect(190, 65, 210, 85));
  place(id::kImport, CRect(240, 65, 260, 85));
  profiles_.Place(CRect(60, 90, 250, h - 1));
  place(id::kKeyboard, CRect(262, 62, w - 8, 410));
  place(id::kPickerHeading, CRect(280, 418, 560, 444));
  place(id::kPicker, CRect(280, 448, w - 20, h - 58));
  place(id::kHint, CRect(280, h - 46, w - 200, h - 20));
  place(id::kRestoreKeys, CRect(w - 180, h - 48, w - 20, h - 18));
}

// Window thread, after each device selection, profile switch or reset. A
// mouse's pages leave this page alone: its profiles are the mouse's.
void KeyboardPage::Load() {
  if (!device_family::IsKeyboard(host_.Worker().link().state().device_type)) return;
  ShowLayout();
  profiles_.Load();
  // Comes after profiles_.Load, which settles the current profile; read earlier, it could name a
  // profile of the device selected before.
  logic_->ShowKeyboardKeys(CurrentProfile());
}

// Rebuilds the key picture and the picker from the device's layout. It does nothing until there is
// a layout and Build has made both controls.
void KeyboardPage::ShowLayout() {
  const auto layout = host_.Worker().Layout();
  if (!layout || !keyboard_ || !picker_) return;
  ShowKeyboardPicture(*keyboard_, *layout);
  // The function also runs on a language change, and without clearing, the items would be added a
  // second time.
  picker_->ClearItems();
  for (const KeyFunctionItem& item : layout->key_functions) {
    // A non-zero name is a text number and follows the language; with 0 the layout's own caption
    // is shown. The three values go along because CheckPickerItem finds an item by them.
    const std::wstring shown = item.name ? host_.Texts().Text(item.name) : item.caption;
    picker_->AddItem(shown.c_str(), item.value, item.value2, item.value3);
  }
  Redraw();
}

// The page shows `profile`'s keys; the keyboard gets them through task 6.
void KeyboardPage::ShowProfile(int profile) {
  // Written before the keys are shown, so that whatever reads the selection meanwhile, the
  // lighting page included, already gets this profile.
  host_.Worker().selection().current_profile = profile;
  logic_->ShowKeyboardKeys(profile);
}

// Offers the message to the profile list first, then to the key picture and the picker, which use
// several notice codes. Past that point only plain clicks count, so the buttons need no check of
// their own. Returns 0 for what nobody here handled.
int KeyboardPage::OnMessage(unsigned control_id, unsigned code, WPARAM wparam, LPARAM lparam) {
  if (profiles_.OnMessage(control_id, code, lparam)) return 1;
  switch (control_id) {
    case id::kKeyboard:
      if (code == NotifyClicked) OnKeyClicked(static_cast<unsigned long>(lparam));
      // The key travels in lparam and comes back in OnWindowMessage, where open_menu_ checks
      // wparam before the menu opens.
      if (code == NotifyRightClicked) open_menu_.Post(host_.Window().GetSafeHwnd(), kOpenKeyMenuMessage, lparam);
      return 1;
    case id::kPicker:
      // A negative wparam means no item was hit. The logic is given only the profile and can ask
      // for the picked item through CurrentPickerItem.
      if (code == NotifyPressed && static_cast<int>(wparam) >= 0) logic_->PickKeyFunction(CurrentProfile());
      return 1;
    default:
      break;
  }
  if (code != NotifyClicked) return 0;
  switch (control_id) {
    case id::kAddProfile:
      OnAddProfile();
      return 1;
    case id::kDeleteProfile:
      OnDeleteProfile();
      return 1;
    case id::kRenameProfile:
      profiles_.StartRename();
      return 1;
    case id::kImport:
      OnImport();
      return 1;
    case id::kRestoreKeys:
      logic_->RestoreProfileKeys(CurrentProfile());
      return 1;
    default:
      return 0;
  }
}

void KeyboardPage::OnKeyClicked(unsigned long key) {
  logic_->SelectKey(CurrentProfile(), static_cast<int>(key));
  // Stores the logic's answer rather than the clicked key, so the worker and the logic agree on
  // the selection.
  host_.Worker().selection().selected_key = logic_->selected_key();
}

// Opens the menu for a right-clicked key and runs the chosen command after the menu has closed. It
// is called from the posted message, not from the click itself.
void KeyboardPage::OnKeyMenu(unsigned long key) {
  const std::vector<KeyMenuEntry> entries = logic_->KeyMenu(CurrentProfile(), static_cast<int>(key));
  // Taken over before the test for an empty menu, because asking for the entries can move the
  // selection even when there is nothing to show.
  host_.Worker().selection().selected_key = logic_->selected_key();
  if (entries.empty()) return;
  const HWND window = host_.Window().GetSafeHwnd();
  POINT at{};
  GetCursorPos(&at);
  // Zero means nothing chosen. Without this reset, a menu closed without a choice would run the
  // previous command again.
  menu_choice_ = 0;
  auto* menu = new KeyMenu(host_.Window().GetObjectFace(), &menu_choice_);  // deletes itself with its window
  if (!menu->Create(window, CPoint(at.x, at.y), kNoMenuMessage)) {
    // Without a window the menu cannot delete itself, so it is deleted here.
    delete menu;
    return;
  }
  for (const KeyMenuEntry& entry : entries) {
    menu->AddMenu(host_.Texts().Text(entry.text), static_cast<unsigned>(entry.command), L"", 0, 0);
  }
  // Returns once the menu is closed. The menu object may be gone by then, which is why the choice
  // is read from the page's member and not from the menu.
  menu->ShowModal(SW_SHOWNORMAL);
  if (menu_choice_) logic_->RunKeyCommand(CurrentProfile(), menu_choice_);
}

void KeyboardPage::OnAddProfile() {
  // When no profile was added, the keys on screen stay and nothing is sent.
  if (!profiles_.Add()) return;
  ShowProfile(CurrentProfile());
  SendKeys();
}

void KeyboardPage::OnDeleteProfile() {
  if (!profiles_.Delete()) return;
  // The profile is read again after the deletion, since the deleted one may have been current.
  ShowProfile(CurrentProfile());
  SendKeys();
}

// Imports a profile from a file in steps: choose the file, read it into the database, report
// problems, add it to the list, show it and send its keys. An empty path means no file was chosen
// and ends the import before the database is touched.
void KeyboardPage::OnImport() {
  const std::wstring path = profiles_.ChooseFile(false, kKeyboardFilter);
  if (path.empty()) return;
  const KeyboardProfileImport result = ImportKeyboardProfileFile(
      configDatabase(), path, FreeProfileName(profiles_.profiles(), host_.Texts().Text(kProfileWordText)));
  // Gets the error and whether a profile was created (a number above 0); on false the import stops
  // before the list and the current profile change.
  if (!profiles_.ImportTaken(result.error, result.profile > 0, kUnfitKeyboardFileText)) return;
  host_.AnnounceMacrosAdded(result.added_macros);
  profiles_.AddImported(result.name, result.profile);
  ShowProfile(result.profile);
  if (result.keys_not_sent > 0) {
    std::wstring message = host_.Texts().Text(kKeysNotSentText);
    const size_t at = message.find(L"%d");
    // Puts the count in place of the two characters %d, so 3 keys give "3" there. It is a plain
    // replacement and not a format call, so a translation without %d is shown unchanged.
    if (at != std::wstring::npos) message.replace(at, 2, std::to_wstring(result.keys_not_sent));
    ShowMessageBox(message, host_.Window().GetSafeHwnd(), host_.Texts().Text(text::kImportTitle),
                   CUIMessageBox::kOneButton);
  }
  // Posted after the message box has returned, so the keys go out once the user has read the
  // notice.
  SendKeys();
}

// Adding, deleting and importing call this after ShowProfile, when the selection already names the
// profile to send.
void KeyboardPage::SendKeys() { host_.PostTask(task::kKeyboardKeys, true); }

// Returns true when the message belongs to this page, even if nothing was done with it, and false
// to let others look at it.
bool KeyboardPage::OnWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kOpenKeyMenuMessage) {
    // A message that open_menu_ does not accept opens no menu but still counts as handled.
    if (open_menu_.Accept(wparam)) OnKeyMenu(static_cast<unsigned long>(lparam));
    return true;
  }
  // From other processes by design: its number names a row, it is never
  // read as an address.
  if (message != kCustomKeyActionMessage) return false;
  // With a mouse selected the current profile is not a keyboard's, so the action is dropped.
  if (!device_family::IsKeyboard(host_.Worker().link().state().device_type)) return true;
  RunCustomKeyAction(DecideCustomKeyAction(configDatabase(), static_cast<long long>(lparam), CurrentProfile()),
                     [this](int profile) {
                       // The page shows the profile; the active mark and the keyboard stay.
                       profiles_.Show(profile);
                       // Redraws the keys only if the profile is the current one after Show. If
                       // the action names profile 3 while profile 1 is still current, the keys of
                       // profile 1 stay on the screen.
                       if (CurrentProfile() == profile) ShowProfile(profile);
                     });
  return true;
}

// ---- KeyboardKeysView --------------------------------------------------------------

void KeyboardPage::CheckKey(int key_code, bool checked) {
  // Like the other view methods, it does nothing while its control is null, so the logic need not
  // know whether the page is built.
  if (keyboard_) keyboard_->SetKeyCheck(static_cast<unsigned long>(key_code), checked ? 1 : 0);
}

void KeyboardPage::UncheckAllKeys() {
  if (keyboard_) keyboard_->ResetAllItemCheck(0);
}

void KeyboardPage::SetKeyTip(int key_code, const std::wstring& label, const std::wstring& text) {
  if (keyboard_) keyboard_->SetTipKey(static_cast<unsigned long>(key_code), label.c_str(), text.c_str());
}

void KeyboardPage::ClearAllTips() {
  if (keyboard_) keyboard_->ResetTipKey();
}

void KeyboardPage::ClearKeySelection() {
  // The index -1 selects no key.
  if (keyboard_) keyboard_->SetSelectItem(-1);
}

void KeyboardPage::Redraw() {
  if (keyboard_) keyboard_->UpdateControl();
  if (picker_) picker_->UpdateControl();
}

void KeyboardPage::ClearPickerChecks() {
  // Uses the same call as CheckPickerItem with three zeros, which match no function and so leave
  // no item marked.
  if (picker_) picker_->SetItemCheckByItemData(0, 0, 0);
}

void KeyboardPage::CheckPickerItem(int value, int value2, int value3) {
  if (picker_) picker_->SetItemCheckByItemData(value, value2, value3);
}

// Fills `item` from the picker's current entry and returns false if there is none. Without a
// picker the call is cut short and `item` stays untouched; the first value the control returns is
// not needed.
bool KeyboardPage::CurrentPickerItem(PickedFunction* item) {
  int unused = 0;
  return picker_ && picker_->GetCurItemData(unused, item->value, item->value2, item->value3, item->text);
}

void KeyboardPage::SelectFirstPickerItem() {
  if (picker_) picker_->SetSelectItem(0);
}

void KeyboardPage::ShowMessage(int title_text, int message_text) { profiles_.Notify(title_text, message_text); }

bool KeyboardPage::Confirm(int title_text, int message_text) {
  // Only the result 2 counts as a refusal; any other result is taken as consent.
  return ShowMessageBox(host_.Texts().Text(message_text), host_.Window().GetSafeHwnd(),
                        host_.Texts().Text(title_text), CUIMessageBox::kTwoButtons) != 2;
}

// The dialog takes ownership of the choice object. Its text callback refers to this page, which
// must therefore outlive the dialog; the dialog's result goes back to the logic unchanged.
bool KeyboardPage::RunCustomKeyDialog(int key_code, int profile, int mode) {
  return ShowCustomKeyDialog(host_.Window().GetSafeHwnd(),
                             std::make_unique<CustomKeyChoice>(
                                 configDatabase(), key_code, profile, mode,
                                 [this](int number) { return host_.Texts().Text(number); }, CurrentLanguageId));
}
