/*
 * Runs a countdown in a button's title and reports a click when it ends. SetRun notes the start
 * tick and asks the manager for a timer; OnControlTimer compares ticks and redraws when the second
 * changes.
 */
#include "lumo/controls/timer_button.h"

#include <string>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"

LUMO_REGISTER_CONTROL(CTimerButton, MakeTitledControl);

CTimerButton::CTimerButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                           int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {
  run_timer_ = 1;
}

CTimerButton::~CTimerButton() {
  if (manager_) manager_->KillTimer(this);
}

int CTimerButton::SecondsLeft() const {
  // Unsigned subtraction stays right when the tick count wraps. At 999 ms the result is 10 - 0 =
  // 10, at 9999 ms 10 - 9 = 1.
  const DWORD elapsed = GetTickCount() - started_;
  return elapsed >= kCountdownMs ? 0 : static_cast<int>(kCountdownMs / 1000 - elapsed / 1000);
}

std::wstring CTimerButton::DisplayTitle() const {
  if (!running_) return title_;
  return title_ + L"(" + std::to_wstring(shown_seconds_) + L"s)";
}

void CTimerButton::SetRun(int run) {
  if (!run) {
    Stop();
    return;
  }
  if (!enabled_ || !manager_) return;
  running_ = 1;
  started_ = GetTickCount();
  shown_seconds_ = SecondsLeft();
  manager_->SetTimer(this, kTimerId, 100);
  UpdateControl(1, 0);
}

void CTimerButton::Stop() {
  if (!running_) return;
  running_ = 0;
  if (manager_) manager_->KillTimer(this, kTimerId);
  UpdateControl(1, 0);
}

int CTimerButton::OnControlTimer() {
  if (!running_) return 0;
  if (GetTickCount() - started_ >= kCountdownMs) {
    // Stopping before the notice lets a click handler start a new countdown without it being
    // cancelled here.
    Stop();
    SendMessageW(NotifyClicked, 0, 0);
    return 1;
  }
  const int seconds = SecondsLeft();
  if (seconds == shown_seconds_) return 0;
  shown_seconds_ = seconds;
  UpdateControl(1, 0);
  return 1;
}

void CTimerButton::OnReleased(bool clicked) {
  // A real click ends the countdown, so the timer does not report a second one.
  if (clicked) Stop();
}
