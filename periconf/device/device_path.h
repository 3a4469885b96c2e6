// Device paths are compared with the catalogue's interface patterns in
// upper case; patterns are written that way, so a lower-case one never matches.
#pragma once
#include <string>

std::wstring UpperCasePath(std::wstring path);
// hidapi's paths are narrow; they are ASCII in practice.
std::wstring UpperCasePath(const char* path);
