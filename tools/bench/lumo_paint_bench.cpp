// lumo_paint_bench: how long a 1200 × 720 skinned window with 100 controls
// takes to paint, and how much of it one changed control repaints.
//
// Each control is a push-button-like tile that renders four state columns
// of a nine-sliced skin strip plus its title with GDI+ into its cache, then
// copies one column to the back buffer. Printed:
//   cold full repaint   every cache invalid (first paint, theme change),
//                       with skin and title, skin only, and a plain fill
//                       (the framework's own share: caches, copies, background)
//   warm full repaint   every cache valid (window uncovered)
//   one control         the rectangle one control's change invalidates
//   WM_PAINT round trip UpdateWindow for that change, including the
//                       manager's 15 ms pause that caps repaint bursts
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lumo/core/manager.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/render/render.h"

namespace {

// Ten columns of 120 px and ten rows of 72 px fill the 1200 × 720 window exactly. InitUI divides
// these as integers, so a column count that does not divide the width leaves an unused strip at
// the right edge.
constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr int kWidth = 1200;
constexpr int kHeight = 720;

// The counter frequency is fixed while the system runs, so it is queried once, on the first call.
double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A 4-frame button strip (normal, hover, pressed, disabled) drawn in memory.
std::unique_ptr<Gdiplus::Bitmap> MakeStrip(int frame_width, int frame_height) {
  // The frames lie side by side: 60 × 30 frames make a 240 × 30 strip, and DrawControl finds the
  // frame width again by dividing by 4.
  auto strip = std::make_unique<Gdiplus::Bitmap>(frame_width * 4, frame_height, PixelFormat32bppARGB);
  Gdiplus::Graphics g(strip.get());
  // Alpha comes first, and all four top colours are translucent, so what lies under the tile shows
  // through.
  const Gdiplus::Color tops[] = {{230, 60, 60, 70}, {240, 80, 80, 95}, {250, 40, 40, 50}, {160, 60, 60, 60}};
  for (int i = 0; i < 4; ++i) {
    Gdiplus::Rect frame(i * frame_width, 0, frame_width, frame_height);
    Gdiplus::LinearGradientBrush fill(frame, tops[i], Gdiplus::Color(255, 20, 20, 24),
                                      Gdiplus::LinearGradientModeVertical);
    g.FillRectangle(&fill, frame);
    Gdiplus::Pen edge(Gdiplus::Color(255, 253, 168, 16), 2.0f);
    // The 2 px pen is centred on its line. In a 60 px frame the line runs from x = 1 to x = 58,
    // which keeps the stroke out of the neighbouring state's frame.
    g.DrawRectangle(&edge, frame.X + 1, frame.Y + 1, frame.Width - 3, frame.Height - 3);
  }
  return strip;
}

// A tile whose cache holds all four states next to each other, so a change of state needs another
// column copied, not a new rendering. The two counters separate calls that rebuilt the cache from
// calls that merely reached the tile; wmain uses them to prove what a repaint touched.
class SkinTile : public MControlFont {
 public:
  SkinTile(MObject* parent, unsigned id, CRect rect, const wchar_t* title, Gdiplus::Image* strip)
      : MControlFont(parent, id, rect, title, 1, 1, 1), strip_(strip) {}
  enum class Look { kSkinAndTitle, kSkinOnly, kPlainFill };
  int renders = 0;
  int draws = 0;
  int state = 0;
  Look look = Look::kSkinAndTitle;

  void DrawControl(HDC& hdc, CRect) override {
    ++draws;
    const int w = rect_.Width(), h = rect_.Height();
    // A false GetUpdate() means the cache is stale. All four columns are then rendered, not just
    // the visible one, which is why a cold repaint costs four drawings per tile.
    if (!GetUpdate()) {
      ++renders;
      UpdateMemDC(hdc, w * 4, h);
      if (look == Look::kPlainFill) {
        for (int column = 0; column < 4; ++column) {
          // Each column gets its own shade, 0xFF202020 to 0xFF202023. The branch returns before
          // any GDI+ object is built, so its time leaves out the cost of skin and text.
          GetCache().Fill(CRect(column * w, 0, (column + 1) * w, h), 0xFF202020u + column);
        }
        BlitCacheToWindow(hdc, state);
        return;
      }
      Gdiplus::Graphics g(GetMemDC());
      g.SetTextRenderingHint(GetTextRenderingHint());
      Gdiplus::FontFamily fallback(L"Arial");
      Gdiplus::FontFamily* family = GetFontFamily();
      // The fallback covers a null family. UnitPixel keeps the title at 14 pixels whatever the
      // screen's DPI.
      Gdiplus::Font font(family ? family : &fallback, 14.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
      Gdiplus::StringFormat format;
      format.SetAlignment(Gdiplus::StringAlignmentCenter);
      format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
      format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
      const int frame_width = static_cast<int>(strip_->GetWidth()) / 4;
      const int frame_height = static_cast<int>(strip_->GetHeight());
      for (int column = 0; column < 4; ++column) {
        // The background has to go in before the frame, because the translucent skin blends with
        // what is already in the cache.
        CopyBackgroundToCache(hdc, column);
        MRender::DrawImageFrame(g, strip_, CRect(column * w, 0, (column + 1) * w, h), column * frame_width, 0,
                                frame_width, frame_height, 8);
        const Gdiplus::RectF box(static_cast<float>(column * w), 0.0f, static_cast<float>(w),
                                 static_cast<float>(h));
        // The length -1 tells GDI+ that the string ends at its null character.
        if (look == Look::kSkinAndTitle) g.DrawString(title_.c_str(), -1, &font, box, &format, GetTextBrush());
      }
    }
    // Reached with a fresh or a valid cache alike; on a warm repaint this copy is all the tile
    // does.
    BlitCacheToWindow(hdc, state);
  }

 private:
  // Borrowed, never deleted here: the bitmap must outlive the tile.
  Gdiplus::Image* strip_;
};

class BenchDialog : public MDialog {
 public:
  std::vector<SkinTile*> tiles;
  Gdiplus::Image* strip = nullptr;

  // Lays out the grid row by row, so a tile's index is row * 10 + column. The margins of 6 and 8
  // px turn a 120 × 72 cell into a 108 × 56 control and keep neighbours apart; the check that one
  // change draws one control depends on those gaps. Tile 45, for example, is row 4, column 5,
  // titled "Button 46", at 606,296-714,352.
  void InitUI(CRect) override {
    const int cell_w = kWidth / kColumns, cell_h = kHeight / kRows;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kColumns; ++col) {
        const CRect rect(col * cell_w + 6, row * cell_h + 8, (col + 1) * cell_w - 6, (row + 1) * cell_h - 8);
        const std::wstring title = L"Button " + std::to_wstring(row * kColumns + col + 1);
        auto* tile = new SkinTile(this, 100 + row * kColumns + col, rect, title.c_str(), strip);
        manager_.AddControl(tile);
        tiles.push_back(tile);
      }
    }
  }
};

// The starting values of best and worst make the first run replace both.
struct Stats {
  double mean = 0, best = 1e9, worst = 0;
};

// Adds took / runs in each round, so the mean is complete when the loop ends. With runs below 1
// nothing is timed and best stays at 1e9.
template <typename F>
Stats Measure(int runs, F run) {
  Stats s;
  for (int i = 0; i < runs; ++i) {
    const double start = NowMs();
    run();
    const double took = NowMs() - start;
    s.mean += took / runs;
    s.best = std::min(s.best, took);
    s.worst = std::max(s.worst, took);
  }
  return s;
}

void Print(const char* what, const Stats& s) {
  std::printf("%-34s mean %7.3f ms   best %7.3f ms   worst %7.3f ms\n", what, s.mean, s.best, s.worst);
}

}  // namespace

// Returns 0 on success, 1 when GDI+ or the window fails to start, and 2 when one control's change
// repainted more or less than that control.
int wmain() {
  if (!Manager::InitGdiplus()) {
    std::printf("GDI+ did not start\n");
    return 1;
  }
  int exit_code = 0;
  {
    // Declared before the dialog and so destroyed after it, since the tiles keep a plain pointer
    // to this bitmap. The enclosing block ends both before GDI+ is shut down.
    auto strip = MakeStrip(60, 30);
    BenchDialog dialog;
    // Must be set before Create, so that InitUI has the strip to hand to its tiles.
    dialog.strip = strip.get();
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!dialog.Create(nullptr, L"lumo_paint_bench", style, 0, CRect(0, 0, kWidth, kHeight))) {
      std::printf("the window could not be created\n");
      return 1;
    }
    // Carries out the pending first paint now, so it does not fall into a measurement.
    UpdateWindow(dialog.GetSafeHwnd());
    PaintManager& pm = dialog.GetPaintManager();
    HWND window = dialog.GetSafeHwnd();
    HDC screen_dc = GetDC(window);
    const CRect client(0, 0, kWidth, kHeight);
    // GDI may batch calls; GdiFlush makes the copy finish inside the timed run.
    auto present = [&](const CRect& r) {
      BitBlt(screen_dc, r.left, r.top, r.Width(), r.Height(), pm.GetBackBuffer().DC(), r.left, r.top, SRCCOPY);
      GdiFlush();
    };

    std::printf("window %d x %d, %zu controls (4 state columns each)\n\n", kWidth, kHeight, dialog.tiles.size());
    const int runs = 40;
    const struct {
      const char* name;
      SkinTile::Look look;
    } looks[] = {{"cold full repaint: skin and title", SkinTile::Look::kSkinAndTitle},
                 {"cold full repaint: skin only", SkinTile::Look::kSkinOnly},
                 {"cold full repaint: plain fill", SkinTile::Look::kPlainFill}};
    for (const auto& look : looks) {
      for (SkinTile* t : dialog.tiles) t->look = look.look;
      // The skinned looks get 5 runs because each renders 400 columns with GDI+; the plain fill
      // gets 40.
      Print(look.name, Measure(look.look == SkinTile::Look::kPlainFill ? runs : 5, [&] {
              // Marks each cache stale before each run; without it, the runs after the first would
              // measure a warm repaint.
              for (SkinTile* t : dialog.tiles) t->SetUpdate(0, 0);
              pm.PaintBuffer(client);
              present(client);
            }));
    }
    // The last cold pass left the tiles on plain fill. The single-control pass renders again and
    // should pay for skin and title.
    for (SkinTile* t : dialog.tiles) t->look = SkinTile::Look::kSkinAndTitle;
    Print("warm full repaint (all copied)", Measure(runs, [&] {
            pm.PaintBuffer(client);
            present(client);
          }));

    SkinTile* changed = dialog.tiles[45];
    // Empties the update region first, so that the rectangle read below comes from this one
    // UpdateControl call.
    ValidateRect(window, nullptr);
    changed->UpdateControl(1);
    RECT dirty{};
    GetUpdateRect(window, &dirty, FALSE);
    ValidateRect(window, nullptr);
    // The cold and warm passes have raised these counters on all tiles; the check below needs them
    // to start from zero.
    for (SkinTile* t : dialog.tiles) t->renders = t->draws = 0;
    Print("one control changed", Measure(runs, [&] {
            // Steps through 0, 1, 2, 3 and back to 0, so each run shows a different column.
            changed->state = (changed->state + 1) % 4;
            changed->UpdateControl(1);
            // Drops the pending WM_PAINT, as the next two lines paint and present the rectangle
            // directly.
            ValidateRect(window, nullptr);
            pm.PaintBuffer(dirty);
            present(dirty);
          }));
    int rendered = 0, drawn = 0;
    for (SkinTile* t : dialog.tiles) {
      // Counts tiles, not calls: the changed tile was rendered in many runs but adds one here.
      rendered += t->renders > 0 ? 1 : 0;
      drawn += t->draws > 0 ? 1 : 0;
    }
    const CRect r(dirty);
    std::printf("  repainted rectangle %ld,%ld-%ld,%ld (%d x %d = the control's own %d x %d)\n", r.left, r.top,
                r.right, r.bottom, r.Width(), r.Height(), changed->GetRect().Width(), changed->GetRect().Height());
    std::printf("  controls rendered again: %d, controls drawn at all: %d\n", rendered, drawn);
    // Turns the timing into a check as well: a larger rectangle or a neighbour drawn along with
    // the tile fails the run.
    if (CRect(dirty) != changed->GetRect() || rendered != 1 || drawn != 1) exit_code = 2;

    Print("WM_PAINT round trip (one control)", Measure(10, [&] {
            changed->UpdateControl(1);
            // Sends WM_PAINT straight to the window procedure and returns after it was handled, so
            // no message loop is needed.
            UpdateWindow(window);
          }));
    ReleaseDC(window, screen_dc);
  }
  Manager::UnInitGdiplus();
  return exit_code;
}
