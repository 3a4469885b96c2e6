// Repaint requests and painting: which rectangle a change invalidates,
// which controls render again and which are only copied from their cache,
// and what lands in the 32-bit back buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"
#include "lumo/core/surface.h"
#include "lumo/core/thread_check.h"
#include "probe_controls.h"

namespace {

// The fixture's geometry carries the tests: under overlaps a's top left part, c overlaps b in the
// rectangle 200,40 to 250,60, and the a/under pair lies apart from the b/c pair. A change in one
// pair should therefore leave the counters of the other at zero.
class PaintingTest : public testing::Test {
 protected:
  void SetUp() override {
    // Parks the pointer outside the dialog, which starts at 100,100. A probe answers 1 to a mouse
    // move that changes its hover state, and such a move could disturb the counts.
    SetCursorPos(0, 0);
    ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 500, 400)));
    under = dialog.AddProbe(1, CRect(5, 5, 60, 40), 0);  // an area, drawn first
    under->colour = RGB(0, 0, 200);
    a = dialog.AddProbe(10, CRect(10, 10, 110, 60));
    b = dialog.AddProbe(11, CRect(150, 10, 250, 60));
    c = dialog.AddProbe(12, CRect(200, 40, 300, 90));  // over b
    b->colour = RGB(0, 200, 0);
    c->colour = RGB(200, 200, 0);
    // The first paint fills the caches and clears the pending update region. Only after it can the
    // counters be reset, so that each test counts just the painting it causes itself.
    PaintNow();
    ResetCounts();
  }
  // UpdateWindow sends WM_PAINT directly, without a message loop, and does nothing when no update
  // is pending. The counters and pixels can be checked as soon as it returns.
  void PaintNow() { UpdateWindow(dialog.GetSafeHwnd()); }
  void ResetCounts() {
    for (Probe* p : {under, a, b, c}) p->renders = p->draws = 0;
  }
  // Reads the box around the pending update region without erasing or validating it. It has to be
  // called before PaintNow, because painting validates the region and the result would then be
  // empty.
  CRect UpdateRect() {
    RECT r{};
    GetUpdateRect(dialog.GetSafeHwnd(), &r, FALSE);
    return r;
  }
  uint32_t Pixel(int x, int y) { return dialog.GetPaintManager().GetBackBuffer().Pixel(x, y); }
  static uint32_t Opaque(COLORREF c) { return PremultipliedFromColorRef(c, 255); }

  ProbeDialog dialog;
  Probe* under = nullptr;
  Probe* a = nullptr;
  Probe* b = nullptr;
  Probe* c = nullptr;
};

// Uses a dialog of its own because the fixture has already painted its one. The area's colour is
// assigned directly, before UpdateWindow, so the very first render uses it. Pixel 30,30 lies in
// both probes and so shows which was drawn last.
TEST_F(PaintingTest, FirstPaintRendersEveryControlInListOrderOverTheBackground) {
  ProbeDialog fresh;
  ASSERT_TRUE(fresh.CreateAt(CRect(100, 100, 300, 200)));
  Probe* area = fresh.AddProbe(1, CRect(5, 5, 60, 40), 0);
  Probe* top = fresh.AddProbe(2, CRect(20, 20, 80, 80));
  area->colour = RGB(0, 0, 200);
  UpdateWindow(fresh.GetSafeHwnd());
  EXPECT_EQ(area->renders, 1);
  EXPECT_EQ(top->renders, 1);
  const Surface& buffer = fresh.GetPaintManager().GetBackBuffer();
  EXPECT_EQ(buffer.Pixel(10, 10), Opaque(RGB(0, 0, 200)));
  EXPECT_EQ(buffer.Pixel(30, 30), Opaque(RGB(200, 0, 0)));  // the control over the area
  // No background image: a border colour frame around the back colour, at alpha 254.
  EXPECT_EQ(buffer.Pixel(0, 0), PremultipliedFromColorRef(0x575757, 254));
  EXPECT_EQ(buffer.Pixel(150, 90), PremultipliedFromColorRef(0x050505, 254));
}

TEST_F(PaintingTest, ChangeOfOneControlRepaintsOnlyItsRectangle) {
  a->SetColour(RGB(0, 0, 255));
  EXPECT_EQ(UpdateRect(), a->GetRect());
  PaintNow();
  EXPECT_EQ(a->renders, 1);
  EXPECT_EQ(under->renders, 0);
  EXPECT_EQ(under->draws, 1);  // under a: copied from its cache
  for (Probe* p : {b, c}) EXPECT_EQ(p->draws, 0);
  EXPECT_EQ(Pixel(50, 30), Opaque(RGB(0, 0, 255)));
  EXPECT_EQ(Pixel(170, 20), Opaque(RGB(0, 200, 0)));
}

// Since c overlaps b and comes later in the list, the invalid rectangle grows from b's to the
// union of both: 150,10,250,60 with 200,40,300,90 gives 150,10,300,90. Pixel 160,20 belongs to b
// alone, while 220,50 lies in the overlap.
TEST_F(PaintingTest, ChangeUnderALaterControlRendersThatControlAgainToo) {
  b->SetColour(RGB(0, 0, 255));
  EXPECT_EQ(UpdateRect(), CRect(150, 10, 300, 90));
  PaintNow();
  EXPECT_EQ(b->renders, 1);
  EXPECT_EQ(c->renders, 1);
  EXPECT_EQ(a->draws, 0);
  EXPECT_EQ(Pixel(160, 20), Opaque(RGB(0, 0, 255)));
  EXPECT_EQ(Pixel(220, 50), Opaque(RGB(200, 200, 0)));  // c still on top
}

// Nothing is listed after c, so the request does not grow beyond its rectangle. The part of b
// beneath it still has to be put back, which its cache does without a render.
TEST_F(PaintingTest, RequestFromTheLastControlRedrawsOnlyIt) {
  c->UpdateControl(1);
  EXPECT_EQ(UpdateRect(), c->GetRect());
  PaintNow();
  EXPECT_EQ(c->renders, 1);
  EXPECT_EQ(b->renders, 0);  // under it: copied
  EXPECT_EQ(a->draws, 0);
}

TEST_F(PaintingTest, DistantChangesPaintTheirRectanglesAndNotTheSpaceBetween) {
  // Sits inside the box around a and c but touches neither: a ends at x 110, this probe spans 120
  // to 140 and c starts at 200. It would be drawn if painting went by the bounding box instead of
  // the separate rectangles.
  Probe* between = dialog.AddProbe(13, CRect(120, 65, 140, 90));
  // Paints the new probe first. Its own pending first paint would otherwise count as a draw in the
  // check below.
  PaintNow();
  ResetCounts();
  between->renders = between->draws = 0;
  a->SetColour(RGB(0, 0, 255));
  c->SetColour(RGB(0, 255, 255));
  EXPECT_EQ(UpdateRect(), CRect(10, 10, 300, 90));  // the box around both
  PaintNow();
  EXPECT_EQ(between->draws, 0);
  EXPECT_EQ(Pixel(50, 30), Opaque(RGB(0, 0, 255)));
  EXPECT_EQ(Pixel(280, 80), Opaque(RGB(0, 255, 255)));
}

// The thread check: each change of a control off its window's thread
// reaches the handler with the control; the same changes on the window's
// thread do not.
std::atomic<int> violations{0};
// Atomic, like the counter, because the handler writes them on the thread that made the change
// while the test reads them on the window's thread.
std::atomic<const MControl*> violator{nullptr};

void CountViolation(const MControl* control) {
  ++violations;
  violator = control;
}

TEST_F(PaintingTest, ChangesOffTheWindowThreadTripTheThreadCheck) {
  // The handler is process-wide state, so the previous one is kept and put back at the end for the
  // tests that follow.
  const ThreadViolationHandler before = SetThreadViolationHandler(&CountViolation);
  const struct {
    const char* change;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    // Visibility and enabled state are toggled rather than set, so the second call, from the other
    // thread, is again a real change.
    void (*apply)(Probe*);
  } cases[] = {
      {"repaint", [](Probe* p) { p->UpdateControl(1); }},
      {"animation repaint", [](Probe* p) { p->UpdateAControl(0); }},
      {"invalidation", [](Probe* p) { p->InvalidateRect(nullptr, 0); }},
      {"rectangle", [](Probe* p) { p->SetRect(CRect(12, 12, 112, 62)); }},
      {"visibility", [](Probe* p) { p->SetVisible(p->IsVisible() ? 0 : 1, 0); }},
      {"enabled state", [](Probe* p) { p->SetEnabled(p->IsEnabled() ? 0 : 1); }},
  };
  for (const auto& c : cases) {
    // Both are cleared for each case, so a violation seen in one cannot satisfy the checks of the
    // next.
    violations = 0;
    violator = nullptr;
    c.apply(a);
    EXPECT_EQ(violations, 0) << c.change << " on the window thread";
    std::thread other([&c, this] { c.apply(a); });
    // Joining before the checks makes the handler's writes complete and visible, and ends the
    // thread's use of the captured reference to the loop variable.
    other.join();
    // At least one, not exactly one: a single change may pass the check more than once on its way.
    EXPECT_GE(violations, 1) << c.change << " from another thread";
    EXPECT_EQ(violator, a) << c.change;
  }
  SetThreadViolationHandler(before);
}

TEST_F(PaintingTest, RepaintWithoutRedrawOnlyCopiesTheCache) {
  a->UpdateAControl(0);
  EXPECT_EQ(a->IsAnimate(), 1);
  EXPECT_EQ(UpdateRect(), a->GetRect());
  PaintNow();
  EXPECT_EQ(a->draws, 1);
  EXPECT_EQ(a->renders, 0);
}

// The two pixels tell the cases apart. Point 100,50 lies in a but outside under, which ends at
// 60,40, so the back colour shows; 20,20 lies in both, so the area reappears.
TEST_F(PaintingTest, HiddenControlLeavesTheBackgroundBehind) {
  a->SetVisible(0);
  PaintNow();
  EXPECT_EQ(a->draws, 0);
  EXPECT_EQ(Pixel(100, 50), PremultipliedFromColorRef(0x050505, 254));
  EXPECT_EQ(Pixel(20, 20), Opaque(RGB(0, 0, 200)));  // the area it covered
}

TEST_F(PaintingTest, LayeredWindowRepaintsAsAWhole) {
  dialog.SetLayeredWindow(1);
  a->UpdateControl(1);
  CRect client;
  // For a layered window the request for a alone has to cover the full client area, which is why
  // b, far from a, is drawn once as well.
  dialog.GetClientRect(client);
  EXPECT_EQ(UpdateRect(), client);
  PaintNow();
  EXPECT_EQ(b->draws, 1);
  EXPECT_EQ(a->renders, 1);
  EXPECT_TRUE(GetWindowLongPtrW(dialog.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(Pixel(50, 30), Opaque(RGB(200, 0, 0)));
}

TEST_F(PaintingTest, MissingBackgroundImageKeepsTheColourFill) {
  EXPECT_EQ(dialog.LoadBKImage(L"no-such-background.png"), 0);
  dialog.GetPaintManager().Invalidate();
  PaintNow();
  EXPECT_EQ(Pixel(390, 290), PremultipliedFromColorRef(0x050505, 254));
}

TEST_F(PaintingTest, OverlayMessageIsDrawnOverTheControls) {
  // The empty rectangle asks for the default place. In the 400 × 300 client the left edge is (400
  // - 200) / 2 = 100 and the top is 300 - 2 - 58 = 240.
  dialog.SetMessage(L"Saved", CRect(), MsgInfo);
  const CRect box = dialog.GetPaintManager().GetOverlay().Rect();
  EXPECT_EQ(box, CRect(100, 240, 300, 298));  // 200 × 58, centred, 2 above the bottom
  PaintNow();
  // The inner fill 0xFEFEFE at alpha 255 over the box's left edge area.
  const uint32_t inside = Pixel(box.right - 4, box.top + 4);
  // The mask drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(inside & 0x00FFFFFFu, 0x00FEFEFEu);
}

TEST_F(PaintingTest, DropBitmapIsTheControlsOwnPixels) {
  // The rectangle is in client coordinates and starts at b's corner, so bitmap pixel 10,10 is
  // client point 160,20. That part of b is clear of c, which begins at y 40.
  HBITMAP image = dialog.GetPaintManager().GetDropBitmap(b, CRect(150, 10, 200, 30), 0);
  ASSERT_NE(image, nullptr);
  BITMAP info{};
  GetObjectW(image, sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 50);
  EXPECT_EQ(info.bmHeight, 20);
  EXPECT_EQ(info.bmBitsPixel, 32);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, image);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 200, 0));
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back first. The returned bitmap is the caller's to delete.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(image);
}

// GDI drawing leaves the alpha byte at 0, which would make coloured pixels vanish when composed.
// The fix makes a pixel opaque only if its alpha is 0 and its colour is not; an all-zero pixel
// stays transparent and partial alpha is kept.
TEST(SurfaceTest, GdiAlphaFixOnlyTouchesTransparentColouredPixels) {
  Surface s;
  ASSERT_TRUE(s.Create(3, 1));
  s.Bits()[0] = 0x00102030;
  s.Bits()[1] = 0x00000000;
  s.Bits()[2] = 0x80102030;
  s.FixGdiAlpha(CRect(0, 0, 3, 1));
  EXPECT_EQ(s.Pixel(0, 0), 0xFF102030u);
  EXPECT_EQ(s.Pixel(1, 0), 0x00000000u);
  EXPECT_EQ(s.Pixel(2, 0), 0x80102030u);
}

TEST(OriginPointTest, PlacesAnItemByAlignment) {
  struct Case {
    int w, h, tw, th;
    unsigned h_align, v_align;
    CPoint expected;
  };
  // Centring halves the free space: (100 - 20) / 2 = 40 across and (50 - 20) / 2 = 15 down. Right
  // and bottom use all of it, 80 and 30. An item wider than the box is not clamped: 100 - 130
  // gives -30.
  const Case cases[] = {
      {100, 50, 20, 20, 1, 4, CPoint(40, 15)},   // centre, centre
      {100, 50, 20, 20, 0, 0, CPoint(0, 0)},     // left, top
      {100, 50, 20, 20, 2, 8, CPoint(80, 30)},   // right, bottom
      {100, 50, 130, 20, 2, 0, CPoint(-30, 0)},  // wider than the box
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MRender::GetOriginPoint(c.w, c.h, c.tw, c.th, c.h_align, c.v_align), c.expected);
  }
  EXPECT_EQ(MRender::GetOriginPoint(CRect(10, 20, 110, 70), 20, 20, 1, 4), CPoint(50, 37));
}

}  // namespace
