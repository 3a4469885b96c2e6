// The running program's file and folder; empty when Windows cannot tell.
// The installation tree lies beside the program.
#pragma once
#include <string>

// The full path of the program file.
std::wstring ProgramPath();
// Its folder, with a trailing backslash.
std::wstring ProgramFolder();
