// Keyboard lighting page (52): the keyboard's lighting modes, the sliders and
// the colour wheel the selected mode uses, and the keyboard picture in its
// colours; a click on a key gives it the mode's colour or takes it back.
// Task 7 sends what the page stores.
#pragma once
#include <array>

#include "periconf/settings/keyboard_light_page.h"
#include "periconf/ui/pages/page.h"

class CirclePalette;
class DListBox;
class KeyboardCtrl;
class MSlider;

namespace keyboard_light_control {
enum : int {
  kPage = 52,
  kPanel = 5201,
  kModeList = 5202,
  kKeyboard = 5203,
  kBrightnessLabel = 5204,
  kBrightness = 5205,
  kSpeedLabel = 5206,
  kSpeed = 5207,
  kWheel = 5208,
  kHint = 5209,
};
}  // namespace keyboard_light_control

class KeyboardLightPage : public Page {
 public:
  explicit KeyboardLightPage(PageHost& host);

  int ContainerId() const override { return keyboard_light_control::kPage; }
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;

 private:
  int Profile() const;
  bool ShowsKeyboard() const;
  // Mirrors the logic's views into the controls.
  void ShowView();
  void ShowKeys();

  PageHost& host_;
  MPanel* container_ = nullptr;
  KeyboardLightPageLogic logic_;
  DListBox* modes_ = nullptr;
  KeyboardCtrl* keyboard_ = nullptr;
  MSlider* brightness_ = nullptr;
  MSlider* speed_ = nullptr;
  CirclePalette* wheel_ = nullptr;
};
