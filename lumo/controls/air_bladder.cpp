/*
 * Shows a text bubble in a layered window that takes no focus. SetAirBladderMsg stores the
 * message, measures it, lets Place turn size and anchor into a screen rectangle, and has Paint
 * draw frame, arrow and text into image_ and hand the result to the window. ShowBubble shows or
 * hides the window separately, and a timer or a loss of focus can hide it as well. Measuring and
 * drawing must use the same font and line height, or the text no longer fits the rectangle.
 */
#include "lumo/controls/air_bladder.h"

#include <algorithm>
#include <cmath>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/resource_ids.h"
#include "lumo/core/render/skin_paths.h"

namespace {

constexpr Gdiplus::REAL kTextSize = 14.0f;
constexpr int kCorner = 6;

IAirBladder* MakeBubble(PaintManager* manager) { return new MAirBladder(manager); }

// Static initialisation hands the factory to PaintManager, so the core can create bubbles without
// naming this class.
const bool kRegistered = (PaintManager::SetAirBladderFactory(&MakeBubble), true);

}  // namespace

MAirBladder::MAirBladder(PaintManager* manager) : manager_(manager) {
  // The embedded face, so the bubble reads the same on every machine.
  HMODULE module = ToolkitModule();
  HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(LUMO_RES_FONT_SEMIBOLD), L"ttf");
  HGLOBAL data = resource ? ::LoadResource(module, resource) : nullptr;
  const void* bytes = data ? ::LockResource(data) : nullptr;
  if (bytes) {
    // family_ comes from this collection, so the collection is kept as a member; declared before
    // family_, it is destroyed after it.
    fonts_ = std::make_unique<Gdiplus::PrivateFontCollection>();
    fonts_->AddMemoryFont(bytes, static_cast<INT>(::SizeofResource(module, resource)));
    int found = 0;
    // Without a usable family the flag stays false, and measuring and text drawing are both
    // skipped.
    has_family_ = fonts_->GetFamilyCount() > 0 && fonts_->GetFamilies(1, &family_, &found) == Gdiplus::Ok && found == 1;
  }
  // Created with an empty rectangle; Paint supplies position and size later.
  Create(manager->GetPaintWnd(), L"AirBladder Window", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
         WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE, CRect());
  LoadBKImage(L"img_tip_bk.png");
  LoadArrowLImage(L"img_tip_arrow_left.png");
  LoadArrowRImage(L"img_tip_arrow_right.png");
  LoadArrowTImage(L"img_tip_arrow_top.png");
}

// The window goes first, while the members its messages may use still exist.
MAirBladder::~MAirBladder() { DestroyWindow(); }

bool MAirBladder::Load(Picture& picture, const wchar_t* file) {
  // A null file clears the picture, and Paint then leaves that part out.
  picture.info = file ? manager_->AddImgResInfo(file, 1) : nullptr;
  return picture.info != nullptr;
}

bool MAirBladder::LoadBKImage(const wchar_t* file) { return Load(back_, file); }
bool MAirBladder::LoadArrowLImage(const wchar_t* file) { return Load(arrow_left_, file); }
bool MAirBladder::LoadArrowRImage(const wchar_t* file) { return Load(arrow_right_, file); }
bool MAirBladder::LoadArrowTImage(const wchar_t* file) { return Load(arrow_top_, file); }

// The margins around the text leave room for frame and arrow. In right mode, anchor (100, 200)
// with 80 by 20 text gives left 100, top 180, right 220, bottom 220: centred on the anchor's
// height. Below mode gives 75, 200, 195, 250 for the same input.
CRect MAirBladder::Place(int w, int h) const {
  const POINT pt = anchor_;
  switch (mode_) {
    case AirBladderModeRight: return CRect(pt.x, pt.y - h / 2 - 10, pt.x + w + 40, pt.y - h / 2 - 10 + h + 20);
    case AirBladderModeLeft: return CRect(pt.x - w - 40, pt.y - 27, pt.x, pt.y + h - 7);
    case AirBladderModeBelow: return CRect(pt.x - 25, pt.y, pt.x + w + 15, pt.y + h + 30);
    case AirBladderModeAbove: return CRect(pt.x - (w + 30) / 2, pt.y - h - 20, pt.x - (w + 30) / 2 + w + 30, pt.y);
    case AirBladderModeTip: return CRect(pt.x, pt.y - 10, pt.x + w + 40, pt.y + h - 45);
    default: return CRect();
  }
}

int MAirBladder::SetAirBladderMsg(const wchar_t* text, POINT screen_point, AIRBLADDER_TYPE type,
                                  AIRBLADDER_MODE mode) {
  const std::wstring value = text ? text : L"";
  // An unchanged message returns before painting and before SetTimer, so repeating it does not
  // prolong the bubble's time on screen.
  if (value == text_ && screen_point.x == anchor_.x && screen_point.y == anchor_.y && type == type_ &&
      mode == mode_) {
    return 1;
  }
  text_ = value;
  anchor_ = screen_point;
  type_ = type;
  mode_ = mode;
  // Two line breaks make three lines. Tip mode counts two fewer but at least one, so four lines
  // count as two.
  lines_ = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), L'\n'));
  if (mode_ == AirBladderModeTip) lines_ = std::max(lines_ - 2, 1);

  int w = 0;
  int h = 0;
  if (has_family_) {
    const Gdiplus::Font font(&family_, kTextSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const SIZE size = MRender::GetTextBounds(font, format, text_);
    w = size.cx;
    // GetHeight needs a Graphics for its resolution; a one-pixel bitmap supplies one without a
    // window.
    Gdiplus::Bitmap probe(1, 1, PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&probe);
    // Rounded up per line, as in Paint, so that both work with the same whole-pixel line height.
    h = static_cast<int>(std::ceil(font.GetHeight(&g))) * lines_;
  }
  const CRect screen = Place(w, h);
  Paint(screen);
  if (type_ != AirBladderTypePersistent) {
    SetTimer(kHideTimer, kHideMs);
  } else {
    // A timer left from an earlier message would otherwise hide this persistent one.
    KillTimer(kHideTimer);
  }
  return 1;
}

void MAirBladder::Paint(const CRect& screen) {
  // The order matters: the surface is created only for a valid window and a non-empty rectangle.
  // On failure an existing window shrinks to nothing, so the previous bubble does not stay
  // visible.
  if (!IsValid() || screen.IsRectEmpty() || !image_.Create(screen.Width(), screen.Height())) {
    if (IsValid()) ::SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  // Zero is fully transparent, so whatever frame, arrow and text leave uncovered stays
  // see-through.
  image_.Fill(CRect(0, 0, image_.Width(), image_.Height()), 0);
  {
    // The inner scope ends the canvas before the surface's DC is handed to the window below.
    SurfaceGraphics canvas(image_);
    if (!canvas.IsValid()) return;
    Gdiplus::Graphics& g = canvas.G();
    const int w = screen.Width();
    const int h = screen.Height();
    if (back_.info) {
      MRender::DrawImageFrame(g, back_.info->image.get(), CRect(0, 0, w - 1, h - 1), 0, 0, back_.info->frameWidth,
                              back_.info->frameHeight, kCorner);
    }
    // The arrow points at the anchor from the side facing it.
    const auto arrow = [&](const Picture& p, int x, int y) {
      if (p.info) g.DrawImage(p.info->image.get(), x, y, p.info->frameWidth, p.info->frameHeight);
    };
    // Screen coordinates become bubble coordinates here: anchor 200 with top 180 gives 20, and a
    // 12-pixel arrow starts at 14. A bubble on the right uses the left arrow and the reverse;
    // above and tip modes draw none.
    const int ay = anchor_.y - screen.top;
    if (mode_ == AirBladderModeRight && arrow_left_.info) arrow(arrow_left_, 0, ay - arrow_left_.info->frameHeight / 2);
    if (mode_ == AirBladderModeLeft && arrow_right_.info) {
      arrow(arrow_right_, w - arrow_right_.info->frameWidth - 1, ay - arrow_right_.info->frameHeight / 2);
    }
    if (mode_ == AirBladderModeBelow && arrow_top_.info) {
      arrow(arrow_top_, anchor_.x - screen.left - arrow_top_.info->frameWidth / 2, 0);
    }
    if (has_family_ && !text_.empty()) {
      const Gdiplus::Font font(&family_, kTextSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
      const int line = static_cast<int>(std::ceil(font.GetHeight(&g)));
      const bool centred = lines_ == 1 || mode_ == AirBladderModeAbove;
      Gdiplus::StringFormat format;
      format.SetAlignment(centred ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
      format.SetLineAlignment(centred ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
      format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
      // The block of lines is centred vertically, then moved down one pixel for each line after
      // the first. One 20-pixel line in a height of 40 starts at 10; the sides keep 8 pixels each.
      const Gdiplus::RectF box(8.0f, static_cast<Gdiplus::REAL>((h - lines_ * line) / 2 + lines_ - 1),
                               static_cast<Gdiplus::REAL>(w - 16), static_cast<Gdiplus::REAL>(lines_ * line + 2));
      Gdiplus::SolidBrush ink(Gdiplus::Color(0xFE141414));
      g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
      MRender::DrawString(g, text_, font, box, format, ink);
    }
  }
  // Finishes batched GDI drawing before the bitmap is read.
  GdiFlush();
  POINT position{screen.left, screen.top};
  SIZE size{screen.Width(), screen.Height()};
  POINT origin{0, 0};
  // A constant alpha of 255 leaves transparency to the pixels' own alpha, which must be
  // premultiplied.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::UpdateLayeredWindow(window_, nullptr, &position, &size, image_.DC(), &origin, 0, &blend, ULW_ALPHA);
}

void MAirBladder::ShowBubble(int show) {
  if (!IsValid()) return;
  // Hiding drops the pending timer, so it cannot cut short a bubble shown later.
  if (!show) KillTimer(kHideTimer);
  ::ShowWindow(window_, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

LRESULT MAirBladder::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_TIMER:
      if (wparam == kHideTimer) {
        ShowBubble(0);
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      // Tip bubbles survive a loss of focus. The message is still passed on, unlike the hide
      // timer's, which ends here.
      if (mode_ != AirBladderModeTip) ShowBubble(0);
      break;
    default:
      break;
  }
  return CallChained(msg, wparam, lparam);
}
