// CTimerButton: a push button that, once started, counts ten seconds down
// in its title ("title(9s)") and then reports a click by itself.
#pragma once
#include "lumo/controls/button.h"

class LUMO_API CTimerButton : public MButton {
 public:
  static constexpr unsigned kCountdownMs = 10000;

  CTimerButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  ~CTimerButton() override;
  // 1 starts the countdown (only while enabled), 0 stops it.
  void SetRun(int run);
  int IsRun() const { return running_; }
  // The title, or while running the title with the seconds left.
  std::wstring DisplayTitle() const override;

  int OnControlTimer() override;

 protected:
  void OnReleased(bool clicked) override;

 private:
  static constexpr unsigned kTimerId = 1;
  void Stop();
  int SecondsLeft() const;

  int running_ = 0;
  DWORD started_ = 0;
  int shown_seconds_ = 0;
};
