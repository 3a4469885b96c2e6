// Bytes as lower-case hexadecimal text: key hashes and random names.
#pragma once
#include <cstddef>
#include <string>

std::wstring LowerHex(const unsigned char* bytes, std::size_t count);
