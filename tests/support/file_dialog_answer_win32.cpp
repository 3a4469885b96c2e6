/*
 * Polls every 100 ms from a timer and acts in two stages. Until `answered` is set, a tick looks
 * for a visible standard dialog and types into it; later ticks close a message box if one is open.
 * The object must live until the dialogs are done, as its destructor stops the timer.
 */
#include "tests/support/file_dialog_answer_win32.h"

#include <vector>

#include "lumo/core/mdialog.h"
#include "tests/support/modal_script_win32.h"
#include "tests/support/real_input_win32.h"

FileDialogAnswer::FileDialogAnswer(std::wstring path) : path_(std::move(path)) {
  // A timer callback gets no pointer to an object, so Tick finds it through this static; only one
  // instance may exist at a time.
  current_ = this;
  timer_ = SetTimer(nullptr, 0, 100, &FileDialogAnswer::Tick);
}

FileDialogAnswer::~FileDialogAnswer() {
  KillTimer(nullptr, timer_);
  current_ = nullptr;
}

void CALLBACK FileDialogAnswer::Tick(HWND, UINT, UINT_PTR, DWORD) {
  FileDialogAnswer* self = current_;
  if (!self) return;
  if (!self->answered) {
    HWND dialog = FindWindowW(L"#32770", nullptr);
    if (!dialog || !IsWindowVisible(dialog)) return;
    SetForegroundWindow(dialog);
    std::vector<INPUT> keys;
    for (wchar_t c : self->path_) {
      // Each UTF-16 unit is sent as a press and a release, independent of the keyboard layout: a
      // path of 10 units gives 20 inputs.
      for (DWORD up : {0ul, static_cast<unsigned long>(KEYEVENTF_KEYUP)}) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = c;
        input.ki.dwFlags = KEYEVENTF_UNICODE | up;
        keys.push_back(input);
      }
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    realinput::Key(VK_RETURN);
    self->answered = true;
    return;
  }
  if (MDialog* box = FindDialog(L"MessageBox")) {
    PostMessageW(box->GetSafeHwnd(), WM_CLOSE, 0, 0);
    self->message_closed = true;
  }
}
