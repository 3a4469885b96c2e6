// What every exchange file must survive, read as a mouse profile and as a
// keyboard profile, shared by the fuzz target and the test that replays its
// corpus: reading never fails beyond a refusal, and a file that was accepted
// is written and read back to the same text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckExchangeFile(const std::uint8_t* data, std::size_t size);
