// What the update checks accept from the server and how they compare it
// with what is installed: the program's dotted version and the mouse's
// firmware release number.
#pragma once
#include <string>
#include <string_view>

// Longest version text the server may publish; anything longer (an error
// page, say) is not a version.
constexpr std::size_t kMaxVersionText = 10;

// -1 when `first` is newer, 0 when equal, 1 when `second` is newer. Parts
// are read as their leading decimal digits, 0 without any; a part one text
// lacks counts as 0, so "1.0" equals "1.0.0".
int CompareVersions(std::wstring_view first, std::wstring_view second);

// 1 to kMaxVersionText characters of dotted decimal numbers ("1.0.10",
// "106"): no empty part, nothing but digits and dots. Only such a text is
// compared or used to name a download.
bool IsVersionText(std::wstring_view text);

// The firmware version the mouse reports, as the server writes it: the
// release number's hexadecimal digits read as a decimal number, up to the
// first letter digit (0x0105 is 105, 0x10A0 is 10).
int FirmwareDeviceVersion(unsigned short release);

// Whether a published software version is newer than the installed one.
bool SoftwareIsNewer(std::wstring_view installed, std::wstring_view published);
// Whether a downloaded program whose own file version is `program` is the
// published update: that version equals `published` and is newer than
// `installed`. An older signed build served under a newer name fails.
bool ProgramIsTheUpdate(std::wstring_view installed, std::wstring_view published, std::wstring_view program);
// Whether a published firmware version is newer than the mouse's.
bool FirmwareIsNewer(std::wstring_view published, unsigned short release);
