// The English interface texts (language/1033.lan), which give the command the
// window's own names for profiles, lighting modes and buttons, and the
// word forms typed on a command line ("Screen sync" -> "screen-sync").
#pragma once
#include <map>
#include <string>

class CliTexts {
 public:
  // Reads section [KB.DIALOG] of the UTF-16 file at `path`; false when it
  // cannot be read, leaving no texts.
  bool Read(const std::wstring& path);
  // Text `number`, or "" when the file has none.
  std::wstring Text(int number) const;

 private:
  std::map<int, std::wstring> texts_;
};

// Lower case, spaces and slashes as hyphens, "+" and a lone "-" as up and
// down: "DPI +" -> "dpi-up", "Play/Pause" -> "play-pause".
std::string CommandWord(const std::wstring& text);
