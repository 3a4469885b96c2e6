// The version a program states of itself in its version resource.
#pragma once
#include <string>

// "a.b.c.d" from the file version of `path`'s fixed version information;
// empty when the file has none.
std::wstring FileVersion(const std::wstring& path);
