#include "tests/support/modal_script_win32.h"

#include <gtest/gtest.h>

#include "lumo/core/display_scale.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/mdialog.h"

namespace {

constexpr UINT kTickMs = 40;
// Ticks after the last step before a dialog that is still open counts as
// stuck (about ten seconds on an idle machine).
constexpr int kStuckTicks = 250;

ModalScript* running = nullptr;

// When a click was last made: two clicks in one place within the double-
// click time would make a double click.
DWORD last_click = 0;

void Send(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
}

BOOL CALLBACK CountTitled(HWND window, LPARAM param) {
  auto* count = reinterpret_cast<std::pair<const wchar_t*, int>*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  if (process == GetCurrentProcessId() && IsWindowVisible(window) && wcscmp(title, count->first) == 0) {
    ++count->second;
  }
  return TRUE;
}

// Every owned window of ours: the dialogs, not the main windows.
BOOL CALLBACK CloseDialogs(HWND window, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && GetWindow(window, GW_OWNER)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

ModalScript& ModalScript::Then(std::function<void()> step) {
  steps_.push_back({std::move(step), {}});
  return *this;
}

ModalScript& ModalScript::WaitFor(const wchar_t* title) {
  steps_.push_back({[] {}, [title] { return FindDialog(title) != nullptr; }});
  return *this;
}

void ModalScript::Run(const std::function<void()>& open) {
  ModalScript* outer = running;
  running = this;
  const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &ModalScript::Tick);
  open();
  KillTimer(nullptr, timer);
  running = outer;
  EXPECT_TRUE(Finished()) << "the dialog closed before step " << next_ + 1 << " of " << steps_.size();
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (running) running->Step();
}

void ModalScript::Step() {
  if (next_ < steps_.size()) {
    if (steps_[next_].ready && !steps_[next_].ready()) return;
    // The step may run a nested modal loop: it must find the next step taken.
    steps_[next_++].run();
    return;
  }
  if (++idle_ticks_ != kStuckTicks) return;
  ADD_FAILURE() << "the dialog is still open after the script ended";
  EnumWindows(&CloseDialogs, 0);
}

MDialog* FindDialog(const wchar_t* title) {
  HWND window = FindWindowW(L"MDialog", title);
  if (!window || !IsWindowVisible(window)) return nullptr;
  return dynamic_cast<MDialog*>(reinterpret_cast<MWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
}

int CountWindows(const wchar_t* title) {
  std::pair<const wchar_t*, int> count(title, 0);
  EnumWindows(&CountTitled, reinterpret_cast<LPARAM>(&count));
  return count.second;
}

void ClickAt(HWND window, CPoint client) {
  while (GetTickCount() - last_click <= GetDoubleClickTime()) Sleep(20);
  POINT screen = ScaleOfWindow(window).ToPixels(client);
  ClientToScreen(window, &screen);
  Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)),
       MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)));
  Send(MOUSEEVENTF_LEFTDOWN);
  Send(MOUSEEVENTF_LEFTUP);
  last_click = GetTickCount();
}

void ClickControl(MDialog& dialog, unsigned id) {
  MControl* control = dialog.GetControl(id);
  ASSERT_NE(control, nullptr) << "control " << id;
  ClickAt(dialog.GetSafeHwnd(), control->GetRect().CenterPoint());
}
