// A message the program posts to one of its own windows, told apart from
// the same message posted by another process: it carries an unguessable
// number in wparam, and the number is good for one delivery.
#pragma once
#include <windows.h>

class SelfPost {
 public:
  // Posts (message, a fresh number, lparam); the number of any earlier post
  // no longer counts. False when the post failed.
  bool Post(HWND window, UINT message, LPARAM lparam = 0);
  // True once for the number of the last post; false for anything else.
  bool Accept(WPARAM number);

 private:
  WPARAM number_ = 0;
};
