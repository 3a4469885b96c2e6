/*
 * Passes what the user does with the lighting controls to logic_ and copies the logic's view back
 * into them. OnMessage hands over the mode, key, colour or slider position together with the
 * current profile, then calls ShowView, so the controls show what the logic accepted and not
 * merely what was clicked. Load does the same for a newly selected device or profile, after
 * fetching the keyboard's layout. Build must come first, because the other methods use its
 * pointers.
 */
#include "periconf/ui/pages/keyboard_light_page_win32.h"

#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/circle_palette.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "periconf/app/device_worker.h"
#include "periconf/product/device_family.h"
#include "periconf/product/light_features.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/pages/keyboard_picture_win32.h"
#include "periconf/ui/pages/light_mode_list_win32.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace kc = keyboard_light_control;

namespace {

// Texts: the slider labels are the mouse page's.
constexpr int kBrightnessText = 82, kSpeedText = 83, kHintText = 388;
constexpr int kHueName = 977;
constexpr unsigned kHintGrey = 0xFFB4B4B4;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

// The logic gets two callbacks: one posts a worker task, the other tells whether the worker's
// queue is empty. Both refer to the host, which therefore has to outlive the page.
KeyboardLightPage::KeyboardLightPage(PageHost& host)
    : host_(host),
      logic_(configDatabase(), {[&host](int code, bool wait) { host.PostTask(code, wait); },
                                [&host] { return host.Worker().QueueEmpty(); }}) {}

// Read afresh from the worker's selection, which the keyboard keys page writes in ShowProfile; a
// copy kept here would go stale.
int KeyboardLightPage::Profile() const { return host_.Worker().selection().current_profile; }

bool KeyboardLightPage::ShowsKeyboard() const {
  return device_family::IsKeyboard(host_.Worker().link().state().device_type);
}

void KeyboardLightPage::Build(MPanel& page) {
  container_ = &page;
  TextBinder& texts = host_.Texts();
  MakeShadedPanel(page, kc::kPanel);
  modes_ = MakeLightModeList(page, texts, kc::kModeList);
  keyboard_ = MakeKeyboardPicture(page, texts, kc::kKeyboard, KeyboardCtrl::kColours);
  MControlFont* brightness_label = MakeText(page, kc::kBrightnessLabel, L"");
  texts.Title(brightness_label, kBrightnessText);
  // The default maximum holds only until ShowView sets the range of the selected mode.
  brightness_ = MakeSlider(page, kc::kBrightness, 0, kDefaultBrightnessMax, kDefaultBrightnessMax);
  brightness_->SetLabelledBy(brightness_label);
  MControlFont* speed_label = MakeText(page, kc::kSpeedLabel, L"");
  texts.Title(speed_label, kSpeedText);
  speed_ = MakeSlider(page, kc::kSpeed, 0, kDefaultSpeedMax, kDefaultSpeedMax);
  speed_->SetLabelledBy(speed_label);
  wheel_ = Make<CirclePalette>(page, kc::kWheel);
  wheel_->SetImage(skin::kCirclePalette, 1);
  texts.Tooltip(wheel_, kHueName);
  texts.Title(MakeText(page, kc::kHint, L"", kHintGrey), kHintText);
  // The mode names are texts of the language.
  texts.Custom([this] {
    // With a mouse selected there is no keyboard view to translate; Load fills the page when a
    // keyboard is selected again.
    if (ShowsKeyboard()) ShowView();
  });
}

void KeyboardLightPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* c = container_->GetControl(id)) c->SetRect(rect);
  };
  place(kc::kPanel, CRect(60, 60, 250, h - 1));
  place(kc::kModeList, CRect(60, 60, 250, h - 1));
  place(kc::kKeyboard, CRect(262, 62, w - 8, 410));
  place(kc::kBrightnessLabel, CRect(290, 440, 450, 470));
  place(kc::kBrightness, CRect(292, 470, 528, 520));
  place(kc::kSpeedLabel, CRect(290, 530, 450, 560));
  place(kc::kSpeed, CRect(292, 560, 528, 610));
  place(kc::kWheel, CRect(600, 440, 731, 571));
  place(kc::kHint, CRect(290, h - 46, w - 20, h - 20));
}

// Returns 0 for a control or notice it does not use, and 1 after redrawing. The wheel reports
// NotifyColorChanged, the other controls NotifyClicked.
int KeyboardLightPage::OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) {
  const int profile = Profile();
  switch (id) {
    case kc::kModeList: {
      if (code != NotifyClicked) return 0;
      const int row = modes_->GetCurSel();
      // The logic wants the mode stored as the row's item data, not the row's position. A negative
      // row means no selection and changes nothing, though the view is still redrawn.
      if (row >= 0) logic_.OnLightModeSelect(profile, static_cast<int>(modes_->GetItemData(row)));
      break;
    }
    case kc::kKeyboard:
      if (code != NotifyClicked) return 0;
      // The key's value comes in lparam; 0 stands for no key and is ignored.
      if (lparam != 0) logic_.OnKey(profile, static_cast<int>(lparam));
      break;
    case kc::kWheel:
      if (code != NotifyColorChanged) return 0;
      logic_.modes().OnColourWheel(profile, static_cast<std::uint32_t>(lparam));
      break;
    case kc::kBrightness:
    case kc::kSpeed:
      if (code != NotifyClicked) return 0;
      if (id == kc::kBrightness) {
        logic_.modes().OnBrightness(profile, brightness_->GetProgress());
      } else {
        logic_.modes().OnSpeed(profile, speed_->GetProgress());
      }
      break;
    default:
      return 0;
  }
  ShowView();
  return 1;
}

// Window thread, after each device selection, profile switch or reset; the
// keyboard keys page has set the current profile before.
void KeyboardLightPage::Load() {
  if (!ShowsKeyboard()) return;
  const auto layout = host_.Worker().Layout();
  // Without a layout, or with one that has no lighting part, the page keeps what it showed before.
  if (!layout || !layout->light) return;
  ShowKeyboardPicture(*keyboard_, *layout);
  // Must come before the list is filled, because the rows are made from logic_.view().
  logic_.Load(Profile(), host_.Worker().link().state().device_type, *layout->light);
  FillLightModeList(*modes_, logic_.view(), host_.Texts());
  ShowView();
}

// Shows the current view without changing the logic. It needs a filled mode list, so Load calls
// FillLightModeList first.
void KeyboardLightPage::ShowView() {
  const LightPageView& view = logic_.view();
  ShowLightModeList(*modes_, view, host_.Texts());
  const int flags = view.light_flags;
  // Ties each feature flag to the controls that serve it. A label goes with its slider and the
  // hint with the wheel, so neither is left alone on the page; a mode with flags 0 hides all three
  // groups.
  const struct {
    int flag;
    std::initializer_list<MControl*> controls;
  } groups[] = {
      {kLightFeatureBrightness, {container_->GetControl(kc::kBrightnessLabel), brightness_}},
      {kLightFeatureSpeed, {container_->GetControl(kc::kSpeedLabel), speed_}},
      {kLightFeatureFreeColour, {wheel_, container_->GetControl(kc::kHint)}},
  };
  for (const auto& group : groups) {
    for (MControl* c : group.controls) c->SetVisible(flags & group.flag ? 1 : 0);
  }
  // The maximum goes first, so that the position is set within this mode's range and not the
  // previous one's. The same holds for the speed.
  brightness_->SetMaxProgress(view.brightness_max);
  brightness_->SetProgress(view.brightness);
  speed_->SetMaxProgress(view.speed_max);
  speed_->SetProgress(view.speed);
  wheel_->SetSelectColor(view.colour);
  ShowKeys();
}

// Colours the picture in one of two ways: key by key from the logic when the mode has free
// colours, otherwise all keys alike. ShowView calls it last, after the mode's controls are set.
void KeyboardLightPage::ShowKeys() {
  const int flags = logic_.view().light_flags;
  if (flags & kLightFeatureFreeColour) {
    for (const KEY_INFO& key : keyboard_->GetKeyItems()) {
      keyboard_->SetKeyColor(key.key_value, logic_.KeyColour(static_cast<int>(key.key_value)));
    }
  } else {
    // An effect of the keyboard's own shows lit keys; a mode without
    // settings is the keys off.
    keyboard_->SetLightModeColor(flags != 0 ? 1 : 0, flags != 0 ? kWhite : 0);
  }
  // Redraws once, after all the colours are set.
  keyboard_->UpdateControl();
}
