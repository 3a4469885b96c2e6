// Window-level input routing: synthetic window messages to a real skinned
// window, asserting what each top-level control receives and which
// notifications reach the dialog.
#include <gtest/gtest.h>

#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "probe_controls.h"

namespace {

class InputRoutingTest : public testing::Test {
 protected:
  void SetUp() override {
    SetCursorPos(0, 0);  // off the window: every test starts without a hover
    // ASSERT in SetUp keeps the test body from running without a window. a and b lie side by side
    // with a gap from x 110 to 150, and (300,200) is on neither.
    ASSERT_TRUE(dialog.CreateAt(CRect(100, 100, 500, 400)));
    a = dialog.AddProbe(10, CRect(10, 10, 110, 60));
    b = dialog.AddProbe(11, CRect(150, 10, 250, 60));
    PumpMessages();
  }
  void TearDown() override {
    // The key state belongs to the thread and would otherwise carry held keys into the next test.
    BYTE keys[256] = {};
    SetKeyboardState(keys);
  }

  PaintManager& pm() { return dialog.GetPaintManager(); }
  LRESULT Send(UINT msg, WPARAM wparam, int x, int y) { return dialog.SendMessageW(msg, wparam, MAKELPARAM(x, y)); }
  // The real cursor goes there too, so the system's mouse tracking agrees.
  void Move(int x, int y, WPARAM flags = 0) {
    const POINT s = dialog.Screen(x, y);
    // Moving the cursor can queue real mouse messages. They are handled first, so the synthetic
    // move is the last one the controls see.
    SetCursorPos(s.x, s.y);
    PumpMessages();
    Send(WM_MOUSEMOVE, flags, x, y);
  }
  void Press(int x, int y) {
    Move(x, y);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  }
  void Release(int x, int y) { Send(WM_LBUTTONUP, 0, x, y); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // Replaces the whole table, so keys not listed are up, including those held by an earlier call.
  // 0x80 is the bit that marks a key as down.
  void HoldKeys(std::initializer_list<int> vks) {
    BYTE keys[256] = {};
    for (int vk : vks) keys[vk] = 0x80;
    SetKeyboardState(keys);
  }
  LRESULT Wheel(int delta, int x, int y) {
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages sent here, and
    // holds the signed delta in the high word.
    const POINT s = dialog.Screen(x, y);
    return dialog.SendMessageW(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(s.x, s.y));
  }
  // Hands the key straight to PreTranslateMessage, past the queue; 1 means that the dialog used it
  // up.
  int Tab() {
    MSG msg{dialog.GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
    return dialog.PreTranslateMessage(&msg);
  }

  ProbeDialog dialog;
  Probe* a = nullptr;
  Probe* b = nullptr;
};

TEST_F(InputRoutingTest, HoverFollowsThePointerAndLeavingResetsIt) {
  Move(20, 20);
  EXPECT_EQ(pm().GetHoverControl(), a);
  EXPECT_TRUE(a->Saw("move 20,20"));
  EXPECT_TRUE(b->Saw("move 20,20"));  // every control resets its own look

  a->Clear();
  Move(160, 20);
  EXPECT_EQ(pm().GetHoverControl(), b);
  EXPECT_TRUE(a->Saw("move 160,20"));

  b->Clear();
  dialog.SendMessageW(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(pm().GetHoverControl(), nullptr);
  EXPECT_TRUE(b->Saw("move -1,-1"));
}

TEST_F(InputRoutingTest, WhileTheHoverStillHoldsThePointOnlyItSeesTheMove) {
  Move(20, 20);
  // The first move also reached b, so its log is cleared before the move that a alone should get.
  b->Clear();
  Move(30, 30);
  EXPECT_TRUE(a->Saw("move 30,30"));
  EXPECT_FALSE(b->Saw("move"));
}

TEST_F(InputRoutingTest, ClickInsideNotifiesPressedThenClickedAndCapturesMeanwhile) {
  Press(20, 20);
  EXPECT_TRUE(pm().IsLeftPressed());
  EXPECT_EQ(pm().IsCaptured(), 1);
  EXPECT_EQ(GetCapture(), dialog.GetSafeHwnd());
  Release(20, 20);
  EXPECT_FALSE(pm().IsLeftPressed());
  EXPECT_EQ(pm().IsCaptured(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<Note> expected{{10, NotifyPressed, 0, 0}, {10, NotifyClicked, 0, 0}};
  EXPECT_EQ(dialog.notes, expected);
  EXPECT_EQ(pm().GetFocusControl(), a);
  EXPECT_EQ(pm().GetHoverControl(), a);
}

TEST_F(InputRoutingTest, PressedControlKeepsTheMouseUntilReleaseAndNothingElseHovers) {
  Press(20, 20);
  b->Clear();
  // (160,20) is on b, but a is pressed and keeps the hover and the moves. The release there ends
  // the press without a click, so only NotifyPressed is noted, and b hovers only after the next
  // move.
  Move(160, 20, MK_LBUTTON);
  EXPECT_EQ(pm().GetHoverControl(), a);
  EXPECT_FALSE(b->Saw("move"));
  EXPECT_TRUE(a->Saw("move 160,20"));  // a pressed control may follow past its edge

  Release(160, 20);
  EXPECT_TRUE(a->Saw("up 160,20"));
  EXPECT_EQ(pm().GetHoverControl(), nullptr);
  const std::vector<Note> expected{{10, NotifyPressed, 0, 0}};
  EXPECT_EQ(dialog.notes, expected);

  Move(160, 20);
  EXPECT_EQ(pm().GetHoverControl(), b);
}

TEST_F(InputRoutingTest, LaterControlWinsWhereControlsOverlap) {
  Probe* over = dialog.AddProbe(12, CRect(50, 30, 200, 80));
  Move(20, 20);
  EXPECT_EQ(pm().GetHoverControl(), a);
  // The pointer has to leave a first. The hover stays with a while it still holds the point, so a
  // move straight from (20,20) to (60,40), which is also on a, would not find over.
  Move(300, 200);
  Move(60, 40);
  EXPECT_EQ(pm().GetHoverControl(), over);
  Click(60, 40);
  EXPECT_FALSE(a->Saw("down"));
  EXPECT_TRUE(over->Saw("down 60,40"));
}

TEST_F(InputRoutingTest, ControlWithoutResponseNeverHoversNorHearsButtonsButIsDrawn) {
  a->SetRresponse(0);
  Move(20, 20);
  EXPECT_EQ(pm().GetHoverControl(), nullptr);
  // With its response off, a is passed over and the press counts as one on the bare window, which
  // starts a drag.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  Release(20, 20);
  EXPECT_FALSE(a->Saw("down"));
  EXPECT_FALSE(a->Saw("up"));
  EXPECT_EQ(dialog.window_drags, 1);
  a->draws = 0;
  pm().Invalidate();
  // UpdateWindow paints at once instead of waiting for the message loop, so draws can be read on
  // the next line.
  UpdateWindow(dialog.GetSafeHwnd());
  EXPECT_GT(a->draws, 0);
}

TEST_F(InputRoutingTest, DoubleClickIsASecondPressUnlessTheControlTakesThem) {
  Click(20, 20);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 20, 20);
  Release(20, 20);
  EXPECT_EQ(a->Count("down"), 2);
  EXPECT_FALSE(a->Saw("dbl"));

  a->SetDblClk(1);
  dialog.ClearNotes();
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 20, 20);
  // No NotifyPressed comes with it: the double click replaces the press instead of adding to it.
  const std::vector<Note> expected{{10, NotifyDoubleClicked, 0, 0}};
  EXPECT_EQ(dialog.notes, expected);
}

TEST_F(InputRoutingTest, RightButtonTakesFocusAndCaptureButNeverDragsTheWindow) {
  Move(20, 20);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 20, 20);
  EXPECT_TRUE(a->Saw("rdown 20,20"));
  EXPECT_EQ(pm().GetFocusControl(), a);
  EXPECT_EQ(GetCapture(), dialog.GetSafeHwnd());
  Send(WM_RBUTTONUP, 0, 20, 20);
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<Note> expected{{10, NotifyRightClicked, 0, 0}};
  EXPECT_EQ(dialog.notes, expected);

  Move(300, 200);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 300, 200);
  EXPECT_EQ(dialog.window_drags, 0);
}

TEST_F(InputRoutingTest, WheelStepsAreWholeNotchesDownForNegativeDeltas) {
  a->handles_scroll = 1;
  Move(20, 20);
  // A notch is 120, so 60 gives no step and -360 gives three down. The 60 is not carried over
  // either, since the remaining -300 would give only two.
  EXPECT_EQ(Wheel(60, 20, 20), 0);
  EXPECT_FALSE(a->Saw("scroll"));
  EXPECT_EQ(Wheel(-360, 20, 20), 1);
  EXPECT_EQ(a->Count("scroll-down 20,20"), 3);
  EXPECT_EQ(Wheel(120, 20, 20), 1);
  EXPECT_EQ(a->Count("scroll-up"), 1);
}

TEST_F(InputRoutingTest, WheelNobodyHandlesIsReportedUnhandled) {
  Move(20, 20);
  EXPECT_EQ(Wheel(-120, 20, 20), 0);
  EXPECT_TRUE(a->Saw("scroll-down"));
  EXPECT_FALSE(b->Saw("scroll"));  // the point is not on b
}

TEST_F(InputRoutingTest, KeysGoToTheHoverFirstThenToTheFirstTopLevelControlThatTakesThem) {
  b->handles_keys = 1;
  Move(20, 20);
  struct Case {
    std::initializer_list<int> held;
    unsigned modifiers;
  };
  // The expected modifier is one code per combination and not a sum of key bits: Shift alone gives
  // 0x10, yet Control with Alt gives 0x13 while Shift is up. The log writes it in decimal, so 0x13
  // is looked for as "key 65 19".
  const Case cases[] = {{{}, 0},
                        {{VK_SHIFT}, 0x10},
                        {{VK_CONTROL, VK_SHIFT}, 0x11},
                        {{VK_CONTROL, VK_MENU}, 0x13}};
  for (const Case& c : cases) {
    a->Clear();
    b->Clear();
    HoldKeys(c.held);
    Send(WM_KEYDOWN, 'A', 0, 0);
    const std::string expected = "key 65 " + std::to_string(c.modifiers);
    EXPECT_TRUE(a->Saw(expected)) << expected;
    EXPECT_TRUE(b->Saw(expected)) << expected;
  }
}

TEST_F(InputRoutingTest, TabWalksTheTabStopsAndWraps) {
  Probe* c = dialog.AddProbe(12, CRect(10, 100, 60, 150));
  Probe* hidden = dialog.AddProbe(13, CRect(100, 100, 160, 150));
  a->SetTabStop(1);
  c->SetTabStop(1);
  hidden->SetTabStop(1);
  hidden->SetVisible(0);

  EXPECT_EQ(Tab(), 1);
  EXPECT_EQ(pm().GetFocusControl(), a);
  EXPECT_TRUE(a->Saw("focus 1"));
  EXPECT_EQ(Tab(), 1);
  EXPECT_EQ(pm().GetFocusControl(), c);
  EXPECT_TRUE(a->Saw("focus 0"));
  EXPECT_EQ(Tab(), 1);
  EXPECT_EQ(pm().GetFocusControl(), a);  // wrapped past the hidden one

  HoldKeys({VK_SHIFT});
  EXPECT_EQ(Tab(), 1);
  EXPECT_EQ(pm().GetFocusControl(), c);  // before the first: the last
  // This also lets go of Shift. With Control down the dialog does not take Tab: the result is 0
  // and the focus stays on c.
  HoldKeys({VK_CONTROL});
  EXPECT_EQ(Tab(), 0);
  EXPECT_EQ(pm().GetFocusControl(), c);
}

TEST_F(InputRoutingTest, TabWithoutAnyTabStopIsNotSwallowed) {
  EXPECT_EQ(Tab(), 0);
  EXPECT_EQ(pm().GetFocusControl(), nullptr);
}

TEST_F(InputRoutingTest, PressOnAnotherControlTakesTheFocusAway) {
  Click(20, 20);
  a->Clear();
  Click(160, 20);
  EXPECT_TRUE(a->Saw("focus 0"));
  EXPECT_EQ(pm().GetFocusControl(), b);
}

TEST_F(InputRoutingTest, PressOnNoControlDragsTheWindow) {
  Click(20, 20);
  Press(300, 200);
  EXPECT_EQ(dialog.window_drags, 1);
  EXPECT_EQ(pm().GetFocusControl(), nullptr);
  Release(300, 200);

  dialog.EnableWndDrag(0);
  Press(300, 200);
  EXPECT_EQ(dialog.window_drags, 1);
}

TEST_F(InputRoutingTest, PressOnAPartTheFocusControlRefusesDragsWithoutChangingItsFocus) {
  Click(20, 20);
  a->Clear();
  a->refuse_points = 1;
  // Sent without a Move, so only the press is tested. (25,25) is inside a's rectangle, but a
  // refuses the point. The press drags the window as on empty ground, yet a keeps the focus, which
  // a press on empty ground would clear.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 25, 25);
  EXPECT_EQ(dialog.window_drags, 1);
  EXPECT_EQ(pm().GetFocusControl(), a);
  EXPECT_FALSE(a->Saw("focus"));
}

TEST_F(InputRoutingTest, DeactivationDuringAPressReleasesThePressedControlOffTheWindow) {
  Press(20, 20);
  // FALSE announces deactivation. The press is ended by a release at (-1,-1), which is on no
  // control, so a leaves its pressed state and the hover is dropped.
  dialog.SendMessageW(WM_NCACTIVATE, FALSE, 0);
  EXPECT_TRUE(a->Saw("up -1,-1"));
  EXPECT_FALSE(pm().IsLeftPressed());
  EXPECT_EQ(pm().GetHoverControl(), nullptr);
  EXPECT_EQ(a->Pressed(), 0);
}

TEST_F(InputRoutingTest, DeactivationWithoutAPressMovesTheHoverOffTheWindow) {
  Move(20, 20);
  a->Clear();
  dialog.SendMessageW(WM_NCACTIVATE, FALSE, 0);
  EXPECT_TRUE(a->Saw("move -1,-1"));
  EXPECT_FALSE(a->Saw("up"));
  EXPECT_EQ(pm().GetHoverControl(), nullptr);
}

TEST_F(InputRoutingTest, ChildOfAContainerTakesPressFocusAndKeepsMovesWhilePressed) {
  ProbeContainer* box = dialog.AddContainer(20, CRect(10, 100, 210, 200));
  Probe* inner = box->AddChild(21, CRect(20, 110, 80, 150));
  Move(30, 120);
  Press(30, 120);
  EXPECT_TRUE(inner->Saw("down 30,120"));
  EXPECT_FALSE(box->Saw("down"));
  EXPECT_EQ(pm().GetFocusControl(), inner);
  EXPECT_TRUE(inner->Saw("focus 1"));

  inner->Clear();
  Send(WM_MOUSEMOVE, MK_LBUTTON, 150, 180);  // off the child, still on the container
  EXPECT_TRUE(inner->Saw("move 150,180"));
  // The release is back on the child, so the trip outside it does not cost the click.
  Release(30, 120);
  const std::vector<Note> expected{{21, NotifyPressed, 0, 0}, {21, NotifyClicked, 0, 0}};
  EXPECT_EQ(dialog.notes, expected);

  // A second click inside keeps the child's focus without a drop and retake.
  inner->Clear();
  Click(30, 120);
  EXPECT_FALSE(inner->Saw("focus"));
  EXPECT_EQ(pm().GetFocusControl(), inner);
}

TEST_F(InputRoutingTest, TooltipTextShowsForTheHoveredControlOnce) {
  a->SetTooltip(L"Report rate");
  Move(20, 20);
  EXPECT_EQ(pm().GetTooltipHost().Text(), L"Report rate");
  EXPECT_EQ(pm().GetTooltipCtrlID(), 10);
  EXPECT_NE(pm().GetTooltipHost().Window(), nullptr);
  pm().ClearTooltip();
  EXPECT_EQ(pm().GetTooltipHost().Text(), L"");
  // An id of 0 means that no control owns the tooltip.
  EXPECT_EQ(pm().GetTooltipCtrlID(), 0);
}

TEST_F(InputRoutingTest, RemovedControlIsNoLongerHoverNorFocus) {
  Click(20, 20);
  ASSERT_EQ(pm().GetHoverControl(), a);
  // The click left both the hover and the focus on a. Removal destroys it, so the manager must
  // clear both pointers, and a must not be used below.
  EXPECT_EQ(pm().RemoveControl(a), 1);
  EXPECT_EQ(pm().GetHoverControl(), nullptr);
  EXPECT_EQ(pm().GetFocusControl(), nullptr);
  Move(30, 30);  // would touch the destroyed control otherwise
  EXPECT_EQ(pm().GetHoverControl(), nullptr);
}

}  // namespace
