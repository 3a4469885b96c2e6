/*
 * Builds the text logged for a failed task from its code, connection and result, with FaultName
 * supplying the word for the fault.
 */
#include "periconf/app/task_trail.h"

#include <cstdio>

const char* FaultName(TaskFault fault) {
  switch (fault) {
    case TaskFault::kNone:
      return "none";
    case TaskFault::kDevice:
      return "device";
    case TaskFault::kData:
      return "data";
    case TaskFault::kProgram:
      return "program";
  }
  return "?";
}

std::string TaskFailureLine(int code, int connection, const TaskResult& result) {
  char command[8] = "none";
  // The mask limits the text to four characters: 0x1F8 would print as 0xF8.
  if (result.command != kNoCommand) std::snprintf(command, sizeof command, "0x%02X", result.command & 0xFF);
  return "task " + std::to_string(code) + " failed: command " + command + ", connection " +
         std::to_string(connection) + ", " + FaultName(result.fault) + ": " + result.error;
}
