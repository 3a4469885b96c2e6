// Why a task's routine sent nothing, in the words of the worker's trail.
#pragma once
#include <string>

#include "periconf/product/task_result.h"

// A stored value that `command` needs is missing or unusable: the caller's
// data, or the program's database when SQLite failed reading it.
TaskResult StoredValueFault(int command, const std::wstring& key);
// No connection to build `command` for: the mouse is not linked.
TaskResult NoConnectionFault(int command);
