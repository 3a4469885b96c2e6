// Answers the next standard file dialog as a user would, typing the path
// and Enter, then closes the message box that may follow. Runs from a
// thread timer inside the dialogs' own modal loops.
#pragma once
#include <windows.h>

#include <string>

class FileDialogAnswer {
 public:
  explicit FileDialogAnswer(std::wstring path);
  ~FileDialogAnswer();
  FileDialogAnswer(const FileDialogAnswer&) = delete;
  FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

  bool answered = false;
  bool message_closed = false;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

  std::wstring path_;
  UINT_PTR timer_ = 0;
  static inline FileDialogAnswer* current_ = nullptr;
};
