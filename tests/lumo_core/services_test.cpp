// The window-wide services: the message and progress overlay, the drop
// shadow, and OLE drops turned into bitmaps.
#include <gtest/gtest.h>

#include "lumo/core/drag_source.h"
#include "lumo/core/drop_target.h"
#include "lumo/core/message_overlay.h"
#include "lumo/core/mshadow.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/scoped_handles.h"
#include "probe_controls.h"

namespace {

// ---- overlay (timer ticks are fed by hand) ----------------------------------------------

const CRect kClient(0, 0, 400, 300);

TEST(OverlayTest, MessageHoldsThenFadesOutInStepsOfTen) {
  MessageOverlay overlay;
  overlay.SetMessage(L"Saved", CRect(10, 10, 210, 68), MsgWarning);
  EXPECT_TRUE(overlay.IsShown());
  EXPECT_EQ(overlay.Alpha(), 255);
  EXPECT_EQ(overlay.Level(), MsgWarning);
  // The hold timer and the fade timer are separate ids. Feeding the hold tick switches to the fade
  // without changing alpha, and each fade tick then takes off 10.
  EXPECT_TRUE(overlay.OnTimer(MessageOverlay::kHoldTimer));
  EXPECT_EQ(overlay.Alpha(), 255);  // the hold only starts the fade
  overlay.OnTimer(MessageOverlay::kFadeTimer);
  EXPECT_EQ(overlay.Alpha(), 245);
  // Starts at 1 for the fade tick already fed above. The limit of 100 ends the loop if alpha never
  // reaches 0.
  int ticks = 1;
  while (overlay.Alpha() > 0 && ticks < 100) {
    overlay.OnTimer(MessageOverlay::kFadeTimer);
    ++ticks;
  }
  EXPECT_EQ(ticks, 24);  // 255 → 15 in 24 steps, then cleared
  EXPECT_FALSE(overlay.IsShown());
  // An id the overlay does not know is reported as not handled, so its owner can pass it on.
  EXPECT_FALSE(overlay.OnTimer(1234));
}

TEST(OverlayTest, ProgressCloseToTheShownValueJumpsAndAtTheEndFades) {
  MessageOverlay overlay;
  overlay.SetProgress(4, L"Writing", CRect(), kClient);
  EXPECT_EQ(overlay.Progress(), 4);  // less than 6 above: at once
  EXPECT_EQ(overlay.Rect(), CRect(0, 240, 400, 298));  // the bottom strip
  // The target is 46 above the shown value, too far to jump, so the bar stays at 4 until the
  // progress timer ticks.
  overlay.SetProgress(50, L"Writing", CRect(), kClient);
  EXPECT_EQ(overlay.Progress(), 4);
  overlay.OnTimer(MessageOverlay::kProgressTimer);
  EXPECT_EQ(overlay.Progress(), 6);  // 2 per tick toward the target
  // From 6 the target is reached after (50 - 6) / 2 = 22 ticks. The other 8 check that the bar
  // stops there.
  for (int i = 0; i < 30; ++i) overlay.OnTimer(MessageOverlay::kProgressTimer);
  EXPECT_EQ(overlay.Progress(), 50);  // never past the target

  overlay.SetProgress(97, L"Writing", CRect(), kClient);
  // The distance of 47 is odd: 23 ticks lead to 96 and the next one must stop at 97 instead of
  // going on to 98.
  for (int i = 0; i < 30; ++i) overlay.OnTimer(MessageOverlay::kProgressTimer);
  EXPECT_EQ(overlay.Progress(), 97);
  // Only 3 above the shown value, so it jumps to the end, and the finished bar then answers the
  // fade timer.
  overlay.SetProgress(100, L"Done", CRect(), kClient);
  EXPECT_EQ(overlay.Progress(), 100);
  overlay.OnTimer(MessageOverlay::kFadeTimer);
  EXPECT_EQ(overlay.Alpha(), 245);
}

TEST(OverlayTest, RepeatedTargetIsIgnoredAndAFinishedBarStartsAfresh) {
  MessageOverlay overlay;
  overlay.SetProgress(100, L"Done", CRect(1, 2, 3, 4), kClient);
  // The same target again is dropped as a whole, text and rectangle included, so the box from the
  // first call stays.
  overlay.SetProgress(100, L"Again", CRect(), kClient);
  EXPECT_EQ(overlay.Rect(), CRect(1, 2, 3, 4));
  while (overlay.Alpha() > 0) overlay.OnTimer(MessageOverlay::kFadeTimer);
  // The same value is accepted now because the finished bar has faded out. The empty rectangle
  // selects the default strip, which shows that the call took effect.
  overlay.SetProgress(100, L"Again", CRect(), kClient);
  EXPECT_EQ(overlay.Rect(), CRect(0, 240, 400, 298));
  EXPECT_TRUE(overlay.IsShown());
}

// ---- shadow ------------------------------------------------------------------------------

TEST(ShadowTest, IntensityHasACoreAFadeAndAnEdge) {
  struct Case {
    int d, size;
    unsigned sharpness, darkness, expected;
  };
  // The core reaches to size minus sharpness, but not below 0. Past it the darkness falls by 1 /
  // (sharpness + 1) per pixel. For size 10 and sharpness 5 the core ends at 5, so distance 8 gives
  // 150 × (1 - 3/6) = 75 and distance 10 gives 150 × (1 - 5/6) = 25.
  const Case cases[] = {
      {0, 10, 5, 150, 150},  // inside the core (10 - 5)
      {4, 10, 5, 150, 150},
      {5, 10, 5, 150, 150},  // first fading pixel: 1 - 0/6
      {8, 10, 5, 150, 75},   // 1 - 3/6
      {10, 10, 5, 150, 25},  // the kernel edge
      {11, 10, 5, 150, 0},   // beyond it
      {0, 0, 5, 200, 200},   // no core when the size is below the sharpness
      {3, 0, 5, 200, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShadowIntensity(c.d, c.size, c.sharpness, c.darkness), c.expected) << c.d << " " << c.size;
  }
}

// A refused value returns 0 and leaves the stored one alone: the size is still 0 after 36, and the
// darkness still 255 after 256. Size may be negative down to -35, and one bad coordinate is enough
// to refuse a position.
TEST(ShadowTest, SettersRefuseValuesOutOfRange) {
  MShadow shadow;
  EXPECT_EQ(shadow.SetSize(36), 0);
  EXPECT_EQ(shadow.GetSize(), 0);
  EXPECT_EQ(shadow.SetSize(-35), 1);
  EXPECT_EQ(shadow.GetSize(), -35);
  EXPECT_EQ(shadow.SetDarkness(255), 1);
  EXPECT_EQ(shadow.SetDarkness(256), 0);
  EXPECT_EQ(shadow.GetDarkness(), 255u);
  EXPECT_EQ(shadow.SetSharpness(36), 0);
  EXPECT_EQ(shadow.SetPosition(35, -36), 0);
  EXPECT_EQ(shadow.SetShadowCorner(RECT{0, 0, -1, 0}), 0);
  EXPECT_EQ(shadow.SetImage(L"no-such-shadow.png"), 0);
}

TEST(ShadowTest, FollowsItsOwnerAroundTheScreen) {
  ProbeDialog owner;
  ASSERT_TRUE(owner.CreateAt(CRect(200, 200, 400, 300)));
  owner.CreateShadow(1, false);
  MShadow* shadow = owner.GetPaintManager().GetShadow();
  ASSERT_NE(shadow, nullptr);
  ASSERT_TRUE(owner.SetSize(10));
  // The handle is kept in a local, so it can still be tested after the owner and its shadow are
  // gone.
  HWND window = shadow->GetWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(shadow->GetState(), MShadow::kAttached | MShadow::kVisible | MShadow::kOwnerVisible);
  EXPECT_TRUE(IsWindowVisible(window));
  // The transparent style lets mouse input pass through the shadow to what lies beneath it.
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  CRect placed;
  GetWindowRect(window, &placed);
  // Owner grown by the size on each side, shifted by the offset (5, 5).
  EXPECT_EQ(placed, CRect(195, 195, 415, 315));

  owner.MoveWindow(300, 250, 200, 100);
  GetWindowRect(window, &placed);
  // The new corner follows the same sum as before: 300 - 10 + 5 = 295 and 250 - 10 + 5 = 245.
  EXPECT_EQ(placed.TopLeft(), CPoint(295, 245));

  owner.ShowWindow(SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(window));
  owner.DestroyWindow();
  EXPECT_FALSE(IsWindow(window));
}

// ---- drops ----------------------------------------------------------------------------------

ScopedBitmap SolidBitmap(int cx, int cy, COLORREF colour) {
  ScopedGetDC screen(nullptr);
  // Made compatible with the screen, not with the memory context. A new memory context holds a 1 ×
  // 1 monochrome bitmap, and a bitmap made from it would have no colour.
  ScopedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), cx, cy));
  ScopedDC dc(CreateCompatibleDC(screen.Get()));
  // Declared after dc and therefore destroyed before it, so the bitmap is out of the context by
  // the time the caller uses it.
  ScopedSelectObject select(dc.Get(), bitmap.Get());
  ScopedBrush brush(CreateSolidBrush(colour));
  RECT all{0, 0, cx, cy};
  FillRect(dc.Get(), &all, brush.Get());
  return bitmap;
}

// QueryGetData is asked with complete format descriptions, each pairing a clipboard format with
// its storage medium. Text is refused, and an object built on a null bitmap is neither valid nor
// accepted as a drop.
TEST(DropTest, DataObjectOffersBitmapAndMetafileOnly) {
  ScopedBitmap image = SolidBitmap(20, 10, RGB(10, 20, 30));
  ScopedComPtr<BitmapDataObject> data(new BitmapDataObject(image.Get()));
  ASSERT_TRUE(data->IsValid());
  FORMATETC bitmap{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
  FORMATETC metafile{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
  FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(data->QueryGetData(&bitmap), S_OK);
  EXPECT_EQ(data->QueryGetData(&metafile), S_OK);
  EXPECT_NE(data->QueryGetData(&text), S_OK);
  EXPECT_TRUE(CIDropTarget::Accepts(data.Get()));

  ScopedComPtr<BitmapDataObject> empty(new BitmapDataObject(nullptr));
  EXPECT_FALSE(empty->IsValid());
  EXPECT_FALSE(CIDropTarget::Accepts(empty.Get()));
}

// An OLE drag swallows the button release, so the drop itself must end the press. The test presses
// over the probe, drops 5 pixels further on, and expects the probe to get the release and the
// window the bitmap.
TEST(DropTest, DropEndsTheGestureAndHandsTheBitmapToTheWindow) {
  SetCursorPos(0, 0);
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 400, 300)));
  Probe* target = dialog.AddProbe(3, CRect(10, 10, 110, 60));
  const POINT screen = dialog.Screen(20, 20);
  // The real pointer is placed over the probe as well, so it agrees with the mouse messages sent
  // by hand below.
  SetCursorPos(screen.x, screen.y);
  PumpMessages();
  dialog.SendMessageW(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  dialog.SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));

  ScopedBitmap image = SolidBitmap(20, 10, RGB(10, 20, 30));
  ScopedComPtr<BitmapDataObject> data(new BitmapDataObject(image.Get()));
  // The drop point is in screen coordinates. Client 20,20 plus 5 each way must arrive at the probe
  // as 25,25.
  ASSERT_TRUE(dialog.GetPaintManager().OnDrop(data.Get(), POINTL{screen.x + 5, screen.y + 5}));
  EXPECT_TRUE(target->Saw("up 25,25"));
  EXPECT_FALSE(dialog.GetPaintManager().IsLeftPressed());
  ASSERT_NE(dialog.dropped, nullptr);
  BITMAP info{};
  GetObjectW(dialog.dropped, sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 20);
  EXPECT_EQ(info.bmHeight, 10);
  ScopedDC dc(CreateCompatibleDC(nullptr));
  // The dialog owns this bitmap and deletes it in its destructor. Being declared later, the
  // selection and its context are gone by then, so the bitmap is no longer selected.
  ScopedSelectObject select(dc.Get(), dialog.dropped);
  EXPECT_EQ(GetPixel(dc.Get(), 5, 5), RGB(10, 20, 30));
}

TEST(DropTest, DataWithoutAnImageIsRefused) {
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 400, 300)));
  ScopedComPtr<BitmapDataObject> empty(new BitmapDataObject(nullptr));
  EXPECT_FALSE(dialog.GetPaintManager().OnDrop(empty.Get(), POINTL{150, 150}));
  EXPECT_EQ(dialog.dropped, nullptr);
}

}  // namespace
