// The characters a font has glyphs for, read from its character map (the
// 'cmap' table): its Unicode subtables of format 4 (the basic plane) and 12
// (every plane). Bytes that do not make sense give an empty map.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lumo/core/lumo_api.h"

class LUMO_API CharacterMap {
 public:
  // From a whole font file: a TrueType or OpenType font, or the first font
  // of a collection (.ttc).
  static CharacterMap FromFontFile(const unsigned char* bytes, size_t size);
  // From the bytes of a 'cmap' table alone.
  static CharacterMap FromTable(const unsigned char* bytes, size_t size);

  bool Empty() const { return ranges_.empty(); }
  bool Has(char32_t c) const;
  // Characters of the UTF-16 text without a glyph; control characters
  // (line breaks, tabs) need none and are not counted.
  size_t CountMissing(const std::wstring& text) const;

 private:
  void AddFormat4(const unsigned char* table, size_t size);
  void AddFormat12(const unsigned char* table, size_t size);
  void Add(char32_t first, char32_t last);
  // Sorts the ranges and joins those that touch.
  void Merge();

  std::vector<std::pair<char32_t, char32_t>> ranges_;
};
