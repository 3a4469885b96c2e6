/*
 * Stamps a posted message with a random number and takes that number back once. Zero stands for no
 * pending post, so FreshNumber draws again on zero and Accept refuses it.
 */
#include "periconf/ui/self_post_win32.h"

#include <random>

namespace {

WPARAM FreshNumber() {
  static std::random_device source;
  WPARAM number = 0;
  while (number == 0) number = (static_cast<WPARAM>(source()) << 32) ^ source();
  return number;
}

}  // namespace

bool SelfPost::Post(HWND window, UINT message, LPARAM lparam) {
  number_ = FreshNumber();
  if (PostMessageW(window, message, number_, lparam)) return true;
  number_ = 0;
  return false;
}

bool SelfPost::Accept(WPARAM number) {
  if (number_ == 0 || number != number_) return false;
  // Cleared before returning, so a second delivery of the same number is refused.
  number_ = 0;
  return true;
}
