/*
 * Turns a font's 'cmap' table into sorted, inclusive character ranges and answers from them which
 * characters have a glyph. FromFontFile finds the table through the font's directory and hands it
 * to FromTable, where the usable subtables append raw ranges and one call of Merge then puts them
 * in order. Has is a binary search, so it depends on that Merge; CountMissing walks a text and
 * asks Has. Offsets are relative to the buffer passed in, and table bytes are read through U16 and
 * U32.
 */
#include "lumo/core/render/character_map.h"

#include <algorithm>

namespace {

constexpr unsigned long kCollectionTag = 0x74746366;  // 'ttcf'
constexpr unsigned long kCmapTag = 0x636D6170;        // 'cmap'
constexpr char32_t kLastCharacter = 0x10FFFF;

// Big-endian reads that yield 0 past the end, so a truncated table reads as
// an empty one instead of past its buffer.
unsigned U16(const unsigned char* p, size_t size, size_t at) {
  return at + 2 <= size ? (p[at] << 8) | p[at + 1] : 0;
}

// All four bytes must fit, so a number cut off by the end gives 0, not half of its value.
unsigned long U32(const unsigned char* p, size_t size, size_t at) {
  return at + 4 <= size ? (static_cast<unsigned long>(U16(p, size, at)) << 16) | U16(p, size, at + 2) : 0;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

CharacterMap CharacterMap::FromFontFile(const unsigned char* bytes, size_t size) {
  size_t font = 0;
  if (U32(bytes, size, 0) == kCollectionTag) {
    // A collection holds its font count at byte 8 and the first font's offset at 12; a single font
    // has its directory at 0.
    if (U32(bytes, size, 8) < 1) return CharacterMap();
    font = U32(bytes, size, 12);
  }
  const unsigned tables = U16(bytes, size, font + 4);
  for (unsigned i = 0; i < tables; ++i) {
    // The records of 16 bytes follow a header of 12, so record 2 of a single font is at byte 44.
    const size_t record = font + 12 + 16 * static_cast<size_t>(i);
    if (U32(bytes, size, record) != kCmapTag) continue;
    const size_t offset = U32(bytes, size, record + 8);
    const size_t length = U32(bytes, size, record + 12);
    if (offset >= size) return CharacterMap();
    // The offset counts from the start of the file, even in a collection. The stated length is cut
    // to the bytes that are there.
    return FromTable(bytes + offset, std::min(length, size - offset));
  }
  return CharacterMap();
}

CharacterMap CharacterMap::FromTable(const unsigned char* bytes, size_t size) {
  CharacterMap map;
  const unsigned subtables = U16(bytes, size, 2);
  for (unsigned i = 0; i < subtables; ++i) {
    const size_t record = 4 + 8 * static_cast<size_t>(i);
    const unsigned platform = U16(bytes, size, record);
    const unsigned encoding = U16(bytes, size, record + 2);
    // Unicode platform, or the Windows Unicode encodings (BMP and full).
    if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
    const size_t offset = U32(bytes, size, record + 4);
    if (offset >= size) continue;
    const unsigned format = U16(bytes, size, offset);
    // The slice runs to the end of the buffer, not to the subtable's own length. Several subtables
    // may add the same characters; Merge unites them.
    if (format == 4) map.AddFormat4(bytes + offset, size - offset);
    if (format == 12) map.AddFormat12(bytes + offset, size - offset);
  }
  map.Merge();
  return map;
}

// Reads four parallel arrays of 16-bit numbers, one number per segment in each. The header stores
// twice the segment count, and two padding bytes follow the ends: with 3 segments the arrays start
// at 14, 22, 28 and 34.
void CharacterMap::AddFormat4(const unsigned char* table, size_t size) {
  const size_t segments = U16(table, size, 6) / 2;
  const size_t ends = 14;
  const size_t starts = ends + 2 * segments + 2;
  const size_t deltas = starts + 2 * segments;
  const size_t range_offsets = deltas + 2 * segments;
  for (size_t s = 0; s < segments; ++s) {
    const unsigned end = U16(table, size, ends + 2 * s);
    const unsigned start = U16(table, size, starts + 2 * s);
    const unsigned delta = U16(table, size, deltas + 2 * s);
    const unsigned range_offset = U16(table, size, range_offsets + 2 * s);
    // A run is cut where a character maps to glyph 0 (no glyph).
    char32_t run_start = 0;
    bool in_run = false;
    // Stopping before 0xFFFF leaves out the segment that closes the table.
    for (unsigned c = start; c <= end && c < 0xFFFF; ++c) {
      unsigned glyph = 0;
      if (range_offset == 0) {
        // The sum wraps at 16 bits, which lets delta act as a negative number: 0x41 + 0xFFE4 gives
        // glyph 0x25.
        glyph = (c + delta) & 0xFFFF;
      } else {
        // The range offset counts from its own place in the array. With the array at 34, segment
        // 1, offset 10 and the third character, the glyph is read at 34 + 2 + 10 + 4 = 50.
        glyph = U16(table, size, range_offsets + 2 * s + range_offset + 2 * (c - start));
        if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
      }
      if (glyph != 0 && !in_run) run_start = c;
      if (glyph == 0 && in_run) Add(run_start, c - 1);
      in_run = glyph != 0;
    }
    // The loop closes a run only when it meets a missing glyph, so one that reaches the segment's
    // end is added here.
    if (in_run) Add(run_start, std::min(end, 0xFFFEu));
  }
}

void CharacterMap::AddFormat12(const unsigned char* table, size_t size) {
  const unsigned long groups = U32(table, size, 12);
  // Stops at the first group that does not fit whole, whatever count the header claims.
  for (unsigned long g = 0; g < groups && 16 + 12 * g + 12 <= size; ++g) {
    const size_t at = 16 + 12 * g;
    const char32_t first = static_cast<char32_t>(U32(table, size, at));
    const char32_t last = static_cast<char32_t>(U32(table, size, at + 4));
    if (first <= last && last <= kLastCharacter) Add(first, last);
  }
}

void CharacterMap::Add(char32_t first, char32_t last) { ranges_.emplace_back(first, last); }

void CharacterMap::Merge() {
  std::sort(ranges_.begin(), ranges_.end());
  std::vector<std::pair<char32_t, char32_t>> merged;
  for (const auto& range : ranges_) {
    // The + 1 joins neighbours as well as overlaps: 0x20-0x7E and 0x7F-0xA0 become 0x20-0xA0. The
    // maximum matters when a range lies inside the one before it.
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  ranges_.swap(merged);
}

bool CharacterMap::Has(char32_t c) const {
  // The second value is above any stored end, so the search passes a range that starts at c
  // itself. Merged ranges do not overlap, so only the one before the result can hold c.
  const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), std::make_pair(c, static_cast<char32_t>(kLastCharacter + 1)));
  return after != ranges_.begin() && c <= std::prev(after)->second;
}

size_t CharacterMap::CountMissing(const std::wstring& text) const {
  size_t missing = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x1F600 and counts
    // once. An unpaired half is looked up as it stands.
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
    if (!IsControl(c) && !Has(c)) ++missing;
  }
  return missing;
}
