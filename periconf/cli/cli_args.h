// The command line: words in order, and the options wherever they stand.
#pragma once
#include <map>
#include <string>
#include <vector>

struct CommandLine {
  std::vector<std::string> words;  // words[0] is the command
  std::map<std::string, std::string> options;  // --name value, without the dashes
  bool json = false;
  bool help = false;
  bool yes = false;
  std::string error;  // what is wrong with the line; empty when nothing
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// A whole decimal number in [low, high]; false for anything else.
bool ParseNumber(const std::string& text, int low, int high, int* value);
// "RRGGBB" (a leading '#' allowed) as a COLORREF (0x00BBGGRR).
bool ParseColour(const std::string& text, unsigned* colorref);
