/*
 * Builds the window's frame and title band, places them on resizing and changes them as pages,
 * battery and connection change. Build creates the controls and keeps pointers to those that
 * change later; Size finds the ones it places by id. The numbers of the page title and the close
 * tooltip are kept as state, so one text binding can renew them after a language change. The
 * methods that change controls need Build to have run.
 */
#include "periconf/ui/window/title_area_win32.h"

#include "lumo/controls/area.h"
#include "lumo/controls/button.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/picture.h"
#include "lumo/controls/text.h"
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

}  // namespace

void TitleArea::Build(const std::wstring& caption, int close_tooltip) {
  MDialog& w = window_;
  Make<MPicture>(w, control::kBackground, CRect(), L"", lumo::Layer::kArea)->SetImage(skin::kMainBackground, 1);
  for (int id : {control::kFrameLeft, control::kFrameRight, control::kFrameTop, control::kFrameBottom}) {
    Make<CArea>(w, id, CRect(), L"", lumo::Layer::kArea)
        ->SetTransparent(kFrameLineAlpha, kFrameLineAlpha, kFrameLineColour);
  }
  side_areas_ = {Make<CArea>(w, control::kLeftArea, CRect(), L"", lumo::Layer::kArea),
                 Make<CArea>(w, control::kRightArea, CRect(), L"", lumo::Layer::kArea)};
  Make<MPicture>(w, control::kLogo, CRect(), L"", lumo::Layer::kArea)->SetImage(skin::kProductLogo, 1);

  // The caption is given as finished text and is not bound, so a language change leaves it as it
  // is.
  auto* title = Make<MText>(w, control::kTitle, CRect(), caption.c_str(), lumo::Layer::kArea);
  title->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  // The full product name fits the title band at this size.
  title->SetFontWidth(21);
  title->SetFontStyle(1);
  title->SetAlignment(1);
  page_title_text_ = Make<MText>(w, control::kPageTitle, CRect(), L"", lumo::Layer::kArea);
  page_title_text_->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  page_title_text_->SetFontWidth(22);
  // Empty until a page shows: the product's wordmark would run into the title.
  page_icon_ = Make<MPicture>(w, control::kPageIcon, CRect(), L"", lumo::Layer::kArea);
  emblem_ = Make<MPicture>(w, control::kEmblem, CRect(), L"", lumo::Layer::kArea);
  emblem_->SetImage(skin::kEmblem, 1);

  close_ = Make<CImageButton>(w, control::kCloseButton);
  close_->SetImage(skin::kCloseButton, 4);
  // Uses close_, so it has to follow the button's creation. This tooltip is not bound by number
  // like the next two, because its number can change later.
  SetCloseTooltip(close_tooltip);
  auto* minimise = Make<CImageButton>(w, control::kMinimiseButton);
  minimise->SetImage(skin::kMinimiseButton, 4);
  texts_.Tooltip(minimise, kMinimiseTooltip);
  auto* website = Make<CImageButton>(w, control::kWebsiteButton);
  website->SetImage(skin::kWebsiteButton, 4);
  texts_.Tooltip(website, kWebsiteTooltip);

  battery_ = Make<BatteryCtrl>(w, control::kBattery);
  battery_->SetImage(skin::kBatteryFrame, 1);
  battery_->SetBatteryIcon(skin::kBatteryFill, skin::kBatteryCharging);
  connection_icon_ = Make<MPicture>(w, control::kConnectionIcon, CRect(), L"", lumo::Layer::kArea);
  connection_icon_->SetImage(skin::kCableIcon, 1);
  mouse_picture_ = Make<MPicture>(w, control::kMousePicture, CRect(), L"", lumo::Layer::kArea);
  mouse_picture_->SetVisible(0);
  // Hides the gauge and the connection icon until ShowIndicators(true); both must already exist
  // here.
  ShowIndicators(false);
  // The page title changes with the page; a language change renews it.
  texts_.Custom([this] {
    // Runs once during Build, when the title number is still 0 and gives an empty title. Reading
    // the stored numbers on each run, instead of capturing them, keeps the latest page title and
    // close tooltip.
    page_title_text_->SetTitle(page_title_ ? texts_.Text(page_title_).c_str() : L"");
    close_->SetTooltip(texts_.Text(close_tooltip_).c_str());
  });
}

// The system buttons keep their distance from the right edge, while the gauge, icons and pictures
// have fixed positions. At a width of 1200 the title spans 425 to 775, the close button 1140 to
// 1170 and the website button 1040 to 1070, just right of the gauge, which ends at 1039. A
// narrower window or a moved button has to take that gap into account.
void TitleArea::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    // Looks controls up by id because some, such as the background and the frame lines, have no
    // field; an id without a control is skipped.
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
  // Stored for the binding made in Build; without it a language change would bring back the
  // previous page's title.
  page_title_ = title_text;
  page_title_text_->SetTitle(title_text ? texts_.Text(title_text).c_str() : L"");
  page_icon_->SetImage(icon, 1);
  emblem_->SetVisible(0);
  mouse_picture_->SetVisible(mouse_picture ? 1 : 0);
}

void TitleArea::ShowHomeHeader() {
  // Comes first because ShowPageHeader hides the emblem; the other way round the home page would
  // lose it.
  ShowPageHeader(0, nullptr, false);
  emblem_->SetVisible(1);
}

void TitleArea::ShowSideAreas(bool shown) {
  for (CArea* area : side_areas_) area->SetVisible(shown ? 1 : 0);
}

void TitleArea::SetCloseTooltip(int text_number) {
  // The number is stored as well as shown, so the next language change looks up this tooltip and
  // not an earlier one.
  close_tooltip_ = text_number;
  close_->SetTooltip(texts_.Text(text_number).c_str());
}

// A negative level leaves the gauge untouched, while 0 is drawn as a real level.
void TitleArea::SetBattery(int level) {
  // The gauge keeps the last level the mouse reported.
  if (level >= 0) battery_->SetBatteryInfo(level, 0);
}

// Changes visibility only; the level and the icon set while hidden are there when the two are
// shown again.
void TitleArea::ShowIndicators(bool shown) {
  battery_->SetVisible(shown ? 1 : 0);
  connection_icon_->SetVisible(shown ? 1 : 0);
}

void TitleArea::SetConnectionIcon(const wchar_t* icon) {
  // Every link update passes here; an unchanged icon costs no reload.
  if (connection_icon_->GetImagePath() != icon) connection_icon_->SetImage(icon, 1);
}

// Changes the image without showing it; ShowPageHeader decides whether the picture is visible.
void TitleArea::SetMousePicture(const std::wstring& image) { mouse_picture_->SetImage(image.c_str(), 1); }
