// Native windows and dialogs: creation and binding, the modal loop and its
// result, centring, pop-ups closing on deactivation, notifications
// reaching the dialog.
#include <gtest/gtest.h>

#include "lumo/core/manager.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/mpopup_wnd.h"
#include "lumo/core/notify_codes.h"
#include "probe_controls.h"

namespace {

// Closes itself from a timer once the modal loop runs, the way a user would.
class ClosingDialog : public ProbeDialog {
 public:
  // Each value is a different way out of the modal loop. The first three close the dialog, kQuit
  // ends the loop with the window still alive, and kNotifyThenOk sends a control's notification
  // before closing.
  enum class How { kOk, kNo, kSystemClose, kQuit, kNotifyThenOk };
  How how = How::kOk;
  // Stays -1 if the timer never sampled an owner, so a test expecting 0 (disabled) also proves
  // that the sample was taken.
  int owner_was_enabled = -1;
  HWND owner = nullptr;

  // InitUI runs inside Create, before ShowModal. The timer can be armed this early because
  // WM_TIMER is handed out when messages are pumped, so the tick lands in the modal loop.
  void InitUI(CRect client) override {
    ProbeDialog::InitUI(client);
    SetTimer(1, 10);
  }
  void OnTimer(UINT_PTR id) override {
    if (id != 1) return;
    // Stopped before acting so that the action runs once. This matters most for kQuit, where the
    // window outlives the loop.
    KillTimer(1);
    // Sampled before the close begins, because the owner is enabled again by the time ShowModal
    // returns.
    if (owner) owner_was_enabled = ::IsWindowEnabled(owner);
    switch (how) {
      case How::kOk: DoOK(); break;
      case How::kNo: DoNo(); break;
      case How::kSystemClose: PostMessageW(WM_SYSCOMMAND, SC_CLOSE); break;
      case How::kQuit: PostQuitMessage(42); break;
      // The probe is made inside the running loop with id 5, and that id must come back as the
      // source in the dialog's notes, together with 3 and 0x00FF00.
      case How::kNotifyThenOk: {
        Probe* probe = AddProbe(5, CRect(0, 0, 10, 10));
        probe->SendMessageW(NotifyColorChanged, 3, 0x00FF00);
        DoOK();
        break;
      }
    }
  }
};

// Creates the dialog and runs it to its end. The owner is stored before Create so that the timer
// handler can find it. 12345 matches none of the expected results, so a failed creation shows up
// as a wrong result.
UINT RunModal(ClosingDialog& dialog, HWND owner = nullptr) {
  dialog.owner = owner;
  if (!dialog.Create(owner, L"Modal", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, CRect(50, 50, 250, 150))) {
    return 12345;
  }
  return dialog.ShowModal(SW_SHOWNOACTIVATE);
}

TEST(ModalLoopTest, ResultIsTheCloseCommandsWParam) {
  struct Case {
    ClosingDialog::How how;
    UINT result;
  };
  const Case cases[] = {{ClosingDialog::How::kOk, IDOK},
                        {ClosingDialog::How::kNo, IDNO},
                        {ClosingDialog::How::kSystemClose, 0}};
  for (const Case& c : cases) {
    // A fresh dialog for each case, since the previous one has lost its window by the end of its
    // pass.
    ClosingDialog dialog;
    dialog.how = c.how;
    EXPECT_EQ(RunModal(dialog), c.result);
    EXPECT_FALSE(dialog.IsValid());  // the default procedure destroyed it
  }
}

TEST(ModalLoopTest, OwnerIsDisabledDuringTheLoopAndEnabledAfter) {
  ProbeDialog owner;
  ASSERT_TRUE(owner.CreateAt(CRect(10, 10, 300, 200)));
  ClosingDialog dialog;
  EXPECT_EQ(RunModal(dialog, owner.GetSafeHwnd()), static_cast<UINT>(IDOK));
  EXPECT_EQ(dialog.owner_was_enabled, 0);
  EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd()));
}

TEST(ModalLoopTest, QuitMessageEndsTheLoopAndIsPostedAgain) {
  ProbeDialog owner;
  ASSERT_TRUE(owner.CreateAt(CRect(10, 10, 300, 200)));
  ClosingDialog dialog;
  dialog.how = ClosingDialog::How::kQuit;
  // No close command was given, so the result is 0 and the dialog keeps its window, yet the owner
  // must still be released.
  EXPECT_EQ(RunModal(dialog, owner.GetSafeHwnd()), 0u);
  EXPECT_TRUE(dialog.IsValid());
  EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd()));
  MSG msg;
  // The loop has to post the quit message again so that an outer loop sees it too. PM_REMOVE takes
  // it off the queue here, otherwise the next loop on this thread would end at once.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 42u);
}

TEST(ModalLoopTest, NotificationsOfControlsReachOnMessage) {
  ClosingDialog dialog;
  dialog.how = ClosingDialog::How::kNotifyThenOk;
  EXPECT_EQ(RunModal(dialog), static_cast<UINT>(IDOK));
  const std::vector<Note> expected{{5, NotifyColorChanged, 3, 0x00FF00}};
  EXPECT_EQ(dialog.notes, expected);
}

TEST(ModalLoopTest, WithoutAWindowEverythingIsRefused) {
  ProbeDialog dialog;
  // The failure value is -1 as a UINT, which differs from the 0 of a dialog closed by the system
  // command. The other calls report failure as 0.
  EXPECT_EQ(dialog.ShowModal(), static_cast<UINT>(-1));
  CRect rect;
  EXPECT_EQ(dialog.GetClientRect(rect), 0);
  EXPECT_EQ(dialog.SetTimer(1, 10), 0u);
  EXPECT_EQ(dialog.EnableWindow(1), 0);
  EXPECT_EQ(dialog.SendMessageW(WM_USER), 0);
}

TEST(WindowTest, CreateBindsTheObjectAndBuildsTheControlsOnce) {
  ProbeDialog dialog;
  HWND first = dialog.Create(nullptr, L"Framed", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, CRect(10, 10, 210, 110));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Manager::HasWnd(&dialog));
  EXPECT_EQ(dialog.init_ui_calls, 1);
  // A second Create hands back the existing window and ignores the new title, style and size, so
  // the controls are not built twice.
  EXPECT_EQ(dialog.Create(nullptr, L"again", WS_POPUP, 0, CRect(0, 0, 10, 10)), first);
  EXPECT_EQ(dialog.init_ui_calls, 1);
  // Caption and frame are stripped at creation.
  EXPECT_EQ(dialog.GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
  EXPECT_TRUE(dialog.GetStyle() & WS_CLIPCHILDREN);
  CRect client;
  dialog.GetClientRect(client);
  EXPECT_EQ(client, CRect(0, 0, 200, 100));  // no frame left around the client area
  EXPECT_TRUE(dialog.GetPaintManager().IsInitialised());
  EXPECT_EQ(dialog.GetPaintManager().GetScrollVID(), 102u);
  EXPECT_EQ(dialog.GetPaintManager().GetScrollHID(), 101u);

  // The object outlives its window: destruction must clear the handle, the manager's record and
  // the paint manager while the C++ object is still in scope.
  dialog.DestroyWindow();
  EXPECT_FALSE(dialog.IsValid());
  EXPECT_FALSE(Manager::HasWnd(&dialog));
  EXPECT_FALSE(dialog.GetPaintManager().IsInitialised());
}

TEST(WindowTest, CentringOnTheScreenAndOversizeWindowsKeepInsideTheWorkArea) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const CRect area(work);

  ProbeDialog small;
  ASSERT_TRUE(small.CreateAt(CRect(0, 0, 200, 100)));
  small.CenterWindow();
  CRect placed;
  small.GetWindowRect(placed);
  // Half of the 200 by 100 window is taken off the centre of the work area, hence 100 and 50.
  EXPECT_EQ(placed.left, area.CenterPoint().x - 100);
  EXPECT_EQ(placed.top, area.CenterPoint().y - 50);

  ProbeDialog big;
  // Larger than the work area by 200 and 100, so plain centring would put the corner 100 left of
  // and 50 above it. The corner is held at the area's top left instead, and the size is not
  // reduced.
  ASSERT_TRUE(big.CreateAt(CRect(300, 300, 300 + area.Width() + 200, 300 + area.Height() + 100)));
  big.CenterWindow();
  big.GetWindowRect(placed);
  EXPECT_EQ(placed.TopLeft(), area.TopLeft());
  EXPECT_EQ(placed.Width(), area.Width() + 200);
}

TEST(WindowTest, CentringOnAReferenceWindow) {
  ProbeDialog reference;
  ASSERT_TRUE(reference.CreateAt(CRect(100, 100, 500, 400)));
  ProbeDialog dialog;
  ASSERT_TRUE(dialog.CreateAt(CRect(0, 0, 100, 50)));
  dialog.CenterWindow(&reference);
  CRect placed;
  dialog.GetWindowRect(placed);
  // The reference's centre is (300, 250). Taking off half of 100 by 50 gives the corner (250,
  // 225).
  EXPECT_EQ(placed, CRect(250, 225, 350, 275));
}

// A native edit box bound to an object through a superclass of "EDIT".
class EditWindow : public MWindow {
 public:
  int messages = 0;
  // The window is registered under its own class name while its behaviour comes from the class
  // named by GetSuperClassName.
  const wchar_t* GetWindowClassName() const override { return L"LumoTestEdit"; }
  const wchar_t* GetSuperClassName() const override { return L"EDIT"; }
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
    ++messages;
    // Counting must not swallow the message: the base call is what lets the edit box store and
    // replace its text.
    return MWindow::OnWindowMessage(msg, wparam, lparam);
  }
};

TEST(WindowTest, SuperclassedWindowKeepsTheSystemClassBehaviour) {
  EditWindow edit;
  ASSERT_NE(edit.Create(nullptr, L"typed", WS_POPUP, 0, CRect(0, 0, 100, 20)), nullptr);
  HWND window = edit.GetSafeHwnd();
  // The object's pointer is kept as a window property named Control, which ties the handle to the
  // object.
  EXPECT_EQ(GetPropW(window, L"Control"), static_cast<HANDLE>(&edit));
  std::wstring text;
  edit.GetWindowTextW(text);
  EXPECT_EQ(text, L"typed");
  // The range 0 to -1 selects the whole text, so the replacement leaves nothing of "typed" behind.
  edit.SendMessageW(EM_SETSEL, 0, -1);
  edit.SendMessageW(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"800 DPI"));
  edit.GetWindowTextW(text);
  EXPECT_EQ(text, L"800 DPI");
  EXPECT_GT(edit.messages, 0);
  edit.DestroyWindow();
  EXPECT_FALSE(edit.IsValid());
  EXPECT_FALSE(IsWindow(window));
}

TEST(WindowTest, AltF4IsSwallowedByThePlainLoop) {
  MSG msg{nullptr, WM_SYSKEYDOWN, VK_F4, 0};
  BYTE keys[256] = {};
  // The message is the same in both calls and just the thread's key table differs. With every key
  // up it passes (0); with the high bit 0x80 set for Alt and F4 it is swallowed (1).
  SetKeyboardState(keys);
  EXPECT_EQ(Manager::PreTranslateMessage(&msg), 0);
  keys[VK_MENU] = 0x80;
  keys[VK_F4] = 0x80;
  SetKeyboardState(keys);
  EXPECT_EQ(Manager::PreTranslateMessage(&msg), 1);
  // The key table belongs to the thread and outlasts this test, so the keys are released again.
  keys[VK_MENU] = keys[VK_F4] = 0;
  SetKeyboardState(keys);
}

class PopupProbe : public MPopupWnd {
 public:
  // Tells a close that went through OnClose from a window that merely disappeared.
  bool closed = false;
  int OnClose() override {
    closed = true;
    return 1;
  }
};

TEST(PopupTest, ClosesWhenItLosesActivationAndCannotBeDragged) {
  PopupProbe popup;
  ASSERT_TRUE(popup.Create(nullptr, L"Drop-down", WS_POPUP, 0, CRect(10, 10, 110, 60)));
  EXPECT_EQ(popup.GetPaintManager().IsWndDrag(), 0);
  EXPECT_TRUE(popup.GetExStyle() & WS_EX_TOOLWINDOW);
  // Sent directly, so no second window has to take the activation. The popup may go later through
  // the queue, so the test pumps messages for up to a second.
  popup.SendMessageW(WM_NCACTIVATE, FALSE, 0);
  EXPECT_TRUE(PumpUntil([&] { return !popup.IsValid(); }, 1000));
  EXPECT_TRUE(popup.closed);
}

TEST(PopupTest, ForwardsToItsOpenerAndRoundsItsCorners) {
  ProbeDialog opener;
  PopupProbe popup;
  // Neither object has a window yet, so forwarding works on the objects alone. The note arrives
  // with source id 0.
  popup.SetParent(&opener);
  EXPECT_EQ(popup.SendMessageToParent(NotifyClicked, 4, 9), 0);
  const std::vector<Note> expected{{0, NotifyClicked, 4, 9}};
  EXPECT_EQ(opener.notes, expected);

  ASSERT_TRUE(popup.Create(nullptr, L"Drop-down", WS_POPUP, 0, CRect(10, 10, 110, 60)));
  popup.SetupRegion(20);
  // GetWindowRgn copies into a region that must already exist. The copy belongs to the test, which
  // deletes it.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(popup.GetSafeHwnd(), region), ERROR);
  // Rounding cuts off the corner pixel (0, 0), while (50, 25), the middle of the 100 by 50 window,
  // stays inside.
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_TRUE(PtInRegion(region, 50, 25));
  DeleteObject(region);
  popup.DestroyWindow();
}

}  // namespace
