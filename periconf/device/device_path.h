// Device paths are compared with the catalogue's interface patterns in
// upper case; patterns are written that way, so a lower-case one never matches.
#pragma once
#include <string>

std::wstring UpperCasePath(std::wstring path);
// hidapi's paths are narrow; they are ASCII in practice.
std::wstring UpperCasePath(const char* path);

// Whether an enumerated interface is the one `pattern` names. Windows paths
// carry the interface ("MI_02") and collection; a hidraw path (/dev/hidrawN)
// carries neither, so a pattern that is just "MI_<hex>" is matched against
// the interface number hidapi reports instead.
bool InterfaceMatches(const char* path, int interface_number, const std::wstring& pattern);
