#include "periconf/ui/window/title_area_win32.h"

#include "lumo/controls/area.h"
#include "lumo/core/mdialog.h"
#include "lumo/device_controls/battery_ctrl.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"
#include "periconf/ui/window_ids.h"

namespace {

constexpr int kMinimiseTooltip = 3;
constexpr int kWebsiteTooltip = 5;
constexpr unsigned long kFrameLineColour = 0xC8C8C8;
constexpr int kFrameLineAlpha = 50;

MControlFont* Font(MControl* control) { return dynamic_cast<MControlFont*>(control); }

}  // namespace

void TitleArea::Build(const std::wstring& caption, int close_tooltip) {
  MDialog& w = window_;
  Font(w.CreateArea(L"MPicture", control::kBackground, CRect()))->SetImage(skin::kMainBackground, 1);
  for (int id : {control::kFrameLeft, control::kFrameRight, control::kFrameTop, control::kFrameBottom}) {
    if (auto* line = dynamic_cast<CArea*>(w.CreateArea(L"CArea", id, CRect()))) {
      line->SetTransparent(kFrameLineAlpha, kFrameLineAlpha, kFrameLineColour);
    }
  }
  w.CreateArea(L"CArea", control::kLeftArea, CRect());
  w.CreateArea(L"CArea", control::kRightArea, CRect());
  Font(w.CreateArea(L"MPicture", control::kLogo, CRect()))->SetImage(skin::kProductLogo, 1);

  auto* title = Font(w.CreateArea(L"MText", control::kTitle, CRect(), caption.c_str()));
  title->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  // The full product name fits the title band at this size.
  title->SetFontWidth(21);
  title->SetFontStyle(1);
  title->SetAlignment(1);
  auto* page_title = Font(w.CreateArea(L"MText", control::kPageTitle, CRect()));
  page_title->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  page_title->SetFontWidth(22);
  // Empty until a page shows: the product's wordmark would run into the title.
  w.CreateArea(L"MPicture", control::kPageIcon, CRect());
  Font(w.CreateArea(L"MPicture", control::kEmblem, CRect()))->SetImage(skin::kEmblem, 1);

  MControl* close = w.CreateControl(L"CImageButton", control::kCloseButton, CRect());
  Font(close)->SetImage(skin::kCloseButton, 4);
  SetCloseTooltip(close_tooltip);
  MControl* minimise = w.CreateControl(L"CImageButton", control::kMinimiseButton, CRect());
  Font(minimise)->SetImage(skin::kMinimiseButton, 4);
  texts_.Tooltip(minimise, kMinimiseTooltip);
  MControl* website = w.CreateControl(L"CImageButton", control::kWebsiteButton, CRect());
  Font(website)->SetImage(skin::kWebsiteButton, 4);
  texts_.Tooltip(website, kWebsiteTooltip);

  if (auto* gauge = dynamic_cast<BatteryCtrl*>(w.CreateControl(L"BatteryCtrl", control::kBattery, CRect()))) {
    gauge->SetImage(skin::kBatteryFrame, 1);
    gauge->SetBatteryIcon(skin::kBatteryFill, skin::kBatteryCharging);
  }
  auto* icon = Font(w.CreateArea(L"MPicture", control::kConnectionIcon, CRect()));
  icon->SetImage(skin::kCableIcon, 1);
  MControl* picture = w.CreateArea(L"MPicture", control::kMousePicture, CRect());
  picture->SetVisible(0);
  ShowIndicators(false);
  // The page title changes with the page; a language change renews it.
  texts_.Custom([this] {
    if (auto* t = Font(window_.GetControl(control::kPageTitle))) {
      t->SetTitle(page_title_ ? texts_.Text(page_title_).c_str() : L"");
    }
    if (MControl* c = window_.GetControl(control::kCloseButton)) c->SetTooltip(texts_.Text(close_tooltip_).c_str());
  });
}

void TitleArea::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* c = window_.GetControl(id)) c->SetRect(rect);
  };
  place(control::kBackground, CRect(0, 0, w, h));
  place(control::kFrameLeft, CRect(0, 0, 1, h));
  place(control::kFrameRight, CRect(w - 1, 0, w, h));
  place(control::kFrameTop, CRect(0, 0, w, 1));
  place(control::kFrameBottom, CRect(0, h - 1, w, h));
  place(control::kTitle, CRect(w / 2 - 175, 10, w / 2 + 175, 40));
  place(control::kPageIcon, CRect(360, 1, 560, 51));
  place(control::kEmblem, CRect(510, 100, 690, 220));
  place(control::kCloseButton, CRect(w - 60, 10, w - 30, 40));
  place(control::kMinimiseButton, CRect(w - 110, 10, w - 80, 40));
  place(control::kWebsiteButton, CRect(w - 160, 10, w - 130, 40));
  place(control::kBattery, CRect(960, 10, 1039, 38));
  place(control::kConnectionIcon, CRect(900, 13, 940, 35));
  place(control::kMousePicture, CRect(650, 60, 850, 440));
}

void TitleArea::ShowPageHeader(int title_text, const wchar_t* icon, bool mouse_picture) {
  page_title_ = title_text;
  if (auto* t = Font(window_.GetControl(control::kPageTitle))) {
    t->SetTitle(title_text ? texts_.Text(title_text).c_str() : L"");
  }
  if (auto* p = Font(window_.GetControl(control::kPageIcon))) p->SetImage(icon, 1);
  if (MControl* e = window_.GetControl(control::kEmblem)) e->SetVisible(0);
  if (MControl* m = window_.GetControl(control::kMousePicture)) m->SetVisible(mouse_picture ? 1 : 0);
}

void TitleArea::ShowHomeHeader() {
  ShowPageHeader(0, nullptr, false);
  if (MControl* e = window_.GetControl(control::kEmblem)) e->SetVisible(1);
}

void TitleArea::SetCloseTooltip(int text_number) {
  close_tooltip_ = text_number;
  if (MControl* c = window_.GetControl(control::kCloseButton)) c->SetTooltip(texts_.Text(text_number).c_str());
}

void TitleArea::SetBattery(int level) {
  // The gauge keeps the last level the mouse reported.
  auto* gauge = dynamic_cast<BatteryCtrl*>(window_.GetControl(control::kBattery));
  if (gauge && level >= 0) gauge->SetBatteryInfo(level, 0);
}

void TitleArea::ShowIndicators(bool shown) {
  for (int id : {control::kBattery, control::kConnectionIcon}) {
    if (MControl* c = window_.GetControl(id)) c->SetVisible(shown ? 1 : 0);
  }
}

void TitleArea::SetConnectionIcon(const wchar_t* icon) {
  // Every link update passes here; an unchanged icon costs no reload.
  auto* p = Font(window_.GetControl(control::kConnectionIcon));
  if (p && p->GetImagePath() != icon) p->SetImage(icon, 1);
}

void TitleArea::SetMousePicture(const std::wstring& image) {
  if (auto* p = Font(window_.GetControl(control::kMousePicture))) p->SetImage(image.c_str(), 1);
}
