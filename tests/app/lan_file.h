// Test-side reader of an installed language file. It checks the byte form
// the Windows profile functions rely on (UTF-16 LE with BOM, CRLF lines) and
// collects the texts of section [KB.DIALOG] by number.
#pragma once
#include <map>
#include <string>
#include <vector>

struct LanFile {
  std::map<int, std::u16string> texts;
  // Every deviation from the expected form, one line each; empty when clean.
  std::vector<std::string> problems;
};

// False when the file cannot be read at all.
bool ReadLanFile(const std::string& path, LanFile* file);
