// What the update checks must make of any text the server publishes and
// any release number a mouse reports. The first two bytes are the release
// number; the rest is up to three texts, one a line. Comparison is
// reflexive, antisymmetric and transitive; only dotted decimal numbers of
// at most ten characters pass as versions; a release number reads as its
// hexadecimal digits taken as decimal up to the first letter digit; nothing
// is newer than itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the input passed; otherwise what went wrong.
std::string CheckVersionText(const std::uint8_t* data, std::size_t size);
