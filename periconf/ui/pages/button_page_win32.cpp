#include "periconf/ui/pages/button_page_win32.h"

#include "lumo/controls/area.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/panel.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "lumo/device_controls/dlist_box.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/device_family.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/macro_recorder.h"
#include "periconf/settings/profile_exchange.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/file_dialog_win32.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/key_name_win32.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/pages/profile_list_view_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {

namespace id {
constexpr unsigned kPage = 501;
constexpr unsigned kAddProfile = 506;
constexpr unsigned kDeleteProfile = 507;
constexpr unsigned kRenameProfile = 508;
constexpr unsigned kImport = 509;
constexpr unsigned kExport = 510;
constexpr unsigned kProfilePanel = 511;
constexpr unsigned kProfileList = 512;
constexpr unsigned kFunctionPanel = 514;
constexpr unsigned kButtonsHeading = 515;
constexpr unsigned kButtonList = 516;
constexpr unsigned kMousePicture = 517;
constexpr unsigned kChoiceHeading = 518;
constexpr unsigned kTypeBox = 519;
constexpr unsigned kValueBox = 520;
constexpr unsigned kKeyBox = 521;
constexpr unsigned kApply = 522;
}  // namespace id

namespace text {
constexpr int kApply = 22;
constexpr int kImport = 26;
constexpr int kExport = 27;
constexpr int kAdd = 28;
constexpr int kRename = 29;
constexpr int kDelete = 30;
constexpr int kButtonsHeading = 830;
constexpr int kChoiceHeading = 831;
constexpr int kImportTitle = 842;
constexpr int kUnreadableFile = 843;
constexpr int kUnfitFile = 844;
constexpr int kExportTitle = 845;
constexpr int kNotWritten = 846;
constexpr int kNotStored = 847;
}  // namespace text

constexpr int kCalloutFontSize = 11;
constexpr int kButtonListFontSize = 13;
constexpr wchar_t kProfileFilter[] = L"Profile (*.xml)\0*.xml\0";

MControlFont* Font(MControl* control) { return dynamic_cast<MControlFont*>(control); }

}  // namespace

ButtonPage::ButtonPage(PageHost& host)
    : host_(host), sink_([this](UINT message, WPARAM, LPARAM lparam, LRESULT* result) {
        if (message != kKeyCaptureMessage) return false;
        *result = OnHookedKey(lparam);
        return true;
      }) {
  logic_ = std::make_unique<ButtonPageLogic>(
      configDatabase(),
      TaskPosting{[this](int code) { host_.PostTask(code, true); }, [this] { return host_.Worker().QueueEmpty(); }},
      [this](int number) { return host_.Texts().Text(number); }, CurrentLanguageId);
}

ButtonPage::~ButtonPage() { monitor_.reset(); }

int ButtonPage::ContainerId() const { return id::kPage; }

void ButtonPage::Build(MPanel& container) {
  container_ = &container;
  TextBinder& texts = host_.Texts();
  // Mice keep the three default profiles: these are never placed.
  MakeImageButton(container, texts, id::kAddProfile, skin::kAddButton, text::kAdd);
  MakeImageButton(container, texts, id::kDeleteProfile, skin::kDeleteButton, text::kDelete);
  MakeImageButton(container, texts, id::kRenameProfile, skin::kRenameButton, text::kRename);
  MakeImageButton(container, texts, id::kImport, skin::kImportButton, text::kImport);
  MakeImageButton(container, texts, id::kExport, skin::kExportButton, text::kExport);

  auto heading = [&](unsigned control_id, int number) {
    MControlFont* label = Font(container.CreateArea(L"MText", control_id, CRect(), L"", 1, 1));
    label->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    texts.Title(label, number);
  };
  MakeProfileList(container, id::kProfilePanel, id::kProfileList);
  MControlFont* picture = Font(container.CreateControl(L"MouseCtrl", id::kMousePicture, CRect(), L"", 1, 1));
  picture->SetImage(skin::kKeyLabel, 2);
  // Labels are 66 pixels wide: the longest function names need a small face.
  picture->SetFontWidth(kCalloutFontSize);
  MakeShadedPanel(container, id::kFunctionPanel);
  heading(id::kButtonsHeading, text::kButtonsHeading);
  MControlFont* buttons = Font(container.CreateControl(L"MouseKeyCtrl", id::kButtonList, CRect(), L"", 1, 1));
  buttons->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  buttons->SetFontWidth(kButtonListFontSize);
  heading(id::kChoiceHeading, text::kChoiceHeading);
  if (auto* types = dynamic_cast<MComboBox*>(container.CreateControl(L"MComboBox", id::kTypeBox, CRect(), L"", 1, 1))) {
    types->SetImage(skin::kComboBox, 4);
    types->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    for (const FunctionChoice& type : MouseFunctionTypes()) types->AddItem(texts.Text(type.label_text).c_str(), type.value);
    types->SetCurSel(0);
    texts.Custom([this, types] {
      const auto& choices = MouseFunctionTypes();
      for (size_t i = 0; i < choices.size(); ++i) {
        types->SetItemText(static_cast<int>(i), host_.Texts().Text(choices[i].label_text).c_str());
      }
      // Names, labels and profile names in the new language: the left-click
      // rule compares labels, so none may stay in the old one.
      logic_->SetLanguage(CurrentLanguageId);
      if (device_family::IsMouse(host_.Worker().link().state().device_type)) Load();
    });
  }
  if (auto* values = Font(container.CreateControl(L"MComboBox", id::kValueBox, CRect(), L"", 1, 1))) {
    values->SetImage(skin::kComboBox, 4);
    values->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  }
  if (auto* key = dynamic_cast<MEdit*>(container.CreateControl(L"MEdit", id::kKeyBox, CRect(), L"", 0, 1))) {
    key->EnableCharMessage(0);
    key->SetEditBKColor(0x050505);
    key->SetAlignment(1);
    key->SetImage(skin::kEditBox, 4);
    key->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  }
  MControl* apply = container.CreateControl(L"MButton", id::kApply, CRect(), L"", 1, 1);
  Font(apply)->SetImage(skin::kApplyButton, 4);
  texts.Title(apply, text::kApply);
}

void ButtonPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](unsigned control_id, CRect rect) {
    if (MControl* c = container_->GetControl(control_id)) c->SetRect(rect);
  };
  place(id::kImport, CRect(90, 65, 110, 85));
  place(id::kExport, CRect(140, 65, 160, 85));
  place(id::kProfilePanel, CRect(60, 90, 330, h - 1));
  place(id::kProfileList, CRect(60, 90, 330, h - 1));
  place(id::kMousePicture, CRect(550, 60, 1050, 420));
  place(id::kFunctionPanel, CRect(350, h - 290, w - 1, h - 1));
  place(id::kButtonsHeading, CRect(400, h - 290, 580, h - 260));
  place(id::kButtonList, CRect(400, h - 260, 660, h - 10));
  place(id::kChoiceHeading, CRect(700, h - 250, 880, h - 220));
  place(id::kTypeBox, CRect(700, h - 220, 960, h - 190));
  place(id::kValueBox, CRect(700, h - 170, 960, h - 140));
  place(id::kKeyBox, CRect(700, h - 170, 960, h - 140));
  place(id::kApply, CRect(860, h - 65, 960, h - 35));
}

// Window thread, after each device selection, profile switch or reset.
void ButtonPage::Load() {
  const auto layout = host_.Worker().Layout();
  keys_ = layout && layout->keys ? *layout->keys : std::vector<LayoutKey>();
  logic_->SetLayoutKeys(keys_);
  auto* list = dynamic_cast<MouseKeyCtrl*>(container_->GetControl(id::kButtonList));
  auto* picture = dynamic_cast<MouseCtrl*>(container_->GetControl(id::kMousePicture));
  if (list && picture) {
    list->DeleteAllItems();
    picture->DeleteAllItems();
    for (const LayoutKey& key : keys_) {
      const std::wstring name = host_.Texts().Text(key.name_id);
      list->AddItem(name.c_str(), L"", key.key_value);
      picture->AddItem(L"", key.key_value, key.direction, CPoint(key.x1, key.y), CPoint(key.x2, key.y));
    }
  }
  int wakeup = 0;
  LoadProfileList(configDatabase(), DeviceFamily::kMouse, CurrentLanguageId,
                  [this](int number) { return host_.Texts().Text(number); }, &profiles_, &wakeup);
  host_.Worker().selection().current_profile = profiles_.currentProfile;
  ShowProfiles();
  logic_->ShowProfileButtons(CurrentProfile());
  ShowButtons();
}

int ButtonPage::CurrentProfile() const { return profiles_.currentProfile; }

void ButtonPage::ShowProfiles() {
  ShowProfileList(dynamic_cast<DListBox*>(container_->GetControl(id::kProfileList)), profiles_);
}

void ButtonPage::ShowButtons() {
  const ButtonPageView& view = logic_->view();
  auto* list = dynamic_cast<MouseKeyCtrl*>(container_->GetControl(id::kButtonList));
  auto* picture = dynamic_cast<MouseCtrl*>(container_->GetControl(id::kMousePicture));
  if (!list || !picture) return;
  for (size_t i = 0; i < view.buttons.size(); ++i) {
    list->SetItemKeyDesc(view.buttons[i].key_code, view.buttons[i].label.c_str());
    picture->SetItemText(static_cast<int>(i), view.buttons[i].label.c_str());
  }
  list->SetSelectItem(view.selected_button);
  picture->SetSelectItem(view.selected_button);
  host_.Worker().selection().selected_key = logic_->selected_key_code();
  ShowChoice();
}

void ButtonPage::ShowChoice() {
  const ButtonPageView& view = logic_->view();
  if (auto* types = dynamic_cast<MComboBox*>(container_->GetControl(id::kTypeBox))) types->SelectData(view.type);
  if (auto* values = dynamic_cast<MComboBox*>(container_->GetControl(id::kValueBox))) {
    values->DelAllItems();
    for (const ChoiceItem& item : view.values) values->AddItem(item.text.c_str(), item.data);
    values->SetCurSel(view.selected_value);
    values->SetVisible(view.key_box ? 0 : 1);
  }
  if (auto* key = Font(container_->GetControl(id::kKeyBox))) {
    key->SetTitle(view.key_text.c_str());
    key->SetVisible(view.key_box ? 1 : 0);
  }
}

int ButtonPage::OnMessage(unsigned control_id, unsigned code, WPARAM wparam, LPARAM) {
  switch (control_id) {
    case id::kProfileList:
      if (code == NotifyClicked) OnProfileSelected();
      return 1;
    case id::kButtonList:
    case id::kMousePicture:
      if (code == NotifyPressed) OnButtonPicked(control_id, static_cast<int>(wparam));
      return 1;
    case id::kKeyBox:
      OnKeyBox(code);
      return 1;
    default:
      break;
  }
  if (code != NotifyClicked) return 0;
  switch (control_id) {
    case id::kTypeBox:
      if (auto* types = dynamic_cast<MComboBox*>(container_->GetControl(id::kTypeBox))) {
        logic_->SelectType(static_cast<int>(types->GetCurData()));
        ShowChoice();
      }
      return 1;
    case id::kValueBox:
      if (auto* values = dynamic_cast<MComboBox*>(container_->GetControl(id::kValueBox))) {
        logic_->SelectValue(values->GetCurSel());
      }
      return 1;
    case id::kApply:
      OnApply();
      return 1;
    case id::kImport:
      ImportProfile();
      return 1;
    case id::kExport:
      ExportProfile();
      return 1;
    default:
      return 0;
  }
}

void ButtonPage::OnProfileSelected() {
  auto* list = dynamic_cast<DListBox*>(container_->GetControl(id::kProfileList));
  if (!list) return;
  const int index = list->GetCurSel();
  if (index == profiles_.selected) return;
  const int task_code = SelectProfile(configDatabase(), DeviceFamily::kMouse, index, &profiles_);
  if (task_code == 0) return;
  host_.Worker().selection().current_profile = profiles_.currentProfile;
  logic_->ShowProfileButtons(CurrentProfile());
  ShowButtons();
  host_.PostTask(task_code, true);
}

void ButtonPage::OnButtonPicked(unsigned, int index) {
  logic_->SelectButton(CurrentProfile(), index);
  ShowButtons();
}

void ButtonPage::OnApply() {
  if (logic_->ApplyAssignment(CurrentProfile()) == ApplyOutcome::kRefused) {
    Notify(kRefusedTitleText, kRefusedMessageText);
  }
  ShowButtons();
}

// The hook is held only while the key box has the focus.
void ButtonPage::OnKeyBox(unsigned code) {
  if (code == NotifyEditShown) {
    logic_->StartKeyCapture();
    if (auto* key = Font(container_->GetControl(id::kKeyBox))) key->SetTitle(L"");
    monitor_.reset();
    monitor_ = std::make_unique<KeyMonitor>();
    monitor_->Install(sink_.handle());
  } else if (code == NotifyEditHidden) {
    monitor_.reset();
  }
}

LRESULT ButtonPage::OnHookedKey(LPARAM delivery) {
  HookedKey hooked;
  if (!monitor_ || !monitor_->TakeKey(delivery, &hooked)) return 0;
  DecodedKey key;
  // Not a key: it is kept from the others all the same, as while recording.
  if (!DecodeHookedKey(hooked.message, hooked.vk, hooked.scan, hooked.flags, &key)) return 1;
  const std::wstring name = KeyName(key.vk);
  logic_->CaptureKey(key.vk, name);
  if (auto* box = Font(container_->GetControl(id::kKeyBox))) box->SetTitle(name.c_str());
  return 1;
}

void ButtonPage::ImportProfile() {
  const std::wstring path = ChooseFile(host_.Window().GetSafeHwnd(), false, kProfileFilter);
  if (path.empty()) return;
  const ProfileImport result = ImportProfileFile(configDatabase(), path, CurrentProfile());
  switch (result.error) {
    case ProfileFileError::kNone:
      break;
    case ProfileFileError::kTooMany:
    case ProfileFileError::kOutOfRange:
      Notify(text::kImportTitle, text::kUnfitFile);
      return;
    case ProfileFileError::kTooManyEvents:
      Notify(text::kImportTitle, kTooManyEventsText);
      return;
    default:
      Notify(text::kImportTitle, text::kUnreadableFile);
      return;
  }
  if (!result.stored) {
    Notify(text::kImportTitle, text::kNotStored);
    return;
  }
  host_.AnnounceMacrosAdded(result.added_macros);
  logic_->ShowProfileButtons(CurrentProfile());
  ShowButtons();
  host_.PostTask(task::kSendAllButtons, true);
}

void ButtonPage::ExportProfile() {
  if (profiles_.selected < 0 || profiles_.selected >= static_cast<int>(profiles_.entries.size())) return;
  const std::wstring path = ChooseFile(host_.Window().GetSafeHwnd(), true, kProfileFilter);
  if (path.empty()) return;
  const ProfileEntry& entry = profiles_.entries[profiles_.selected];
  if (!WriteProfileFile(path, ProfileForExport(configDatabase(), entry.profile, entry.text))) {
    Notify(text::kExportTitle, text::kNotWritten);
  }
}

void ButtonPage::Notify(int title_text, int message_text) {
  ShowMessageBox(host_.Texts().Text(message_text), host_.Window().GetSafeHwnd(), host_.Texts().Text(title_text),
                 CUIMessageBox::kOneButton);
}
