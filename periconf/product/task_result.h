// What a worker task's routine reports: done, or what failed and how.
#pragma once
#include <string>
#include <utility>

enum class TaskFault {
  kNone,
  kDevice,   // the mouse or its link: nothing written, no answer, no connection
  kData,     // what the caller stored: missing, not a number, out of range
  kProgram,  // the program itself: its database, its files
};

constexpr int kNoCommand = -1;

struct TaskResult {
  TaskFault fault = TaskFault::kNone;
  // The command byte of the frame that failed, kNoCommand when none was built.
  int command = kNoCommand;
  // The system's, hidapi's or SQLite's own words for it (UTF-8).
  std::string error;

  bool ok() const { return fault == TaskFault::kNone; }
  explicit operator bool() const { return ok(); }
};

inline TaskResult TaskFailed(TaskFault fault, int command, std::string error) {
  return TaskResult{fault, command, std::move(error)};
}

// A task of several transfers goes on after one fails, as the mouse may
// take the rest; its result is the first failure.
inline void KeepFirstFailure(TaskResult* kept, TaskResult next) {
  if (kept->ok()) *kept = std::move(next);
}
