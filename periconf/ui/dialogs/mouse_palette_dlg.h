// MousePaletteDlg: the colour chooser of a DPI stage, with seven preset
// colours. The caller gives it the stage's colour before it opens and reads
// the chosen colour and preset after it closed.
#pragma once
#include <windows.h>

#include <array>

#include "lumo/core/mdialog.h"

class CColorButton;
class CirclePalette;
class MEdit;

class MousePaletteDlg : public MDialog {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 260;
  static constexpr int kPresetCount = 7;
  // The default DPI stage colours (COLORREF).
  static constexpr COLORREF kPresets[kPresetCount] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                                      0xC76EFF, 0x0080FF, 0xFFFFFF};
  enum ControlId {
    kClose = 31,
    kRing = 32,
    kFirstLabel = 33,  // "R:", "G:", "B:"
    kFirstNumber = 36,  // red, green, blue
    kFirstPreset = 39,
    kApply = 46,
  };

  // The colour shown when the dialog opens; a preset's colour also selects
  // that preset.
  void SetColor(COLORREF colour);
  // The applied colour; 0 when the dialog was closed without applying.
  COLORREF GetColor() const { return applied_ ? colour_ : 0; }
  // The preset chosen last (0..6).
  int GetPresetIndex() const { return preset_; }

  // Creates the window centred on the screen, owned by `parent`.
  bool Create(HWND parent);

 protected:
  void InitUI(CRect client) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  // The colour becomes current: the numbers, the ring and the presets follow.
  void ShowColor(COLORREF colour);
  // A number was edited: kept within 0..255, and the colour rebuilt.
  void TakeNumbers();

  COLORREF colour_ = kPresets[0];
  int preset_ = 0;
  bool applied_ = false;
  std::array<CColorButton*, kPresetCount> swatches_{};
  CirclePalette* ring_ = nullptr;
  std::array<MEdit*, 3> numbers_{};
};

// Runs the dialog modally over `parent` preset with `current`; returns the
// applied colour (0 when none was) and stores the preset index in *preset.
COLORREF ShowMousePalette(HWND parent, COLORREF current, int* preset);
