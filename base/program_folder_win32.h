// The folder of the running program, with a trailing backslash; empty when
// Windows cannot tell. The installation tree lies beside the program.
#pragma once
#include <string>

std::wstring ProgramFolder();
