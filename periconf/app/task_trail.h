// How a failed task reads in the program's log, for whoever has to find out
// why a setting did not reach the mouse:
//
//   task 16 failed: command 0xF8, connection 2, device: write failed (...)
#pragma once
#include <string>

#include "periconf/product/task_result.h"

// "device", "data" or "program".
const char* FaultName(TaskFault fault);
std::string TaskFailureLine(int code, int connection, const TaskResult& result);
