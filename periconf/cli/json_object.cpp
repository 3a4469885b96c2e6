/*
 * Builds JSON text directly, with no tree behind it. Each Add turns its value into JSON and hands
 * it to Raw, which appends the field to one string and returns the object, so calls can be
 * chained. Fields keep the order in which they were added, and a repeated key is not merged.
 */
#include "periconf/cli/json_object.h"

#include <cstdio>

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string ColourText(unsigned colorref) {
  char text[8];
  // A COLORREF has red in its lowest byte, so 0x000000FF gives "FF0000".
  std::snprintf(text, sizeof text, "%02X%02X%02X", colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
  return text;
}

// The value must already be valid JSON, as only the key is escaped here. The comma goes before
// every field but the first.
JsonObject& JsonObject::Raw(const std::string& key, const std::string& json) {
  if (!body_.empty()) body_ += ",";
  body_ += JsonString(key) + ":" + json;
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const std::string& value) { return Raw(key, JsonString(value)); }
JsonObject& JsonObject::Add(const std::string& key, int value) { return Raw(key, std::to_string(value)); }
JsonObject& JsonObject::Add(const std::string& key, bool value) { return Raw(key, value ? "true" : "false"); }
JsonObject& JsonObject::AddNull(const std::string& key) { return Raw(key, "null"); }
// Nested objects are copied in as text, so later changes to them do not show.
JsonObject& JsonObject::Add(const std::string& key, const JsonObject& value) { return Raw(key, value.Text()); }

JsonObject& JsonObject::Add(const std::string& key, const std::vector<JsonObject>& values) {
  std::string list = "[";
  for (std::size_t i = 0; i < values.size(); ++i) list += (i ? "," : "") + values[i].Text();
  return Raw(key, list + "]");
}
