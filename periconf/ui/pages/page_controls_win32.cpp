#include "periconf/ui/pages/page_controls_win32.h"

#include "lumo/controls/area.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/slider.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {

constexpr int kTextSize = 14;
constexpr unsigned kPanelAlpha = 20;
constexpr unsigned long kPanelColour = 0x373737;

template <typename T>
T* Make(MPanel& page, const wchar_t* kind, int id, const std::wstring& title = L"") {
  return dynamic_cast<T*>(page.CreateControl(kind, id, CRect(), title.c_str(), 1, 1));
}

}  // namespace

MControlFont* MakeText(MPanel& page, int id, const std::wstring& title, unsigned colour) {
  auto* text = dynamic_cast<MControlFont*>(page.CreateArea(L"MText", id, CRect(), title.c_str(), 1, 1));
  text->SetTextColor(Gdiplus::Color(colour));
  text->SetFontWidth(kTextSize);
  return text;
}

MSlider* MakeSlider(MPanel& page, int id, int minimum, int maximum, int position) {
  auto* slider = Make<MSlider>(page, L"MSlider", id);
  slider->SetImage(skin::kSliderTrack, 1);
  slider->SetThumbImage(skin::kSliderThumb);
  slider->SetShowText(0);
  slider->SetMinProgress(minimum);
  slider->SetMaxProgress(maximum);
  slider->SetProgress(position);
  return slider;
}

CCheckButton* MakeCheck(MPanel& page, int id, unsigned colour) {
  auto* box = Make<CCheckButton>(page, L"CCheckButton", id);
  box->SetImage(skin::kCheckBox, 8);
  box->SetTextColor(Gdiplus::Color(colour));
  box->SetFontWidth(kTextSize);
  return box;
}

CRadioButton* MakeRadio(MPanel& page, int id, const std::wstring& title, const wchar_t* group, unsigned colour) {
  auto* radio = Make<CRadioButton>(page, L"CRadioButton", id, title);
  radio->SetImage(skin::kRadioBox, 8);
  radio->SetGroupName(group);
  radio->SetTextColor(Gdiplus::Color(colour));
  radio->SetFontWidth(kTextSize);
  return radio;
}

void MakePanel(MPanel& page, int id) { page.CreateArea(L"CArea", id, CRect(), L"", 1, 1); }

void MakeShadedPanel(MPanel& page, int id) {
  if (auto* area = dynamic_cast<CArea*>(page.CreateArea(L"CArea", id, CRect(), L"", 1, 1))) {
    area->SetTransparent(kPanelAlpha, kPanelAlpha, kPanelColour);
  }
}

void MakeImageButton(MPanel& page, TextBinder& texts, int id, const wchar_t* image, int tooltip) {
  auto* button = Make<MControlFont>(page, L"CImageButton", id);
  if (!button) return;
  button->SetImage(image, 4);
  texts.Tooltip(button, tooltip);
}
