/*
 * Carries exchange documents between disk and memory. ReadExchangeBytes only fetches a bounded
 * number of bytes, and ParseExchangeDocument separately turns bytes into an XML tree, so it also
 * works on text already in memory. WriteExchangeFile fills a ".partial" file first and renames it
 * over the target once complete.
 */
#include "periconf/storage/exchange_file.h"

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "periconf/storage/db_file.h"

ExchangeRead ParseExchangeDocument(const char* data, std::size_t size, pugi::xml_document* document) {
  // Without parse_doctype pugixml would drop the declaration silently, and the loop below would
  // find nothing to refuse.
  if (!document->load_buffer(data, size, pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8)) {
    return ExchangeRead::kNotXml;
  }
  for (const pugi::xml_node node : document->children()) {
    if (node.type() == pugi::node_doctype) return ExchangeRead::kDocumentType;
  }
  return ExchangeRead::kOk;
}

ExchangeRead ReadExchangeBytes(const std::wstring& path, std::size_t most, std::string* bytes) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return ExchangeRead::kUnreadable;
  // One byte more than allowed tells an oversized file apart.
  bytes->resize(most + 1);
  in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  // A file shorter than the buffer ends with eof and fail set, which is normal here; bad means a
  // real read error.
  if (in.bad()) return ExchangeRead::kUnreadable;
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  return bytes->size() > most ? ExchangeRead::kUnreadable : ExchangeRead::kOk;
}

bool WriteExchangeFile(const std::wstring& path, const std::string& text) {
  const std::wstring partial = path + L".partial";
  bool written = false;
  {
    std::ofstream out(NativePath(partial), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk shows in the stream state before the rename.
    out.close();
    written = static_cast<bool>(out);
  }
  std::error_code failed;
  if (written) std::filesystem::rename(NativePath(partial), NativePath(path), failed);
  if (written && !failed) return true;
  std::filesystem::remove(NativePath(partial), failed);
  return false;
}
