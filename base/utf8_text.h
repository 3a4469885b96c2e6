// UTF-16 (Windows) or UTF-32 (elsewhere) wide text to UTF-8 and back. Text
// in the database is UTF-8; the program's strings are wide.
#pragma once
#include <string>
#include <string_view>

// Invalid input (a lone surrogate, a broken UTF-8 sequence) becomes U+FFFD
// rather than failing: a damaged name must still be shown and stored.
std::string Utf8FromWide(std::wstring_view text);
// A null pointer reads as empty text.
std::wstring WideFromUtf8(const char* text);
std::wstring WideFromUtf8(std::string_view text);
