/*
 * Carries the mouse page's data in a loop: Load takes the key layout from the device worker, hands
 * it to logic_ and fills the button list and picture from it; ShowButtons and ShowChoice then copy
 * the logic's view into the controls. User input arrives in OnMessage, goes to logic_ or the
 * profile panel, and is followed by a redraw where the view may have changed. The profile number
 * comes from the panel, and tasks are posted through host_. Build must run before Size, Load or
 * OnMessage, since they use the control pointers it sets.
 */
#include "periconf/ui/pages/button_page_win32.h"

#include "lumo/controls/combo_box.h"
#include "lumo/controls/button.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/text.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/device_family.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/macro_recorder.h"
#include "periconf/settings/profile_exchange.h"
#include "periconf/storage/config_database.h"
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
constexpr int kExportTitle = 845;
constexpr int kNotWritten = 846;
constexpr int kValueBoxName = 960;
constexpr int kKeyBoxName = 961;
constexpr int kMousePictureName = 962;
}  // namespace text

constexpr int kCalloutFontSize = 11;
constexpr int kButtonListFontSize = 13;
// Name and pattern are separated by a null; the literal's own terminator adds the second closing
// null that ends a file dialog's filter list.
constexpr wchar_t kProfileFilter[] = L"Profile (*.xml)\0*.xml\0";

}  // namespace

// Both callbacks use this page, and the profile one needs logic_, which is still null while the
// members are being built and is filled in the body. Neither may therefore fire during
// construction. On destruction capture_ and profiles_ go before logic_, because they are declared
// after it.
ButtonPage::ButtonPage(PageHost& host)
    : host_(host),
      profiles_(host, DeviceFamily::kMouse, id::kProfilePanel, id::kProfileList,
                [this](int task_code) {
                  // The profile is read back from the panel, so this counts on the panel having
                  // moved its selection before it calls. The redraw also stores the selected key
                  // for the worker, ahead of the task.
                  logic_->ShowProfileButtons(CurrentProfile());
                  ShowButtons();
                  host_.PostTask(task_code, true);
                }),
      capture_([this](const HookedKey& key) { return OnHookedKey(key); }) {
  logic_ = std::make_unique<ButtonPageLogic>(
      configDatabase(),
      TaskPosting{[this](int code) { host_.PostTask(code, true); }, [this] { return host_.Worker().QueueEmpty(); }},
      [this](int number) { return host_.Texts().Text(number); }, CurrentLanguageId);
}

ButtonPage::~ButtonPage() = default;

int ButtonPage::ContainerId() const { return id::kPage; }

void ButtonPage::Build(MPanel& container) {
  container_ = &container;
  TextBinder& texts = host_.Texts();
  // Mice keep the three default profiles: these are never placed, and
  // hidden so that neither Tab nor a screen reader lands on them.
  MakeImageButton(container, texts, id::kAddProfile, skin::kAddButton, text::kAdd)->SetVisible(0);
  MakeImageButton(container, texts, id::kDeleteProfile, skin::kDeleteButton, text::kDelete)->SetVisible(0);
  MakeImageButton(container, texts, id::kRenameProfile, skin::kRenameButton, text::kRename)->SetVisible(0);
  MakeImageButton(container, texts, id::kImport, skin::kImportButton, text::kImport);
  MakeImageButton(container, texts, id::kExport, skin::kExportButton, text::kExport);

  // Returns the label so that the list or box below it can take it as its accessible name through
  // SetLabelledBy.
  auto heading = [&](unsigned control_id, int number) {
    auto* label = Make<MText>(container, control_id, CRect(), L"", lumo::Layer::kArea);
    label->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    texts.Title(label, number);
    return label;
  };
  profiles_.Build(container);
  picture_ = Make<MouseCtrl>(container, id::kMousePicture);
  picture_->SetImage(skin::kKeyLabel, 2);
  // Labels are 66 pixels wide: the longest function names need a small face.
  picture_->SetFontWidth(kCalloutFontSize);
  texts.Tooltip(picture_, text::kMousePictureName);
  MakeShadedPanel(container, id::kFunctionPanel);
  MText* buttons_heading = heading(id::kButtonsHeading, text::kButtonsHeading);
  buttons_ = Make<MouseKeyCtrl>(container, id::kButtonList);
  buttons_->SetLabelledBy(buttons_heading);
  buttons_->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  buttons_->SetFontWidth(kButtonListFontSize);
  MText* choice_heading = heading(id::kChoiceHeading, text::kChoiceHeading);
  types_ = Make<MComboBox>(container, id::kTypeBox);
  types_->SetLabelledBy(choice_heading);
  types_->SetImage(skin::kComboBox, 4);
  types_->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  // Row i holds choice i, which the language callback below relies on when it rewrites the texts
  // by index. Selection goes by the value stored with the row instead, so it doesn't depend on the
  // order.
  for (const FunctionChoice& type : MouseFunctionTypes()) types_->AddItem(texts.Text(type.label_text).c_str(), type.value);
  types_->SetCurSel(0);
  texts.Custom([this] {
    const auto& choices = MouseFunctionTypes();
    for (size_t i = 0; i < choices.size(); ++i) {
      types_->SetItemText(static_cast<int>(i), host_.Texts().Text(choices[i].label_text).c_str());
    }
    // Names, labels and profile names in the new language: the left-click
    // rule compares labels, so none may stay in the old one.
    logic_->SetLanguage(CurrentLanguageId);
    // Load takes whatever layout the worker holds, so with another kind of device selected the
    // reload is left out.
    if (device_family::IsMouse(host_.Worker().link().state().device_type)) Load();
  });
  values_ = Make<MComboBox>(container, id::kValueBox);
  values_->SetImage(skin::kComboBox, 4);
  values_->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  texts.Tooltip(values_, text::kValueBoxName);
  key_ = Make<MEdit>(container, id::kKeyBox);
  // Starts hidden because it shares its place with the value box; ShowChoice decides which of the
  // two is seen.
  key_->SetVisible(0);
  key_->EnableCharMessage(0);
  key_->SetEditBKColor(0x050505);
  key_->SetAlignment(1);
  key_->SetImage(skin::kEditBox, 4);
  key_->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  texts.Tooltip(key_, text::kKeyBoxName);
  auto* apply = Make<MButton>(container, id::kApply);
  apply->SetImage(skin::kApplyButton, 4);
  texts.Title(apply, text::kApply);
}

// The upper controls keep fixed positions while the function panel hangs from the bottom edge. The
// picture ends at 420 and the panel starts at h - 290, so the two stay apart from a height of 710
// upwards.
void ButtonPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](unsigned control_id, CRect rect) {
    // An id without a control is passed over.
    if (MControl* c = container_->GetControl(control_id)) c->SetRect(rect);
  };
  place(id::kImport, CRect(90, 65, 110, 85));
  place(id::kExport, CRect(140, 65, 160, 85));
  profiles_.Place(CRect(60, 90, 330, h - 1));
  place(id::kMousePicture, CRect(550, 60, 1050, 420));
  place(id::kFunctionPanel, CRect(350, h - 290, w - 1, h - 1));
  place(id::kButtonsHeading, CRect(400, h - 290, 580, h - 260));
  place(id::kButtonList, CRect(400, h - 260, 660, h - 10));
  place(id::kChoiceHeading, CRect(700, h - 250, 880, h - 220));
  place(id::kTypeBox, CRect(700, h - 220, 960, h - 190));
  place(id::kValueBox, CRect(700, h - 170, 960, h - 140));
  // Same rectangle as the value box: at most one of them is visible after ShowChoice.
  place(id::kKeyBox, CRect(700, h - 170, 960, h - 140));
  place(id::kApply, CRect(860, h - 65, 960, h - 35));
}

// Window thread, after each device selection, profile switch or reset.
void ButtonPage::Load() {
  const auto layout = host_.Worker().Layout();
  // With no layout, or a layout without keys, the list becomes empty and the code below clears
  // both controls instead of leaving the last device's buttons on show.
  keys_ = layout && layout->keys ? *layout->keys : std::vector<LayoutKey>();
  // The logic needs the new keys before ShowProfileButtons builds a view from them.
  logic_->SetLayoutKeys(keys_);
  buttons_->DeleteAllItems();
  picture_->DeleteAllItems();
  // One loop fills both controls, so position i means keys_[i] in the list and in the picture
  // alike. ShowButtons and OnButtonPicked depend on this.
  for (const LayoutKey& key : keys_) {
    const std::wstring name = host_.Texts().Text(key.name_id);
    buttons_->AddItem(name.c_str(), L"", key.key_value);
    // Both ends of the callout use key.y, which makes its line horizontal.
    picture_->AddItem(L"", key.key_value, key.direction, CPoint(key.x1, key.y), CPoint(key.x2, key.y));
  }
  // Must come before CurrentProfile(), which reads the selection from this panel.
  profiles_.Load();
  logic_->ShowProfileButtons(CurrentProfile());
  ShowButtons();
}

int ButtonPage::CurrentProfile() const { return profiles_.current(); }

// Copies labels and selection from the view into both controls. The list finds its row by key code
// but the picture goes by position, so view.buttons has to keep the order in which Load added the
// keys.
void ButtonPage::ShowButtons() {
  const ButtonPageView& view = logic_->view();
  for (size_t i = 0; i < view.buttons.size(); ++i) {
    buttons_->SetItemKeyDesc(view.buttons[i].key_code, view.buttons[i].label.c_str());
    picture_->SetItemText(static_cast<int>(i), view.buttons[i].label.c_str());
  }
  buttons_->SetSelectItem(view.selected_button);
  picture_->SetSelectItem(view.selected_button);
  // Keeps the worker's selection in step with the page. The profile switch and the import both
  // redraw before they post their task, so the key is up to date by then.
  host_.Worker().selection().selected_key = logic_->selected_key_code();
  ShowChoice();
}

// Rebuilds the value list from scratch, because its items depend on the type. The selected value
// is a position in view.values and can be set only after the items are in.
void ButtonPage::ShowChoice() {
  const ButtonPageView& view = logic_->view();
  types_->SelectData(view.type);
  values_->DelAllItems();
  for (const ChoiceItem& item : view.values) values_->AddItem(item.text.c_str(), item.data);
  values_->SetCurSel(view.selected_value);
  values_->SetVisible(view.key_box ? 0 : 1);
  key_->SetTitle(view.key_text.c_str());
  key_->SetVisible(view.key_box ? 1 : 0);
}

int ButtonPage::OnMessage(unsigned control_id, unsigned code, WPARAM wparam, LPARAM lparam) {
  // The profile panel gets the first look at a message; what it takes goes no further.
  if (profiles_.OnMessage(control_id, code, lparam)) return 1;
  switch (control_id) {
    case id::kButtonList:
    case id::kMousePicture:
      if (code == NotifyPressed) OnButtonPicked(control_id, static_cast<int>(wparam));
      // The list, the picture and the key box count as handled for any code, so their other
      // notifications stop here too.
      return 1;
    case id::kKeyBox:
      OnKeyBox(code);
      return 1;
    default:
      break;
  }
  // From here on only clicks matter; other codes are reported as not handled.
  if (code != NotifyClicked) return 0;
  switch (control_id) {
    case id::kTypeBox:
      logic_->SelectType(static_cast<int>(types_->GetCurData()));
      // A new type can change the value items and swap the value box for the key box, so the
      // choice is redrawn. A picked value needs no redraw, as the box already shows it.
      ShowChoice();
      return 1;
    case id::kValueBox:
      logic_->SelectValue(values_->GetCurSel());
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

// Which control was clicked makes no difference, since an index means the same button in both. The
// redraw moves the selection in the other one as well.
void ButtonPage::OnButtonPicked(unsigned, int index) {
  logic_->SelectButton(CurrentProfile(), index);
  ShowButtons();
}

void ButtonPage::OnApply() {
  if (logic_->ApplyAssignment(CurrentProfile()) == ApplyOutcome::kRefused) {
    profiles_.Notify(kRefusedTitleText, kRefusedMessageText);
  }
  // Redrawn after a refusal too, so the controls return to what the logic holds.
  ShowButtons();
}

// The hook is held only while the key box has the focus.
void ButtonPage::OnKeyBox(unsigned code) {
  if (code == NotifyEditShown) {
    // The logic is prepared and the old name cleared before the hook starts, so the first key
    // caught already finds a fresh capture.
    logic_->StartKeyCapture();
    key_->SetTitle(L"");
    capture_.Start();
  } else if (code == NotifyEditHidden) {
    capture_.End();
  }
}

KeyAnswer ButtonPage::OnHookedKey(const HookedKey& hooked) {
  DecodedKey key;
  // Not a key: it is kept from the others all the same, as while recording.
  if (!DecodeHookedKey(hooked.message, hooked.vk, hooked.scan, hooked.flags, &key)) return KeyAnswer::kKeep;
  const std::wstring name = KeyName(key.vk);
  // A later key replaces an earlier one in the box. The title is set directly, which spares
  // rebuilding the value list on each key.
  logic_->CaptureKey(key.vk, name);
  key_->SetTitle(name.c_str());
  return KeyAnswer::kKeep;
}

void ButtonPage::ImportProfile() {
  const std::wstring path = profiles_.ChooseFile(false, kProfileFilter);
  // An empty path means no file was chosen, and nothing is touched.
  if (path.empty()) return;
  const ProfileImport result = ImportProfileFile(configDatabase(), path, CurrentProfile());
  // When the panel turns the result down, the method stops before the redraw and the transfer, so
  // the device gets no task for that import.
  if (!profiles_.ImportTaken(result.error, result.stored, kUnfitProfileFileText)) return;
  host_.AnnounceMacrosAdded(result.added_macros);
  logic_->ShowProfileButtons(CurrentProfile());
  ShowButtons();
  // Posted last, once the imported assignments are in the view and the selected key is stored.
  host_.PostTask(task::kSendAllButtons, true);
}

void ButtonPage::ExportProfile() {
  const ProfileList& list = profiles_.profiles();
  // The selection can be negative or the list empty, and either would index outside the entries.
  // This is checked before the user is asked for a file name.
  if (list.selected < 0 || list.selected >= static_cast<int>(list.entries.size())) return;
  const std::wstring path = profiles_.ChooseFile(true, kProfileFilter);
  if (path.empty()) return;
  const ProfileEntry& entry = list.entries[list.selected];
  // Only a failed write is reported; a successful export ends silently.
  if (!WriteProfileFile(path, ProfileForExport(configDatabase(), entry.profile, entry.text))) {
    profiles_.Notify(text::kExportTitle, text::kNotWritten);
  }
}
