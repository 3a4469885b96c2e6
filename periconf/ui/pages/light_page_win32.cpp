/*
 * Shows a mouse's lighting settings and feeds the worker's live lighting. A control's notice goes
 * from OnMessage to the lighting or the music logic, and ShowView then copies the resulting view
 * back, so the page shows what the logic settled on rather than what was typed. The view's feature
 * flags decide which groups of controls are visible. The constructor gives the worker callbacks
 * that run on its thread; zone colours come back as notices and are painted in the preview. Build
 * must run before Load, Size and ShowView, which use the controls it makes.
 */
#include "periconf/ui/pages/light_page_win32.h"

#include <cwchar>
#include <string>

#include "lumo/controls/area.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/color_button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/circle_palette.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/mouse_light.h"
#include "periconf/app/device_worker.h"
#include "periconf/product/device_family.h"
#include "periconf/settings/audio_source_win32.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/pages/light_mode_list_win32.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace lc = light_control;

namespace {

constexpr unsigned kSecondaryText = 0xFEFFFFFF;
constexpr COLORREF kEditBackground = 0x141414;
constexpr int kEditDigits = 3;
constexpr int kAreaButtonColour = 0xFFFF00;
constexpr int kTextRowSpacing = 43;
constexpr int kPresetSpacing = 39;
constexpr int kPresetSize = 32;
constexpr std::uint32_t kPresetColours[] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
constexpr wchar_t kDirectionGroup[] = L"IDC_LIGHT_STC_DIRECTION";
constexpr wchar_t kPresetGroup[] = L"MOUSELIGHT_BTN_8MODE";
constexpr wchar_t kAreaGroup[] = L"IDC_MOUSELIGHT_STC_4AREA";
// Texts: slider labels, area labels, music labels and effect names.
constexpr int kBrightnessText = 82, kSpeedText = 83, kDirectionText = 85;
constexpr int kFirstAreaText = 850, kEffectText = 920, kAmplitudeText = 921;
// Names of the controls that show no text of their own.
constexpr int kHueName = 977;
constexpr int kFirstDirectionName = 963, kFirstComponentName = 965, kPresetName = 968, kMulticolourName = 969;
struct EffectItem {
  int text;
  int effect;
};
constexpr EffectItem kEffects[] = {{926, music_effect::kColourRows}, {928, music_effect::kHueCircle},
                                   {929, music_effect::kOneHue}};
// Where each light zone sits on the mouse picture, relative to the preview.
const CRect kZoneRects[kLightZoneCount] = {
    {143, 38, 157, 78},    // the wheel
    {88, 120, 100, 160},   {200, 120, 212, 160},  // upper sides
    {81, 200, 93, 240},    {207, 200, 219, 240},  // middle sides
    {82, 280, 94, 320},    {206, 280, 218, 320},  // lower sides
};

// An empty box counts as 0, and "999" comes back as 999: no range is applied here.
int Number(const std::wstring& text) {
  // Digits only and at most three of them, so this cannot overflow.
  return text.empty() ? 0 : static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

// The groups the feature flags switch, each a list of control ids.
struct Group {
  // May combine several bits; the group shows as soon as one of them is set.
  int flag;
  std::vector<int> ids;
};

const std::vector<Group>& Groups() {
  // Built once, on first use. The loops below extend groups by position, so g[3], g[4] and g[5]
  // must stay the free colour, preset and area groups when the list changes.
  static const std::vector<Group> groups = [] {
    std::vector<Group> g = {
        {kLightFeatureBrightness, {lc::kBrightnessLabel, lc::kBrightness}},
        {kLightFeatureSpeed, {lc::kSpeedLabel, lc::kSpeed}},
        {kLightFeatureDirection, {lc::kDirectionLabel, lc::kDirectionFirst, lc::kDirectionSecond}},
        {kLightFeatureFreeColour, {lc::kWheel}},
        {kLightFeaturePresets, {}},
        {kLightFeatureAreas, {lc::kAreaWheel}},
        {kLightFeatureMusic, {lc::kEffectLabel, lc::kEffect, lc::kAmplitudeLabel, lc::kAmplitude}},
        // The zones have colours of their own only in the live modes.
        {kLightFeatureMusic | kLightFeatureScreen, {lc::kPreview}},
    };
    for (int i = 0; i < 3; ++i) {
      // Labels and boxes have consecutive ids: i = 2 adds label 568 and box 571, which is kBlue.
      g[3].ids.insert(g[3].ids.end(), {lc::kRedLabel + i, lc::kRed + i});
      g[5].ids.insert(g[5].ids.end(), {lc::kAreaRedLabel + i, lc::kAreaRed + i});
    }
    // The multicolour button's id follows those of the plain swatches, 572 + 7 = 579, so this loop
    // reaches it too.
    for (int i = 0; i < kPresetCount; ++i) g[4].ids.push_back(lc::kFirstPreset + i);
    for (int i = 0; i < kAreaCount; ++i) g[5].ids.insert(g[5].ids.end(), {lc::kFirstAreaLabel + i, lc::kFirstArea + i});
    return g;
  }();
  return groups;
}

}  // namespace

// Members are built in the order of their declaration, so visualizer_ has to stay declared before
// music_, whose constructor receives it.
LightPage::LightPage(PageHost& host)
    : host_(host),
      logic_(configDatabase(), {[&host](int code, bool wait) { host.PostTask(code, wait); },
                                [&host] { return host.Worker().QueueEmpty(); }}),
      music_(configDatabase(), visualizer_),
      screen_width_(GetSystemMetrics(SM_CXSCREEN)),
      screen_height_(GetSystemMetrics(SM_CYSCREEN)) {
  DeviceWorker& worker = host.Worker();
  // The preview is the window's: the frames' colours reach it as notices.
  auto preview = [&worker](const ZoneColours& c) { worker.ShowLiveColours(c); };
  // The callbacks hold a pointer to this page and run on the worker's thread: one starts the
  // audio, one sends a music frame, one sends a screen frame. They must not touch the controls,
  // which belong to the window's thread; colours for the picture go through preview instead.
  worker.SetLiveLightingSenders({
      [this] { StartAudio(); },
      [this, preview](HidDeviceManager& device) { SendMusicFrame(visualizer_, preview, device); },
      [this, preview](HidDeviceManager& device) {
        SendScreenColourFrame(screen_throttle_, screen_width_, screen_height_, desktop_, preview, device);
      },
  });
}

// The worker has stopped before the pages go; the analysis thread ends with
// the visualizer.
LightPage::~LightPage() = default;

int LightPage::Profile() const { return host_.Worker().selection().current_profile; }

void LightPage::StartAudio() {
  visualizer_.SetupVisualizer(MakeAudioSource());
  const std::wstring problem = visualizer_.SourceProblem();
  // A source problem goes to the debug output, and the analysis thread is started all the same.
  if (!problem.empty()) OutputDebugStringW((L"Periconf: no music lighting: " + problem + L"\n").c_str());
  visualizer_.StartAnalysisThread();
}

// ---- building --------------------------------------------------------------------

void LightPage::Build(MPanel& page) {
  container_ = &page;
  TextBinder& texts = host_.Texts();
  auto text = [&](int id, int number, unsigned colour) {
    auto* t = Make<MText>(page, id, CRect(), L"", lumo::Layer::kArea);
    t->SetTextColor(Gdiplus::Color(colour));
    texts.Title(t, number);
    return t;
  };
  auto literal = [&](int id, const wchar_t* title) {
    Make<MText>(page, id, CRect(), title, lumo::Layer::kArea)->SetTextColor(Gdiplus::Color(kWhiteText));
  };
  // Makes three boxes with consecutive ids from first on, in the order red, green, blue. The
  // tooltips and EditNumbers rely on that order.
  auto edits = [&](int first) {
    Edits made{};
    for (int i = 0; i < 3; ++i) {
      MEdit* e = made[i] = Make<MEdit>(page, first + i);
      e->SetNumberOnly(1);
      e->SetLimitText(kEditDigits);
      e->SetEditBKColor(kEditBackground);
      e->SetImage(skin::kEditBox, 4);
      e->SetTextColor(Gdiplus::Color(kWhiteText));
      texts.Tooltip(e, kFirstComponentName + i);
    }
    return made;
  };
  auto wheel = [&](int id) {
    auto* w = Make<CirclePalette>(page, id);
    w->SetImage(skin::kCirclePalette, 1);
    texts.Tooltip(w, kHueName);
    return w;
  };
  auto swatch = [&](int id, std::uint32_t colour, const wchar_t* group) {
    auto* b = Make<CColorButton>(page, id);
    b->SetColor(colour);
    b->SetGroupName(group);
    return b;
  };

  MakeShadedPanel(page, lc::kPanel);
  // Never placed: kept for what reads its fill.
  MakeShadedPanel(page, lc::kHiddenPanel);
  modes_ = MakeLightModeList(page, texts, lc::kModeList);
  preview_ = Make<MouseLight>(page, lc::kPreview);
  for (int zone = 0; zone < kLightZoneCount; ++zone) preview_->AddItem(zone, kZoneRects[zone]);

  MText* brightness_label = text(lc::kBrightnessLabel, kBrightnessText, kWhiteText);
  brightness_ = MakeSlider(page, lc::kBrightness, 0, kDefaultBrightnessMax, kDefaultBrightnessMax);
  brightness_->SetLabelledBy(brightness_label);
  MText* speed_label = text(lc::kSpeedLabel, kSpeedText, kWhiteText);
  // Set beyond the maximum at creation, as the slider limits it.
  speed_ = MakeSlider(page, lc::kSpeed, 0, kDefaultSpeedMax, kDefaultSpeedMax + 2);
  speed_->SetLabelledBy(speed_label);
  text(lc::kDirectionLabel, kDirectionText, kWhiteText);
  for (int i = 0; i < 2; ++i) {
    CRadioButton* r = directions_[i] = Make<CRadioButton>(page, lc::kDirectionFirst + i);
    r->SetImage(i == 0 ? skin::kDirectionLeft : skin::kDirectionRight, 8);
    r->SetGroupName(kDirectionGroup);
    texts.Tooltip(r, kFirstDirectionName + i);
  }
  directions_[0]->SetCheck(1);

  MText* effect_label = text(lc::kEffectLabel, kEffectText, kWhiteText);
  effects_ = Make<MComboBox>(page, lc::kEffect);
  effects_->SetLabelledBy(effect_label);
  effects_->SetImage(skin::kComboBox, 4);
  effects_->SetTextColor(Gdiplus::Color(kWhiteText));
  // The effect value is stored as the item's data. OnMessage reads it with GetCurData and
  // ShowMusic selects by it, so neither depends on the row number.
  for (const EffectItem& item : kEffects) effects_->AddItem(texts.Text(item.text).c_str(), item.effect);
  effects_->SetCurSel(0);
  // Renames the rows in place, which keeps their data; row i must therefore stay kEffects[i].
  texts.Custom([this] {
    for (int i = 0; i < static_cast<int>(std::size(kEffects)); ++i) {
      effects_->SetItemText(i, host_.Texts().Text(kEffects[i].text).c_str());
    }
  });
  MText* amplitude_label = text(lc::kAmplitudeLabel, kAmplitudeText, kSecondaryText);
  amplitude_ = MakeSlider(page, lc::kAmplitude, 0, kAmplitudeMax, 200);
  amplitude_->SetLabelledBy(amplitude_label);

  wheel_ = wheel(lc::kWheel);
  for (int i = 0; i < kPresetCount - 1; ++i) {
    presets_[i] = swatch(lc::kFirstPreset + i, kPresetColours[i], kPresetGroup);
    texts.Tooltip(presets_[i], kPresetName);
  }
  // The last slot takes the multicolour button. Its id must equal kFirstPreset + kPresetCount - 1,
  // because OnMessage finds the preset by subtraction: 579 - 572 gives 7.
  presets_[kPresetCount - 1] = swatch(lc::kMulticolour, kAreaButtonColour, kPresetGroup);
  presets_[kPresetCount - 1]->SetImage(skin::kMulticolourButton, 4);
  texts.Tooltip(presets_[kPresetCount - 1], kMulticolourName);
  const wchar_t* const kComponents[] = {L"R:", L"G:", L"B:"};
  for (int i = 0; i < 3; ++i) literal(lc::kRedLabel + i, kComponents[i]);
  rgb_ = edits(lc::kRed);

  for (int i = 0; i < kAreaCount; ++i) {
    MText* area_label = text(lc::kFirstAreaLabel + i, kFirstAreaText + i, kWhiteText);
    areas_[i] = swatch(lc::kFirstArea + i, kAreaButtonColour, kAreaGroup);
    areas_[i]->SetLabelledBy(area_label);
  }
  areas_[0]->SetCheck(1);
  area_wheel_ = wheel(lc::kAreaWheel);
  for (int i = 0; i < 3; ++i) literal(lc::kAreaRedLabel + i, kComponents[i]);
  area_rgb_ = edits(lc::kAreaRed);

  // Registered after the controls are made, since ShowView writes to them without null checks.
  texts.Custom([this] { ShowView(); });
  // Flags of 0 match no group, so the grouped controls stay hidden until the first ShowView.
  ShowGroups(0);
}

void LightPage::Size(CRect client) {
  // Columns are fixed from the left, and the setting rows are measured from the bottom edge. Some
  // groups share a place: brightness and effect use the same rows, as do speed and amplitude, and
  // the area buttons lie where the colour wheel does. A mode that set both flags of such a pair
  // would draw one over the other.
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* c = container_->GetControl(id)) c->SetRect(rect);
  };
  place(lc::kPanel, CRect(60, 60, 330, h - 1));
  place(lc::kModeList, CRect(60, 60, 330, h - 1));
  place(lc::kPreview, CRect(600, 50, 900, 450));
  place(lc::kBrightnessLabel, CRect(400, h - 250, 560, h - 220));
  place(lc::kBrightness, CRect(402, h - 220, 638, h - 170));
  place(lc::kSpeedLabel, CRect(400, h - 170, 560, h - 140));
  place(lc::kSpeed, CRect(402, h - 140, 638, h - 90));
  place(lc::kDirectionLabel, CRect(400, h - 90, 560, h - 60));
  place(lc::kDirectionFirst, CRect(465, h - 60, 495, h - 30));
  place(lc::kDirectionSecond, CRect(545, h - 60, 575, h - 30));
  place(lc::kEffectLabel, CRect(400, h - 250, 560, h - 220));
  place(lc::kEffect, CRect(400, h - 220, 638, h - 190));
  place(lc::kAmplitudeLabel, CRect(400, h - 170, 560, h - 140));
  place(lc::kAmplitude, CRect(402, h - 140, 638, h - 90));
  place(lc::kWheel, CRect(700, h - 220, 831, h - 89));
  for (int k = 0; k < kPresetCount - 1; ++k) {
    const int left = 700 + kPresetSpacing * k;
    // Swatches are 32 wide and 39 apart, which leaves a gap of 7: k = 1 spans 739 to 771.
    place(lc::kFirstPreset + k, CRect(left, h - 200, left + kPresetSize, h - 200 + kPresetSize));
  }
  for (int i = 0; i < 3; ++i) {
    const int top = h - 220 + kTextRowSpacing * i;
    place(lc::kRedLabel + i, CRect(850, top, 880, top + 30));
    place(lc::kRed + i, CRect(880, top, 940, top + 30));
    const int area_top = h - 135 + kTextRowSpacing * i;
    place(lc::kAreaRedLabel + i, CRect(1000, area_top, 1030, area_top + 30));
    place(lc::kAreaRed + i, CRect(1030, area_top, 1090, area_top + 30));
  }
  // Four zone buttons down the first column, two down the second.
  for (int i = 0; i < kAreaCount; ++i) {
    const int left = i < 4 ? 700 : 850;
    // The second column counts from its own top: zone 5 gets left 850 and top h - 250 + 60 * 1 = h
    // - 190.
    const int top = h - 250 + 60 * (i < 4 ? i : i - 4);
    place(lc::kFirstAreaLabel + i, CRect(left, top, left + 100, top + 20));
    place(lc::kFirstArea + i, CRect(left, top + 20, left + 120, top + 52));
  }
  place(lc::kAreaWheel, CRect(850, h - 135, 981, h - 4));
}

// ---- notifications ------------------------------------------------------------------

int LightPage::OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) {
  const int profile = Profile();
  const auto colour = static_cast<std::uint32_t>(lparam);
  switch (id) {
    case lc::kModeList: {
      if (code != NotifyClicked) return 0;
      const int row = modes_->GetCurSel();
      // With no row selected there is no mode to pass on, but the notice still counts as handled.
      if (row < 0) return 1;
      // The row's data is the mode, put there by FillLightModeList, so rows need not be numbered
      // like modes.
      logic_.OnLightModeSelect(profile, static_cast<int>(modes_->GetItemData(row)));
      break;
    }
    case lc::kWheel:
      if (code != NotifyColorChanged) return 0;
      logic_.OnColourWheel(profile, colour);
      break;
    case lc::kRed:
    case lc::kGreen:
    case lc::kBlue:
      if (code != NotifyEditHidden) return 0;
      logic_.OnColourEdit(profile, EditNumbers(rgb_));
      break;
    case lc::kAreaWheel:
      if (code != NotifyColorChanged) return 0;
      logic_.OnAreaWheel(profile, colour);
      break;
    case lc::kAreaRed:
    case lc::kAreaGreen:
    case lc::kAreaBlue:
      if (code != NotifyEditHidden) return 0;
      logic_.OnAreaEdit(profile, EditNumbers(area_rgb_));
      break;
    default: {
      if (code != NotifyClicked) return 0;
      if (id == lc::kBrightness) {
        logic_.OnBrightness(profile, brightness_->GetProgress());
      } else if (id == lc::kSpeed) {
        logic_.OnSpeed(profile, speed_->GetProgress());
      } else if (id == lc::kDirectionFirst || id == lc::kDirectionSecond) {
        // The two buttons stand for one choice, so the state of the first tells which was picked.
        logic_.OnDirection(profile, directions_[0]->GetCheck() != 0);
      } else if (id >= lc::kFirstPreset && id < lc::kFirstPreset + kPresetCount) {
        logic_.OnPresetColour(profile, static_cast<int>(id) - lc::kFirstPreset);
      } else if (id >= lc::kFirstArea && id < lc::kFirstArea + kAreaCount) {
        // Takes no profile, unlike its neighbours: it picks the zone that the area wheel and boxes
        // work on.
        logic_.OnAreaButton(static_cast<int>(id) - lc::kFirstArea);
      } else if (id == lc::kEffect) {
        music_.OnMusicEffect(profile, static_cast<int>(effects_->GetCurData()));
      } else if (id == lc::kAmplitude) {
        music_.OnMusicAmplitude(profile, amplitude_->GetProgress());
      } else {
        return 0;
      }
    }
  }
  // Handled changes end here because one choice can alter much else: another mode may bring its
  // own flags, ranges and colours.
  ShowView();
  return 1;
}

std::array<int, 3> LightPage::EditNumbers(const Edits& edits) {
  std::array<int, 3> numbers{};
  for (int i = 0; i < 3; ++i) numbers[i] = Number(edits[i]->GetEditText());
  return numbers;
}

// ---- showing ------------------------------------------------------------------------

// A keyboard's lighting is the keyboard lighting page's.
void LightPage::Load() {
  if (device_family::IsKeyboard(host_.Worker().link().Snapshot().device_type)) return;
  auto layout = host_.Worker().Layout();
  // A layout without a light section leaves the page as it was.
  if (!layout || !layout->light) return;
  logic_.LoadLightPage(Profile(), host_.Worker().link().Snapshot().device_type, *layout->light);
  music_.LoadMusicPage(Profile());
  // The list is filled after the logic has loaded and before ShowView, which renames and selects
  // rows but adds none. ShowView also reads the music view, hence its load above.
  FillLightModeList(*modes_, logic_.view(), host_.Texts());
  ShowView();
}

void LightPage::ShowView() {
  const LightPageView& view = logic_.view();
  ShowLightModeList(*modes_, view, host_.Texts());

  // The flags go to the live state shared with the worker, and the visualizer is enabled just
  // while the mode uses music.
  host_.Worker().live().light_flags = view.light_flags;
  visualizer_.SetEnabled((view.light_flags & kLightFeatureMusic) != 0);
  ShowGroups(view.light_flags);

  // The maximum goes first because a slider limits its value to it. Going from a maximum of 3 to
  // one of 10 with the value 8, the other order would cut the 8 to 3.
  brightness_->SetMaxProgress(view.brightness_max);
  brightness_->SetProgress(view.brightness);
  speed_->SetMaxProgress(view.speed_max);
  speed_->SetProgress(view.speed);
  // The view's 0 means the first button; other values check the second.
  directions_[view.direction == 0 ? 0 : 1]->SetCheck(1);
  wheel_->SetSelectColor(view.colour);
  ShowEditNumbers(rgb_, view.rgb);
  // The preset indexes the array directly, so the logic has to keep it within 0 to kPresetCount -
  // 1.
  presets_[view.preset]->SetControlCheck(1);
  for (int i = 0; i < kAreaCount; ++i) {
    areas_[i]->SetColor(view.areas[i]);
    areas_[i]->SetControlCheck(i == view.selected_area ? 1 : 0);
  }
  area_wheel_->SetSelectColor(ColourOf(view.area_rgb));
  ShowEditNumbers(area_rgb_, view.area_rgb);
  ShowMusic();
}

void LightPage::ShowGroups(int flags) {
  // Controls in no group, such as the mode list, keep their state. An id must stand in one group
  // alone: if two listed it, the later one would decide, even when the earlier one's flag is set.
  for (const Group& group : Groups()) {
    for (int id : group.ids) {
      if (MControl* c = container_->GetControl(id)) c->SetVisible(flags & group.flag ? 1 : 0);
    }
  }
}

void LightPage::ShowMusic() {
  const MusicPageView& view = music_.view();
  effects_->SelectData(view.effect);
  amplitude_->SetProgress(view.amplitude);
}

void LightPage::ShowEditNumbers(const Edits& edits, const std::array<int, 3>& numbers) {
  for (int i = 0; i < 3; ++i) {
    const std::wstring text = std::to_wstring(numbers[i]);
    // Rewritten only when it says something else (a limited value).
    if (edits[i]->GetEditText() != text) edits[i]->SetEditText(text.c_str());
  }
}

void LightPage::OnWorkerNotices(unsigned notices) {
  ZoneColours colours{};
  // Take tells whether there were colours to fetch; when it returns false the preview is left as
  // it is.
  if ((notices & notice::kLiveColours) && host_.Worker().live().colours.Take(&colours)) ShowPreview(colours);
}

void LightPage::ShowPreview(const ZoneColours& colours) {
  // A notice may come before Build has made the preview.
  if (!preview_) return;
  // Each zone repaints itself only when its colour changed.
  for (int zone = 0; zone < kLightZoneCount; ++zone) preview_->SetLightColor(zone, colours[zone]);
}
