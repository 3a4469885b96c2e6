// A JSON object built field by field, for --json output.
#pragma once
#include <string>
#include <vector>

class JsonObject {
 public:
  JsonObject& Add(const std::string& key, const std::string& value);
  JsonObject& Add(const std::string& key, const char* value) { return Add(key, std::string(value)); }
  JsonObject& Add(const std::string& key, int value);
  JsonObject& Add(const std::string& key, bool value);
  JsonObject& AddNull(const std::string& key);
  JsonObject& Add(const std::string& key, const JsonObject& value);
  JsonObject& Add(const std::string& key, const std::vector<JsonObject>& values);
  std::string Text() const { return "{" + body_ + "}"; }

 private:
  JsonObject& Raw(const std::string& key, const std::string& json);
  std::string body_;
};

// `text` (UTF-8) as a JSON string with its quotes.
std::string JsonString(const std::string& text);
// "RRGGBB" of a COLORREF.
std::string ColourText(unsigned colorref);
