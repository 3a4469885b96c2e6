// What opening the user's configuration database must survive: the input is
// written as the database file in a scratch folder and opened the way the
// program opens it. A file that opens is afterwards sound by our own
// judgement, and one that was made anew also passes SQLite's full integrity
// check; a file the program set aside is kept byte for byte; a sound file of
// ours keeps every row; a file that does not open is left as it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckDatabaseFile(const std::uint8_t* data, std::size_t size);
