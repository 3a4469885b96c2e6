// The mouse lighting page: the list of lighting modes, the groups of
// controls the selected mode uses, the light-zone preview, and the two live
// modes (screen colour and music) whose frames the worker sends.
#pragma once
#include <array>
#include <memory>

#include "periconf/settings/light_page.h"
#include "periconf/settings/light_tasks.h"
#include "periconf/settings/music_page.h"
#include "periconf/ui/pages/page.h"
#include "periconf/ui/pages/screen_sampler_win32.h"

class CArea;
class CColorButton;
class CirclePalette;
class CRadioButton;
class DListBox;
class MComboBox;
class MEdit;
class MSlider;
class MouseLight;

namespace light_control {
enum : int {
  kPage = 503,
  kPanel = 554,
  kModeList = 555,
  kPreview = 556,
  kHiddenPanel = 557,
  kBrightnessLabel = 558,
  kBrightness = 559,
  kSpeedLabel = 560,
  kSpeed = 561,
  kDirectionLabel = 562,
  kDirectionFirst = 563,
  kDirectionSecond = 564,
  kWheel = 565,
  kRedLabel = 566,
  kRed = 569,
  kGreen = 570,
  kBlue = 571,
  kFirstPreset = 572,
  kMulticolour = 579,
  kFirstAreaLabel = 580,
  kFirstArea = 586,
  kAreaWheel = 592,
  kAreaRedLabel = 593,
  kAreaRed = 596,
  kAreaGreen = 597,
  kAreaBlue = 598,
  kEffectLabel = 599,
  kEffect = 600,
  kAmplitudeLabel = 601,
  kAmplitude = 602,
};
}  // namespace light_control

class LightPage : public Page {
 public:
  // Registers task 15 and the live frames with the worker, which has not
  // started yet.
  explicit LightPage(PageHost& host);
  ~LightPage() override;

  int ContainerId() const override { return light_control::kPage; }
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;
  void OnWorkerNotices(unsigned notices) override;

 private:
  int Profile() const;
  // Mirrors the logic's view into the controls.
  void ShowView();
  void ShowGroups(int flags);
  void ShowMusic();
  using Edits = std::array<MEdit*, 3>;
  static std::array<int, 3> EditNumbers(const Edits& edits);
  static void ShowEditNumbers(const Edits& edits, const std::array<int, 3>& numbers);
  void ShowPreview(const ZoneColours& colours);
  // Worker thread.
  void StartAudio();

  PageHost& host_;
  MPanel* container_ = nullptr;
  DListBox* modes_ = nullptr;
  MouseLight* preview_ = nullptr;
  MSlider* brightness_ = nullptr;
  MSlider* speed_ = nullptr;
  std::array<CRadioButton*, 2> directions_{};
  MComboBox* effects_ = nullptr;
  MSlider* amplitude_ = nullptr;
  CirclePalette* wheel_ = nullptr;
  Edits rgb_{};
  std::array<CColorButton*, kPresetCount> presets_{};
  std::array<CColorButton*, kAreaCount> areas_{};
  CirclePalette* area_wheel_ = nullptr;
  Edits area_rgb_{};
  LightPageLogic logic_;
  Visualizer visualizer_;
  MusicPageLogic music_;
  // The primary screen, read once.
  const int screen_width_;
  const int screen_height_;
  FrameThrottle screen_throttle_{kScreenFrameInterval};
  DesktopSampler desktop_;  // the worker's only
};
