// What every macro exchange file must survive: reading never fails beyond a
// refusal, an accepted file holds only what the program could have written
// (play settings, key events, at most a block's worth), and it is written
// and read back to the same records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckMacroFile(const std::uint8_t* data, std::size_t size);
