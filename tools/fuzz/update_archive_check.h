// What the update archive's reader must survive. An input that starts like a
// zip archive ("PK") is extracted from a scratch file into a scratch folder
// through the program's own extraction: nothing may appear outside that
// folder, and every file inside must be the whole of an entry, under the
// name that entry's stored name allows. Any input is also taken as one
// stored entry name: an accepted name holds only plain parts and resolves
// inside the folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckUpdateArchive(const std::uint8_t* data, std::size_t size);
