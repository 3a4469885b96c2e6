// What every installation XML file must survive: the device catalogue
// (config.xml) and a layout file, read through the program's own readers.
// The first byte chooses the reader (catalogue, keyboard layout, mouse
// layout); the rest is the file. Reading never fails beyond a refusal, every
// number is the one its text says under the files' number rules, the
// catalogue's entries match its items, and what was read, written back in
// the documented form, reads back the same.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckCatalogueFile(const std::uint8_t* data, std::size_t size);
