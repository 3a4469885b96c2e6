/*
 * Keeps one result code per thread; a later failure replaces an earlier one.
 */
#include "periconf/storage/sqlite_failure.h"

namespace {
thread_local int last_failure = 0;
}  // namespace

int TakeSqliteFailure() {
  const int result = last_failure;
  last_failure = 0;
  return result;
}

void NoteSqliteFailure(int result) { last_failure = result; }
