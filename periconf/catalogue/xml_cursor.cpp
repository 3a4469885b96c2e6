/*
 * Steps through sibling elements of a parsed document and turns their attributes into text or
 * integers. Find sets the current element, and the attribute readers work on that one, so a
 * successful Find comes first. The number readers share one parser that stops at the first
 * character that is no digit of the base.
 */
#include "periconf/catalogue/xml_cursor.h"

#include <climits>
#include <cstring>

#include "base/utf8_text.h"

bool XmlCursor::Find(const char* name) {
  // Before the first hit the search starts at the parent's first child, afterwards just behind the
  // last hit, so the same name can be asked for repeatedly.
  pugi::xml_node node = current_ ? current_.next_sibling() : parent_.first_child();
  for (; node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0) {
      current_ = node;
      return true;
    }
  }
  return false;
}

// The view points into the document's own memory and is valid only while the document is alive and
// unchanged.
std::string_view XmlCursor::Raw(const char* attribute) const {
  return current_.attribute(attribute).value();
}

std::wstring XmlCursor::Text(const char* attribute) const {
  return WideFromUtf8(Raw(attribute));
}

int XmlCursor::Decimal(const char* attribute) const {
  return LeadingDecimal(Raw(attribute));
}

int XmlCursor::Hexadecimal(const char* attribute) const {
  return LeadingHexadecimal(Raw(attribute));
}

namespace {

const int kNotADigit = 36;  // above every base in use

// Hex letters count as digits here; the caller's comparison with the base rejects them for
// decimals, so "12a" reads as 12 in base 10.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return kNotADigit;
}

int LeadingNumber(std::string_view text, int base) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::string_view prefix = text.substr(i, 2);
  if (base == 16 && (prefix == "0x" || prefix == "0X") && i + 2 < text.size() &&
      DigitValue(text[i + 2]) < 16) {
    i += 2;
  }
  long long value = 0;
  for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
    value = value * base + DigitValue(text[i]);
    // Clamping in the loop keeps long digit strings from overflowing. The limit is INT_MAX + 1 so
    // that -2147483648 can still be represented.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

int LeadingDecimal(std::string_view text) { return LeadingNumber(text, 10); }

int LeadingHexadecimal(std::string_view text) { return LeadingNumber(text, 16); }
