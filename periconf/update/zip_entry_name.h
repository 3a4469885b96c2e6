// Which stored name of an archive entry may become a file name: the
// update writes one file, at the top of a folder of its own, and only
// under a name Windows takes as it stands.
#pragma once
#include <string_view>

// True for a plain file name at the archive's root: letters, digits, ".",
// "_" and "-" only (so no folder, drive or stream), not ending in a dot,
// and not a device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, in any
// case, with or without an extension).
bool IsSafeEntryName(std::string_view stored);
