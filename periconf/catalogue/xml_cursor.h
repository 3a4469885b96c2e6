// Forward-only walk over the children of one XML element, the way the
// catalogue and layout files are read: each Find looks only at the siblings
// after the element found last, so a file must list its elements in the
// documented order. A failed Find leaves the position where it was.
#pragma once
#include <pugixml.hpp>

#include <string>
#include <string_view>

class XmlCursor {
 public:
  // Walks the element children of `parent` (a document or an element).
  explicit XmlCursor(pugi::xml_node parent) : parent_(parent) {}

  // Moves to the next child element named `name`; false when there is none.
  bool Find(const char* name);
  // A cursor over the children of the element found last (an empty walk
  // when nothing has been found yet).
  XmlCursor Enter() const { return XmlCursor(current_); }

  // Attributes of the element found last; a missing attribute reads as
  // empty text and therefore as 0.
  std::wstring Text(const char* attribute) const;
  int Decimal(const char* attribute) const;
  int Hexadecimal(const char* attribute) const;
  std::string_view Raw(const char* attribute) const;

 private:
  pugi::xml_node parent_;
  pugi::xml_node current_;
};

// Number rules of the installation files: optional blanks and sign, then the
// leading digits; no digits gives 0. Values beyond int saturate.
int LeadingDecimal(std::string_view text);
// As LeadingDecimal with hexadecimal digits and an optional "0x" prefix.
int LeadingHexadecimal(std::string_view text);
