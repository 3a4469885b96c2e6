// What the macro file and the profile file share on disk: reading a
// document from at most so many bytes, and writing one so that a failed
// write never costs the file it was to replace.
#pragma once
#include <cstddef>
#include <string>

namespace pugi {
class xml_document;
}

enum class ExchangeRead {
  kOk,
  kUnreadable,    // missing, unreadable, or more bytes than allowed
  kNotXml,
  kDocumentType,  // a <!DOCTYPE …>: neither format has one
};

// UTF-8 text as both formats are written. A document type declaration is
// refused rather than skipped: the entities it declares would otherwise
// reach names unexpanded.
ExchangeRead ParseExchangeDocument(const char* data, std::size_t size, pugi::xml_document* document);

// The file's bytes, refused when there are more than `most`.
ExchangeRead ReadExchangeBytes(const std::wstring& path, std::size_t most, std::string* bytes);

// Writes `text` beside `path` and moves it into place. False, with any
// earlier file at `path` left as it was and nothing left beside it, when
// the file could not be written.
bool WriteExchangeFile(const std::wstring& path, const std::string& text);
