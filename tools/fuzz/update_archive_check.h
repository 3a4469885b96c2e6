// What the update archive's reader must survive. An input that starts like a
// zip archive ("PK") is written to a scratch file and the program's own
// extraction takes from it the entry named as its first entry is: nothing
// may appear but that one file, and only when it is the single entry of
// that name, within the entry, size and ratio limits, and exactly as long
// as the archive states. Any input is also taken as one stored entry name:
// an accepted name holds only letters, digits, ".", "_" and "-", does not
// end in a dot and is no Windows device name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckUpdateArchive(const std::uint8_t* data, std::size_t size);
