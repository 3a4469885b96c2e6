// How a failed task reads in the log: its code, the command byte, the
// connection, what failed and the words of whoever failed.
#include "periconf/app/task_trail.h"

#include <gtest/gtest.h>

namespace {

TEST(TaskTrailTest, TheLineNamesTaskCommandConnectionAndFailure) {
  struct Case {
    int code;
    int connection;
    TaskResult result;
    const char* line;
  };
  const Case cases[] = {
      {16, 2, {TaskFault::kDevice, 0xF8, "write failed (broken pipe)"},
       "task 16 failed: command 0xF8, connection 2, device: write failed (broken pipe)"},
      {17, 0, {TaskFault::kData, 0x2B, "stored antishake_time missing or out of range"},
       "task 17 failed: command 0x2B, connection 0, data: stored antishake_time missing or out of range"},
      {18, -1, {TaskFault::kProgram, 0xF9, "reading dpi_index: SQLite result 21"},
       "task 18 failed: command 0xF9, connection -1, program: reading dpi_index: SQLite result 21"},
      {6, 0, {TaskFault::kDevice, kNoCommand, "no connection"},
       "task 6 failed: command none, connection 0, device: no connection"},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskFailureLine(c.code, c.connection, c.result), c.line);
}

}  // namespace
