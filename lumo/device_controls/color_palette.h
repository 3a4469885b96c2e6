// CColorPalette: a complete colour picker on one panel: the HSL field of
// MPalette (620), seven preset swatches (631 … 637, radio group
// "clr_palette_group"), a large swatch of the chosen colour (622), red,
// green and blue spin fields (654, 655, 656) and a hex field "#RRGGBB"
// (657). Each part follows a change made in another, and every change
// reaches the parent as (id, NotifyColorChanged, 0, colour); the parts' own
// notifications stay inside.
#pragma once
#include <array>
#include <string>

#include "lumo/controls/panel.h"
#include "lumo/device_controls/swatch_row.h"

class CColorButton;
class MEdit;
class MPalette;
class MSpinButton;
class MText;

class LUMO_API CColorPalette : public MPanel {
 public:
  static constexpr unsigned kPaletteId = 620;
  static constexpr unsigned kSwatchId = 622;
  static constexpr unsigned kFirstPresetId = 631;
  static constexpr unsigned kRedId = 654;
  static constexpr unsigned kGreenId = 655;
  static constexpr unsigned kBlueId = 656;
  static constexpr unsigned kHexId = 657;

  CColorPalette(MObject* parent, unsigned id, CRect rect, int visible);

  // A GDI colour reference.
  unsigned long GetSelectColor() const { return colour_; }
  // Shows the colour in every part; no notification.
  void SetSelectColor(unsigned long colour);
  // Repaints every part with the given redraw flag.
  void UpdateControlEx(int redraw);
  // The text colour of the number and hex fields and their captions.
  void SetTextColor(Gdiplus::Color colour) override;
  // The frame strip of the number and hex fields; 1 when it loaded.
  int SetImage(const wchar_t* file, int count) override;
  using MControlFont::SetImage;

  // "#RRGGBB" of a colour reference, and back: false for any other text
  // (the "#" may be left out).
  static std::wstring HexText(unsigned long colour);
  static bool ParseHex(const std::wstring& text, unsigned long* colour);

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  enum class Source { kOutside, kPalette, kSpins, kHex };
  // Shows the colour in every part but the one it came from.
  void Show(unsigned long colour, Source source);
  // Shows it and tells the parent.
  void Choose(unsigned long colour, Source source);
  void Layout();

  unsigned long colour_ = 0xFDA810;
  MPalette* palette_ = nullptr;  // children, owned by the panel
  CColorButton* swatch_ = nullptr;
  std::array<MSpinButton*, 3> channels_{};
  std::array<MText*, 3> captions_{};
  MEdit* hex_ = nullptr;
  SwatchRow presets_{kFirstPresetId};
};
