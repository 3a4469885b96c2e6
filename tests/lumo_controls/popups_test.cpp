// Context menus run modally (a click returns the chosen item, losing the
// activation returns none), the bubble of image and help buttons, icon
// buttons with their tips, and the loading splash.
#include <gtest/gtest.h>

#include <thread>

#include "lumo/controls/button.h"
#include "lumo/controls/help_button.h"
#include "lumo/controls/icon_button.h"
#include "lumo/controls/keyboard_tips.h"
#include "lumo/controls/loading_wnd.h"
#include "lumo/controls/menu_item.h"
#include "lumo/controls/menu_wnd.h"
#include "lumo/core/notify_codes.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

// Drives popup windows with mouse input and checks what they show and report. ShowModal blocks the
// main thread, so the menu tests that call it start an InputThread first; that thread waits, then
// sends real mouse events or opens a competing window. Choices arrive at the dialog as
// menu_messages pairs, the check state first and the item id second. The bubble, icon button and
// splash tests need no second thread: the harness moves the mouse or pumps messages in between the
// checks.
constexpr unsigned kMenuMessage = WM_APP + 25;

// Input for a modal loop has to come from another thread.
class InputThread {
 public:
  template <typename F>
  explicit InputThread(F steps) : thread_([steps] {
      // Gives the main thread time to get into ShowModal; input sent earlier could come before the
      // modal loop is running.
      Sleep(300);
      steps();
    }) {}
  // Joining is required: destroying a std::thread that is still joinable ends the process. It also
  // keeps the test from finishing before the steps have.
  ~InputThread() { thread_.join(); }

 private:
  std::thread thread_;
};

// Absolute mouse input is measured in 65536ths of the primary screen, not in pixels: x = 960 on a
// screen 1920 wide becomes 32768. MOUSEEVENTF_MOVE goes with every call, so a press lands on the
// given point, and flags of 0 only move.
void SendMouse(POINT screen, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  SendInput(1, &input, sizeof(input));
  Sleep(60);
}

class PopupsTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Manager().EnableWndDrag(0); }

  // The menu is placed at client point (100, 100), converted to screen coordinates, with item ids
  // counting up from 500. It frees itself with its window, so callers must copy handles and
  // rectangles before ShowModal and leave the pointer alone once the menu has closed.
  MenuWnd* MakeMenu(int items) {
    auto* menu = new MenuWnd(h.Dialog().GetObjectFace());
    POINT at{100, 100};
    ClientToScreen(h.Window(), &at);
    EXPECT_EQ(menu->Create(h.Window(), at, kMenuMessage), 1);
    for (int i = 0; i < items; ++i) menu->AddMenu(L"Item " + std::to_wstring(i), 500 + i, L"", 0, 0);
    return menu;
  }

  ControlHarness h;
};

TEST_F(PopupsTest, MenuLayoutFollowsItsItemsAndLongestText) {
  MenuWnd* menu = MakeMenu(4);
  HWND window = menu->GetSafeHwnd();
  CRect r;
  GetWindowRect(window, &r);
  // Four rows of 35 pixels between margins of 6 make 152.
  EXPECT_EQ(r.Height(), 6 + 4 * 35 + 6);
  EXPECT_EQ(r.Width(), 300);
  menu->AddMenu(std::wstring(60, L'W'), 600, L"", 0, 0);
  EXPECT_GT(menu->GetMenuWidth(), 300) << "a long text widens the menu";
  GetWindowRect(window, &r);
  EXPECT_EQ(r.Width(), menu->GetMenuWidth());
  menu->DestroyWindow();  // the menu deletes itself with its window
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(PopupsTest, ClickedMenuItemIsPostedOnceAndClosesTheMenu) {
  MenuWnd* menu = MakeMenu(4);
  CRect r;
  GetWindowRect(menu->GetSafeHwnd(), &r);
  // Middle of the third row: 6 + 70 + 17 = 93 below the top, inside the row from 76 to 111, which
  // is item 502.
  const POINT item2{r.left + 50, r.top + 6 + 2 * 35 + 17};
  InputThread input([item2] {
    SendMouse(item2, 0);
    SendMouse(item2, MOUSEEVENTF_LEFTDOWN);
    SendMouse(item2, MOUSEEVENTF_LEFTUP);
  });
  menu->ShowModal(SW_SHOWNORMAL);
  // The posted choice may still be queued when ShowModal returns; pumping delivers it, and would
  // also bring out a second one.
  h.Pump(50);
  const auto posted = h.Dialog().menu_messages;
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, 0u);
  EXPECT_EQ(posted[0].second, 502);
}

TEST_F(PopupsTest, MenuLosingActivationClosesWithoutAChoice) {
  MenuWnd* menu = MakeMenu(2);
  HWND window = menu->GetSafeHwnd();
  InputThread input([] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LumoTestOther";
    RegisterClassW(&wc);
    // Only the thread that created a window can destroy it, so the whole life of this one stays
    // inside the lambda.
    HWND other = CreateWindowW(L"LumoTestOther", L"other", WS_POPUP | WS_VISIBLE, 600, 500, 50, 50, nullptr, nullptr,
                               wc.hInstance, nullptr);
    SetForegroundWindow(other);
    Sleep(200);
    DestroyWindow(other);
  });
  menu->ShowModal(SW_SHOWNORMAL);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(h.Dialog().menu_messages.empty());
}

TEST_F(PopupsTest, CheckableItemReportsItsCheckAtThePressAndChecksOnRelease) {
  MenuWnd* menu = MakeMenu(1);
  MenuItem* item = menu->GetItem(500);
  ASSERT_NE(item, nullptr);
  item->SetCheckable(1);
  CRect r;
  GetWindowRect(menu->GetSafeHwnd(), &r);
  const POINT point{r.left + 50, r.top + 6 + 17};
  const HWND window = menu->GetSafeHwnd();
  InputThread input([point, window] {
    SendMouse(point, 0);
    SendMouse(point, MOUSEEVENTF_LEFTDOWN);
    SendMouse(point, MOUSEEVENTF_LEFTUP);
    // Without this pause the second press could count as a double click.
    Sleep(GetDoubleClickTime() + 50);
    SendMouse(point, MOUSEEVENTF_LEFTDOWN);
    SendMouse(point, MOUSEEVENTF_LEFTUP);
    PostMessageW(window, WM_CLOSE, 0, 0);  // a checkable item leaves the menu open
  });
  menu->ShowModal(SW_SHOWNORMAL);
  const auto posted = h.Dialog().menu_messages;
  ASSERT_EQ(posted.size(), 2u) << "one message per press";
  EXPECT_EQ(posted[0].first, 0u) << "the check before the first press";
  EXPECT_EQ(posted[1].first, 1u) << "the first release checked it";
  EXPECT_EQ(posted[1].second, 500);
}

TEST_F(PopupsTest, ImageButtonShowsItsTitleInTheBubbleWhileHovered) {
  auto* button = h.Create<CImageButton>(L"CImageButton", 90, CRect(20, 20, 60, 60), L"Import profile");
  button->SetAlrBladderMode(AirBladderModeRight);
  h.MoveTo(CPoint(40, 40));
  HWND bubble = FindWindowW(L"MAirBladder", L"AirBladder Window");
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(IsWindowVisible(bubble));
  CRect r;
  GetWindowRect(bubble, &r);
  POINT anchor{60, 40};
  ClientToScreen(h.Window(), &anchor);
  EXPECT_EQ(r.left, anchor.x) << "right of the button";
  h.MoveTo(CPoint(300, 300));
  EXPECT_FALSE(IsWindowVisible(bubble));
}

TEST_F(PopupsTest, HelpButtonHidesOnlyTheBubbleItShowed) {
  h.Create<CHelpButton>(L"CHelpButton", 91, CRect(20, 20, 40, 40), L"Help text");
  h.MoveTo(CPoint(30, 30));
  HWND bubble = FindWindowW(L"MAirBladder", L"AirBladder Window");
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(IsWindowVisible(bubble));
  EXPECT_EQ(h.Manager().ShowAirBladder(0, 12345), 0) << "another owner";
  EXPECT_TRUE(IsWindowVisible(bubble));
  h.MoveTo(CPoint(300, 300));
  EXPECT_FALSE(IsWindowVisible(bubble));
}

TEST_F(PopupsTest, IconButtonsSelectWithinTheirGroupAndShowTheirTips) {
  auto* a = h.Create<CIconButton>(L"CIconButton", 92, CRect(20, 150, 80, 210));
  auto* b = h.Create<CIconButton>(L"CIconButton", 93, CRect(100, 150, 160, 210));
  a->SetTips(L"Left button", L"Mouse", L"Click");
  a->SetShowTips(true);
  h.Click(CPoint(50, 180));
  EXPECT_EQ(a->IsSelected(), 1);
  ASSERT_NE(a->GetTipsWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(a->GetTipsWindow()->GetSafeHwnd()));
  h.Click(CPoint(130, 180));
  EXPECT_EQ(a->IsSelected(), 0);
  EXPECT_EQ(b->IsSelected(), 1);
  // The tips window still exists; it is only hidden when the selection moves to the other button.
  EXPECT_FALSE(IsWindowVisible(a->GetTipsWindow()->GetSafeHwnd()));
  EXPECT_EQ(h.NotesWithCode(NotifyClicked), (std::vector<Note>{{92, NotifyClicked, 0, 0}, {93, NotifyClicked, 0, 0}}));
}

TEST_F(PopupsTest, LoadingSplashAnimatesItsGif) {
  LoadingWnd loading;
  CRect where(100, 100, 400, 300);
  ASSERT_TRUE(loading.CreateDlg(h.Window(), where));
  // With a single frame the current frame could never rise above 0.
  ASSERT_GT(loading.GetFrameCount(), 1);
  h.Pump(200);
  EXPECT_GT(loading.GetCurrentFrame(), 0);
}

}  // namespace
