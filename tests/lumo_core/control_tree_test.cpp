// The control tree: routing inside a container, drawing order, flags,
// look-ups and removal, without a window where none is needed.
#include <gtest/gtest.h>

#include "lumo/core/mcontrol_font.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "probe_controls.h"

namespace {

// Counts the repaint requests its children make.
class CountingContainer : public ProbeContainer {
 public:
  using ProbeContainer::ProbeContainer;
  int requests = 0;
  int OnControlUpdate(CRect rect, int redraw, MControl* control) override {
    ++requests;
    return ProbeContainer::OnControlUpdate(rect, redraw, control);
  }
};

class ControlTreeTest : public testing::Test {
 protected:
  // Child rectangles use the same coordinates as the container's own. The two children share the
  // square from (60,60) to (110,110), where the tests see who wins. Nothing in the fixture deletes
  // the controls.
  void SetUp() override {
    box = new CountingContainer(&dialog, 1, CRect(0, 0, 300, 200));
    dialog.GetPaintManager().AddControl(box);
    first = box->AddChild(2, CRect(10, 10, 110, 110));
    second = box->AddChild(3, CRect(60, 60, 160, 160));  // overlaps first
  }
  ProbeDialog dialog;  // no window: only the face and the manager are used
  CountingContainer* box = nullptr;
  Probe* first = nullptr;
  Probe* second = nullptr;
};

TEST_F(ControlTreeTest, PointOnOverlappingChildrenGoesToTheLaterOne) {
  // (80,80) lies inside both children, and second, added later, gets the press. The focus ends on
  // that child and not on the container that routed the press.
  box->OnLButtonDown(MK_LBUTTON, CPoint(80, 80));
  EXPECT_TRUE(second->Saw("down 80,80"));
  EXPECT_FALSE(first->Saw("down"));
  EXPECT_EQ(dialog.GetPaintManager().GetFocusControl(), second);
}

TEST_F(ControlTreeTest, ChildWithoutResponseIsSkippedByPresses) {
  second->SetRresponse(0);
  box->OnLButtonDown(MK_LBUTTON, CPoint(80, 80));
  EXPECT_TRUE(first->Saw("down 80,80"));
  EXPECT_FALSE(second->Saw("down"));
  // Calls the child directly, past the container's routing, to show that the child itself ignores
  // a move once its response is off.
  second->OnMouseMove(0, CPoint(80, 80));
  EXPECT_FALSE(second->Saw("move"));
}

TEST_F(ControlTreeTest, PressOnTheContainerItselfFocusesIt) {
  box->OnLButtonDown(MK_LBUTTON, CPoint(250, 150));
  EXPECT_TRUE(box->Saw("down 250,150"));
  EXPECT_EQ(dialog.GetPaintManager().GetFocusControl(), box);
  EXPECT_TRUE(box->Saw("focus 1"));
}

TEST_F(ControlTreeTest, PressedChildKeepsMovesOutsideItUntilRelease) {
  box->OnMouseMove(0, CPoint(20, 20));
  box->OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
  first->Clear();
  second->Clear();
  // Both logs were cleared after the press, so the checks see only this move. (250,180) is on
  // neither child, yet first receives it because it is still pressed.
  box->OnMouseMove(MK_LBUTTON, CPoint(250, 180));
  EXPECT_TRUE(first->Saw("move 250,180"));
  EXPECT_FALSE(second->Saw("move"));

  box->OnLButtonUp(0, CPoint(250, 180));
  EXPECT_TRUE(first->Saw("up 250,180"));
  first->Clear();
  box->OnMouseMove(0, CPoint(150, 150));
  EXPECT_TRUE(second->Saw("move 150,150"));
  EXPECT_TRUE(first->Saw("move 150,150"));  // resets its own hover look
}

TEST_F(ControlTreeTest, NotificationsClimbWithTheSendersId) {
  box->OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
  box->OnLButtonUp(0, CPoint(20, 20));
  // Comparing the whole list also fixes the order and rules out extra notes. The sender is 2, the
  // child, although the press entered through box, whose id is 1.
  const std::vector<Note> expected{{2, NotifyPressed, 0, 0}, {2, NotifyClicked, 0, 0}};
  EXPECT_EQ(dialog.notes, expected);
}

TEST_F(ControlTreeTest, DoubleClickReachesChildrenAsPressOrDoubleClick) {
  box->OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
  box->OnLButtonUp(0, CPoint(20, 20));
  box->OnLButtonDblClk(MK_LBUTTON, CPoint(20, 20));
  // One down comes from the single press and one from the double click, which first receives as a
  // plain press while its double-click flag is off.
  EXPECT_EQ(first->Count("down"), 2);
  EXPECT_FALSE(first->Saw("dbl"));

  first->SetDblClk(1);
  box->OnLButtonDblClk(MK_LBUTTON, CPoint(20, 20));
  EXPECT_EQ(first->Count("dbl"), 1);
  EXPECT_EQ(first->Count("down"), 2);
}

TEST_F(ControlTreeTest, KeysFollowTheFocusedChild) {
  second->SetControlFocus(1);
  second->handles_keys = 1;
  EXPECT_EQ(box->OnKeyDown('K', 1, 0x10), 1);
  EXPECT_TRUE(second->Saw("key 75 16"));
  EXPECT_FALSE(first->Saw("key"));
  EXPECT_FALSE(box->Saw("key"));

  // Now no child is focused, so the key has to find its taker by being offered around: box is
  // asked first and declines, then first takes it.
  second->SetControlFocus(0);
  second->handles_keys = 0;
  first->handles_keys = 1;
  EXPECT_EQ(box->OnKeyDown('K', 1, 0), 1);
  EXPECT_TRUE(box->Saw("key 75 0"));  // the container first, then its children
  EXPECT_TRUE(first->Saw("key 75 0"));
}

TEST_F(ControlTreeTest, FocusClearingClearsTheWholeSubtree) {
  first->SetControlFocus(1);
  box->SetControlFocus(0);
  EXPECT_EQ(first->IsFocused(), 0);
  EXPECT_EQ(second->IsFocused(), 0);
}

TEST_F(ControlTreeTest, WheelGoesToTheFirstChildUnderThePointThatTakesIt) {
  second->handles_scroll = 1;
  // (80,80) is on both children. Unlike a press, the wheel is offered in the order the children
  // were added: first sees it and declines, then second takes it, which gives the result 1.
  EXPECT_EQ(box->OnScroll(1, 1, CPoint(80, 80)), 1);
  EXPECT_TRUE(first->Saw("scroll-down"));
  EXPECT_TRUE(second->Saw("scroll-down"));
  EXPECT_EQ(box->OnScroll(1, 1, CPoint(400, 80)), 0);  // outside the container
  box->SetEnabled(0);
  second->Clear();
  EXPECT_EQ(box->OnScroll(1, 1, CPoint(80, 80)), 0);
  EXPECT_FALSE(second->Saw("scroll"));
}

TEST_F(ControlTreeTest, TimerTicksReachOnlyVisibleChildrenThatRunTimers) {
  first->SetRunTimer(1);
  second->SetRunTimer(1);
  second->SetVisible(0);
  first->changes_on_tick = 1;
  // second runs a timer but is hidden, so it gets no tick. box ticks itself as well as passing the
  // call on, and its result 1 reports the change that first announces.
  EXPECT_EQ(box->OnTimer(), 1);
  EXPECT_EQ(first->ticks, 1);
  EXPECT_EQ(second->ticks, 0);
  EXPECT_EQ(box->ticks, 1);
}

TEST_F(ControlTreeTest, SettingTheSameVisibilityRequestsNoRepaint) {
  box->requests = 0;
  first->SetVisible(1);
  EXPECT_EQ(box->requests, 0);
  first->SetVisible(0);
  EXPECT_EQ(box->requests, 1);
  // The state is already 0, so even an explicit 1 for redraw requests nothing. The next call does
  // change the state, but its 0 holds the request back.
  first->SetVisible(0, 1);
  EXPECT_EQ(box->requests, 1);
  first->SetVisible(1, 0);
  EXPECT_EQ(box->requests, 1);
  EXPECT_EQ(first->IsVisible(), 1);
}

TEST_F(ControlTreeTest, ParentVisibilityStopsAtTheDialog) {
  EXPECT_EQ(first->IsParentVisible(), 1);
  box->SetVisible(0);
  EXPECT_EQ(first->IsVisible(), 1);
  EXPECT_EQ(first->IsParentVisible(), 0);
  // A control with no parent has no chain that ends at a dialog, so the answer is 0 although the
  // probe itself was not hidden.
  Probe orphan(nullptr, 9, CRect(0, 0, 1, 1));
  EXPECT_EQ(orphan.IsParentVisible(), 0);
}

TEST_F(ControlTreeTest, LookUpIsDepthFirstOverChildrenThenAreas) {
  Probe* deep = static_cast<ProbeContainer*>(box)->AddChild(7, CRect(0, 0, 5, 5));
  EXPECT_EQ(dialog.GetControl(2), first);
  EXPECT_EQ(dialog.GetControl(7), deep);
  EXPECT_EQ(box->GetControl(3), second);
  EXPECT_EQ(dialog.GetControl(99), nullptr);
}

TEST_F(ControlTreeTest, RemovingTheFocusedChildTellsItAndClearsTheFocus) {
  // Outlives the child, which reports its last focus change here.
  static int last_focus = -1;
  // A local class cannot use the automatic variables of the function around it, which is why
  // last_focus is static. Its start value of -1 differs from both 0 and 1, so the checks below
  // fail if this override is not called.
  struct Reporting : Probe {
    using Probe::Probe;
    int SetControlFocus(int focus) override {
      last_focus = focus;
      return Probe::SetControlFocus(focus);
    }
  };
  auto* child = new Reporting(box, 8, CRect(200, 10, 250, 60));
  child->SetManager(&dialog.GetPaintManager());
  box->AddChildControl(child);
  dialog.GetPaintManager().SetFocusControl(child);
  EXPECT_EQ(last_focus, 1);
  // The child must hear of the lost focus before it is destroyed, and the manager must drop its
  // pointer to it. After this call child must not be dereferenced.
  box->RemoveControl(child);
  EXPECT_EQ(last_focus, 0);
  EXPECT_EQ(dialog.GetPaintManager().GetFocusControl(), nullptr);
  EXPECT_EQ(box->GetControl(8), nullptr);
  EXPECT_EQ(box->GetControls().size(), 2u);
}

TEST_F(ControlTreeTest, SetRectRepaintsTheUnionOfOldAndNew) {
  struct Recorder : ProbeContainer {
    using ProbeContainer::ProbeContainer;
    CRect last;
    int OnControlUpdate(CRect rect, int, MControl*) override {
      last = rect;
      return 0;
    }
  } parent(nullptr, 1, CRect(0, 0, 500, 500));
  Probe* child = parent.AddChild(2, CRect(10, 10, 20, 20));
  // The arguments are left, top, width and height: 100 + 30 gives right 130 and 100 + 40 gives
  // bottom 140. The repaint spans (10,10) to (130,140), so the place the child left is redrawn
  // too.
  child->SetRect(100, 100, 30, 40);
  EXPECT_EQ(child->GetRect(), CRect(100, 100, 130, 140));
  EXPECT_EQ(parent.last, CRect(10, 10, 130, 140));
}

TEST_F(ControlTreeTest, ControlClassNamesAndTitledDefaults) {
  EXPECT_STREQ(first->GetClassNameW(), L"FSControl");
  EXPECT_EQ(first->IsClass(L"FSControl"), 1);
  EXPECT_EQ(first->IsClass(L"fscontrol"), 0);
  EXPECT_EQ(dialog.IsClass(L"MDialog"), 1);

  struct Label : MControlFont {
    Label() : MControlFont(nullptr, 5, CRect(0, 0, 10, 10), L"Title", 1, 1, 1) {}
    void DrawControl(HDC&, CRect) override {}
  } label;
  EXPECT_EQ(label.GetTitle(), L"Title");
  EXPECT_EQ(label.GetTextFont(), L"Open Sans Semibold");
  EXPECT_EQ(label.GetFontWidth(), 18);
  EXPECT_EQ(label.GetTextColor().GetValue(), 0xFFFFFFFFu);
  EXPECT_EQ(label.GetImageCount(), 4);
  // Both start at 9, which neither expected value equals, so the checks prove that GetAlignment
  // writes both.
  unsigned h = 9, v = 9;
  label.GetAlignment(h, v);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(v, 4u);
  EXPECT_EQ(label.SetImage(L"missing.png", 4), 0);  // no manager: nothing loads
}

TEST_F(ControlTreeTest, CursorNamesOutsideTheListLeaveTheCursorUnchanged) {
  Probe p(nullptr, 1, CRect(0, 0, 50, 50));
  EXPECT_EQ(p.OnControlSetCursor(0, CPoint(5, 5)), 0);
  p.SetCursorEx(L"pointer");
  EXPECT_EQ(p.OnControlSetCursor(0, CPoint(5, 5)), 0);
  p.SetCursorEx(L"hand");
  EXPECT_EQ(p.OnControlSetCursor(0, CPoint(5, 5)), 1);
  // LoadCursorW returns the same shared handle each time for a system cursor, so comparing handles
  // is enough.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  EXPECT_EQ(p.OnControlSetCursor(0, CPoint(60, 5)), 0);
}

// Tab order inside a control: reading order over the visible, enabled tab
// stops of the whole subtree, wrapping both ways.
TEST_F(ControlTreeTest, TabOrderInsideAControlFollowsReadingOrderOverItsTabStops) {
  // Takes away the fixture's children, so first and second must not be used below.
  box->RemoveAllControl();
  auto* inner = new ProbeContainer(box, 20, CRect(0, 100, 300, 200));
  box->AddChildControl(inner);
  Probe* lower_right = box->AddChild(10, CRect(200, 50, 250, 70));
  Probe* top = box->AddChild(11, CRect(100, 0, 150, 20));
  Probe* lower_left = box->AddChild(12, CRect(0, 50, 50, 70));
  Probe* nested = inner->AddChild(13, CRect(20, 120, 60, 140));
  Probe* hidden = box->AddChild(14, CRect(0, 30, 50, 40));
  Probe* disabled = box->AddChild(15, CRect(60, 30, 90, 40));
  Probe* no_stop = box->AddChild(16, CRect(0, 10, 10, 20));
  Probe* under_hidden = inner->AddChild(17, CRect(100, 120, 140, 140));
  // no_stop is left out on purpose, and three of these are ruled out below. That leaves top at y
  // 0, the row at y 50 with lower_left before lower_right, and nested at y 120, although inner was
  // added first.
  for (Probe* p : {lower_right, top, lower_left, nested, hidden, disabled, under_hidden}) p->SetTabStop(1);
  hidden->SetVisible(0);
  disabled->SetEnabled(0);
  under_hidden->SetVisible(0);
  const struct {
    const MControl* from;
    MControl* next;
    MControl* previous;
  } cases[] = {
      {nullptr, top, nested},         // none focused: the first, or the last
      {top, lower_left, nested},      // wrapping backwards from the first
      {lower_left, lower_right, top}, // same row: left to right
      {lower_right, nested, lower_left},
      {nested, top, lower_right},     // into a nested container and out again
      {no_stop, top, nested},         // not a tab stop: as if nothing were focused
      {hidden, top, nested},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(box->GetNextFocusableControl(c.from), c.next) << (c.from ? c.from->GetControlID() : 0);
    EXPECT_EQ(box->GetPrevFocusableControl(c.from), c.previous) << (c.from ? c.from->GetControlID() : 0);
  }
  // nested itself stays enabled, so skipping it and wrapping to top can only come from its
  // container.
  inner->SetEnabled(0);
  EXPECT_EQ(box->GetNextFocusableControl(lower_right), top) << "a disabled container hides its stops";
  EXPECT_EQ(lower_left->GetNextFocusableControl(nullptr), nullptr) << "no stops inside";
}

}  // namespace
