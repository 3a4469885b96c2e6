// The rich edit's caret drawn through the window, and the bubble hint that
// a window builds on first use.
#include <gtest/gtest.h>

#include <string>

#include "lumo/core/mcontrol_font.h"
#include "lumo/core/paint_manager.h"
#include "probe_controls.h"

namespace {

// Stands in for the windowless rich edit: focusable, with a text colour.
class FakeEdit : public MControlFont {
 public:
  FakeEdit(MObject* parent, CRect rect) : MControlFont(parent, 40, rect, L"", 1, 1, 1) {
    // Three different channel values, so swapped channels would show in the paint test.
    SetTextColor(Gdiplus::Color(0xFF, 0x10, 0x60, 0xC0));
  }
  // Draws nothing, so the pixel beside the caret stays plain background.
  void DrawControl(HDC&, CRect) override {}
  int SetControlFocus(int focus) override {
    focused_ = focus;
    return 1;
  }
};

// A window with one fake edit and a caret 2 wide and 16 high. The window is created first, then
// the edit is added, and SetCaretPos names that edit as the caret's object.
class CaretTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 300, 200)));
    edit = new FakeEdit(&dialog, CRect(10, 10, 190, 90));
    pm().AddControl(edit);
    pm().CreateCaret(nullptr, 2, 16);
    pm().SetCaretPos(edit, 30, 40);
  }
  PaintManager& pm() { return dialog.GetPaintManager(); }
  ProbeDialog dialog;
  FakeEdit* edit = nullptr;
};

TEST_F(CaretTest, BlinksOnlyWhileShownAndIsForgottenWithItsEdit) {
  EXPECT_EQ(pm().GetCurrentCaretObject(), edit);
  // Position plus size: 30 + 2 and 40 + 16. The position is in window coordinates, so the edit's
  // own origin of (10, 10) is not added.
  EXPECT_EQ(pm().GetCaret().Rect(), CRect(30, 40, 32, 56));
  pm().ShowCaret(1);
  EXPECT_TRUE(pm().GetCaret().IsDrawn());
  // Calling the timer handler directly flips the caret without waiting for a real blink.
  pm().OnTimer(CaretState::kBlinkTimer);
  EXPECT_FALSE(pm().GetCaret().IsDrawn());
  pm().OnTimer(CaretState::kBlinkTimer);
  EXPECT_TRUE(pm().GetCaret().IsDrawn());

  // Painting without the edit's focus switches the caret off.
  pm().PaintBuffer(CRect(0, 0, 200, 100));
  EXPECT_FALSE(pm().GetCaret().IsDrawn());

  // The manager must drop its pointer along with the edit, or later caret drawing would use a
  // control that was removed.
  pm().RemoveControl(edit);
  EXPECT_EQ(pm().GetCurrentCaretObject(), nullptr);
}

TEST_F(CaretTest, IsPaintedInTheEditsTextColourWhileTheEditHasTheFocus) {
  // Two focuses are set: the manager's names the control, and SetFocus gives the window the
  // keyboard.
  pm().SetFocusControl(edit);
  SetFocus(dialog.GetSafeHwnd());
  ASSERT_EQ(GetFocus(), dialog.GetSafeHwnd());
  pm().ShowCaret(1);
  pm().PaintBuffer(CRect(0, 0, 200, 100));
  // Inside the caret, which covers x 30 and 31; x 33 below lies just to its right.
  const uint32_t pixel = pm().GetBackBuffer().Pixel(31, 45);
  // Alpha 254 over the background: within one step of the text colour.
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x10, 1);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x60, 1);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xC0, 1);
  const uint32_t beside = pm().GetBackBuffer().Pixel(33, 45);
  EXPECT_NE(beside & 0x00FFFFFFu, pixel & 0x00FFFFFFu);
}

// Records what the window asks of its bubble.
class FakeBubble : public IAirBladder {
 public:
  // Static, because the manager gets the bubble through a plain function pointer and the test
  // never holds the object.
  static std::wstring text;
  static int mode;
  static int shown;
  static int built;
  static IAirBladder* Make(PaintManager*) {
    ++built;
    return new FakeBubble();
  }
  int SetAirBladderMsg(const wchar_t* t, POINT, AIRBLADDER_TYPE, AIRBLADDER_MODE m) override {
    text = t ? t : L"";
    mode = m;
    return 1;
  }
  void ShowBubble(int show) override { shown = show; }
};
std::wstring FakeBubble::text;
int FakeBubble::mode = -1;
// -1 is neither shown nor hidden, so a call that never came can be told apart.
int FakeBubble::shown = -1;
int FakeBubble::built = 0;

TEST(BubbleTest, BuiltOnFirstUseAndHiddenOnlyByTheOwnerThatShowedIt) {
  // The factory is set for the class, not for one window, so the old one is put back at the end,
  // after the inner block has destroyed the dialog.
  const AirBladderFactory previous = PaintManager::SetAirBladderFactory(&FakeBubble::Make);
  {
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 300, 200)));
    PaintManager& pm = dialog.GetPaintManager();
    EXPECT_EQ(pm.ShowAirBladder(1, 0), 0);  // nothing to show yet
    // An anchor with x = 0 is refused, and no bubble is built for it.
    EXPECT_EQ(dialog.SetAirBladderMsg(L"DPI", POINT{0, 50}, AirBladderTypeNormal), 0);
    EXPECT_EQ(FakeBubble::built, 0);

    EXPECT_EQ(dialog.SetAirBladderMsg(L"DPI", POINT{120, 50}, AirBladderTypeNormal), 1);
    EXPECT_EQ(FakeBubble::built, 1);
    EXPECT_EQ(FakeBubble::text, L"DPI");
    EXPECT_EQ(FakeBubble::mode, AirBladderModeBelow);
    EXPECT_EQ(FakeBubble::shown, 1);

    pm.ShowAirBladder(1, 5);
    EXPECT_EQ(pm.ShowAirBladder(0, 7), 0);
    EXPECT_EQ(FakeBubble::shown, 1);
    EXPECT_EQ(pm.ShowAirBladder(0, 5), 1);
    EXPECT_EQ(FakeBubble::shown, 0);
    pm.SetAirBladderMsg(L"again", POINT{1, 1}, AirBladderTypeButton, AirBladderModeLeft);
    EXPECT_EQ(FakeBubble::built, 1);
  }
  PaintManager::SetAirBladderFactory(previous);
}

TEST(BubbleTest, AnchorPointsLieOnTheControlsBottomEdge) {
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 300, 200)));
  Probe* probe = dialog.AddProbe(3, CRect(10, 20, 50, 40));
  const POINT left = dialog.GetAirBladderPoint(probe, 0);
  const POINT centre = dialog.GetAirBladderPoint(probe, 1);
  const POINT right = dialog.GetAirBladderPoint(probe, 2);
  // The window sits at (100, 100) and the control's bottom is 40, giving y = 140; its left, centre
  // and right of 10, 30 and 50 give 110, 130 and 150.
  EXPECT_EQ(CPoint(left), CPoint(110, 140));
  EXPECT_EQ(CPoint(centre), CPoint(130, 140));
  EXPECT_EQ(CPoint(right), CPoint(150, 140));
  EXPECT_EQ(CPoint(dialog.GetAirBladderPoint(nullptr, 1)), CPoint(0, 0));
}

}  // namespace
