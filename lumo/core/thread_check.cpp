/*
 * Passes a violation to the current handler on the reporting thread, or asserts when none is set.
 */
#include "lumo/core/thread_check.h"

#include <atomic>
#include <cassert>

namespace {

// Read on whichever thread the violation happens.
std::atomic<ThreadViolationHandler> handler{nullptr};

}  // namespace

ThreadViolationHandler SetThreadViolationHandler(ThreadViolationHandler next) { return handler.exchange(next); }

void ReportThreadViolation(const MControl* control) {
  // Loaded once, so a handler cleared by another thread in between is not called as null.
  if (ThreadViolationHandler report = handler.load()) {
    report(control);
    return;
  }
  assert(!"a Lumo control changed off its window's thread");
}
