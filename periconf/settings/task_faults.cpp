/*
 * Builds the results of a task that sends nothing, asking for a pending SQLite failure first so
 * that a failed read counts as a program fault and not as bad data.
 */
#include "periconf/settings/task_faults.h"

#include "base/utf8_text.h"
#include "periconf/storage/sqlite_failure.h"

TaskResult StoredValueFault(int command, const std::wstring& key) {
  if (const int sqlite = TakeSqliteFailure()) {
    return TaskFailed(TaskFault::kProgram, command, "reading " + Utf8FromWide(key) + ": SQLite result " +
                                                         std::to_string(sqlite));
  }
  return TaskFailed(TaskFault::kData, command, "stored " + Utf8FromWide(key) + " missing or out of range");
}

TaskResult NoConnectionFault(int command) { return TaskFailed(TaskFault::kDevice, command, "no connection"); }
