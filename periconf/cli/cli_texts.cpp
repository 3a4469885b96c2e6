/*
 * Turns a UTF-16 language file into a map from text number to string, and turns such strings into
 * words for a command line. Read decodes all the bytes first, then keeps the numbered lines of one
 * section; Text answers from that map and gives empty strings until Read has filled it.
 * CommandWord works on its argument alone.
 */
#include "periconf/cli/cli_texts.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "base/file_path.h"
#include "base/utf8_text.h"

namespace {

constexpr wchar_t kSection[] = L"[KB.DIALOG]";

// Bytes pair up low byte first, after an optional FF FE mark; an odd last byte is dropped.
std::wstring DecodeUtf16(const std::vector<unsigned char>& bytes) {
  std::wstring text;
  std::size_t at = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE ? 2 : 0;
  for (; at + 1 < bytes.size(); at += 2) {
    unsigned unit = bytes[at] | (bytes[at + 1] << 8);
    if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
      const unsigned low = bytes[at + 2] | (bytes[at + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step skips the low
        // half. An unpaired half is kept as it stands.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    text += static_cast<wchar_t>(unit);
  }
  return text;
}

}  // namespace

bool CliTexts::Read(const std::wstring& path) {
  texts_.clear();
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file) return false;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::wstring text = DecodeUtf16(bytes);

  bool in_section = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (!line.empty() && line[0] == L'[') {
      // Any other header switches the section off again.
      in_section = line == kSection;
      continue;
    }
    const std::size_t equals = line.find(L'=');
    if (!in_section || equals == 0 || equals == std::wstring::npos) continue;
    int number = 0;
    bool digits = true;
    for (std::size_t i = 0; i < equals && digits; ++i) {
      digits = line[i] >= L'0' && line[i] <= L'9';
      number = number * 10 + (line[i] - L'0');
    }
    // The value starts after the first "=", so it may hold more of them; a repeated number keeps
    // its last text.
    if (digits) texts_[number] = line.substr(equals + 1);
  }
  return !texts_.empty();
}

std::wstring CliTexts::Text(int number) const {
  const auto found = texts_.find(number);
  return found == texts_.end() ? std::wstring() : found->second;
}

std::string CommandWord(const std::wstring& text) {
  std::string word;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const bool alone = (i == 0 || text[i - 1] == L' ') && (i + 1 == text.size() || text[i + 1] == L' ');
    if (c == L' ' || c == L'/') {
      // One hyphen stands for a run of separators: "A / B" gives "a-b".
      if (!word.empty() && word.back() != '-') word += '-';
    } else if (c == L'+') {
      word += "up";
    } else if (c == L'-' && alone) {
      word += "down";
    } else if (c >= L'A' && c <= L'Z') {
      word += static_cast<char>(c - L'A' + 'a');
    } else {
      word += Utf8FromWide(std::wstring(1, c));
    }
  }
  return word;
}
