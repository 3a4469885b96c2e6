/*
 * These functions share one pattern: each creates a control through Make with the page as parent,
 * gives it the common look from the constants below and the skin images, and returns a raw
 * pointer. The caller keeps that pointer to place the control and change it later. No state is
 * kept between calls, so a builder can be used repeatedly with different ids.
 */
#include "periconf/ui/pages/page_controls_win32.h"

#include "lumo/controls/area.h"
#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/text.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {

constexpr int kTextSize = 14;
constexpr unsigned kPanelAlpha = 20;
// All three channels are 0x37, so the result is the same grey whether the value is read as RGB or
// BGR.
constexpr unsigned long kPanelColour = 0x373737;

}  // namespace

MControlFont* MakeText(MPanel& page, int id, const std::wstring& title, unsigned colour) {
  auto* text = Make<MText>(page, id, CRect(), title.c_str(), lumo::Layer::kArea);
  // Gdiplus::Color takes ARGB, so the top byte is the opacity: 0xFFFFFFFF is opaque white, while
  // 0x00FFFFFF would be invisible.
  text->SetTextColor(Gdiplus::Color(colour));
  text->SetFontWidth(kTextSize);
  return text;
}

MSlider* MakeSlider(MPanel& page, int id, int minimum, int maximum, int position) {
  auto* slider = Make<MSlider>(page, id);
  slider->SetImage(skin::kSliderTrack, 1);
  slider->SetThumbImage(skin::kSliderThumb);
  slider->SetShowText(0);
  // The limits go in before the position, so the position is applied to the final range and not to
  // the control's initial one.
  slider->SetMinProgress(minimum);
  slider->SetMaxProgress(maximum);
  slider->SetProgress(position);
  return slider;
}

CCheckButton* MakeCheck(MPanel& page, int id, unsigned colour) {
  auto* box = Make<CCheckButton>(page, id);
  box->SetImage(skin::kCheckBox, 8);
  box->SetTextColor(Gdiplus::Color(colour));
  box->SetFontWidth(kTextSize);
  return box;
}

CRadioButton* MakeRadio(MPanel& page, int id, const std::wstring& title, const wchar_t* group, unsigned colour) {
  auto* radio = Make<CRadioButton>(page, id, CRect(), title.c_str());
  radio->SetImage(skin::kRadioBox, 8);
  radio->SetGroupName(group);
  radio->SetTextColor(Gdiplus::Color(colour));
  radio->SetFontWidth(kTextSize);
  return radio;
}

CArea* MakeShadedPanel(MPanel& page, int id) {
  CArea* panel = Make<CArea>(page, id, CRect(), L"", lumo::Layer::kArea);
  panel->SetTransparent(kPanelAlpha, kPanelAlpha, kPanelColour);
  return panel;
}

CImageButton* MakeImageButton(MPanel& page, TextBinder& texts, int id, const wchar_t* image, int tooltip) {
  auto* button = Make<CImageButton>(page, id);
  button->SetImage(image, 4);
  texts.Tooltip(button, tooltip);
  return button;
}
