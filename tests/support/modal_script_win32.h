// Drives modal dialogs from inside their own modal loops: a script of steps
// run one per tick of a thread timer on the window thread. A timer message
// comes only when no input is waiting, so each step sees what the clicks of
// the steps before it did. Clicks are real input through the system queue.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "lumo/core/geometry.h"

class MDialog;

class ModalScript {
 public:
  ModalScript& Then(std::function<void()> step);
  // Holds the next steps until the dialog with that title shows (for a
  // dialog that a click, not `open` itself, opens).
  ModalScript& WaitFor(const wchar_t* title);
  // Runs `open` (which shows a modal dialog and returns when it is closed)
  // while the steps run. A dialog still open long after the last step is
  // closed, and the test fails, rather than hanging.
  void Run(const std::function<void()>& open);
  bool Finished() const { return next_ == steps_.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Step();

  struct StepEntry {
    std::function<void()> run;
    std::function<bool()> ready;  // empty: always
  };
  std::vector<StepEntry> steps_;
  size_t next_ = 0;
  int idle_ticks_ = 0;
};

// The shown dialog with that window title, or null.
MDialog* FindDialog(const wchar_t* title);
// How many windows of this process have that title.
int CountWindows(const wchar_t* title);
// A left click at a point of the window's client area, in its layout units.
void ClickAt(HWND window, CPoint client);
// A click in the middle of a control of the dialog.
void ClickControl(MDialog& dialog, unsigned id);
