/*
 * Splits the arguments into plain words and options, and converts option texts to numbers and
 * colours. Parsing goes on after an error and leaves its message in the result, so the caller can
 * still see a help request. The two converters write their output only on success.
 */
#include "periconf/cli/cli_args.h"

#include <set>

namespace {

// Options that take the next word as their value.
const std::set<std::string> kValueOptions = {"brightness", "speed", "colour", "color", "direction"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // A lone "--" and anything with a single dash, such as "-5", stay plain words.
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      line.words.push_back(word);
      continue;
    }
    std::string name = word.substr(2);
    std::string value;
    // "--speed=3" carries its value after the first equals sign; without one, the next argument is
    // consumed, even if it starts with dashes.
    const std::size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "json") {
      line.json = true;
    } else if (name == "help") {
      line.help = true;
    } else if (name == "yes") {
      line.yes = true;
    } else if (kValueOptions.count(name)) {
      if (equals == std::string::npos) {
        if (i + 1 >= argc) {
          line.error = "--" + name + " needs a value";
          continue;
        }
        value = argv[++i];
      }
      // Both spellings end under "colour", so commands look up one name. A repeated option
      // replaces the earlier value.
      line.options[name == "color" ? "colour" : name] = value;
    } else if (line.error.empty()) {
      line.error = "unknown option " + word;
    }
  }
  if (line.words.empty() && line.error.empty() && !line.help) line.error = "no command given";
  return line;
}

bool ParseNumber(const std::string& text, int low, int high, int* value) {
  // Nine digits reach at most 999999999, which fits an int, so the loop cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

// Red and blue change places: "#FF8000" is read as 0xFF8000 and stored as 0x000080FF.
bool ParseColour(const std::string& text, unsigned* colorref) {
  const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6) return false;
  unsigned rgb = 0;
  for (char c : hex) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    rgb = rgb * 16 + static_cast<unsigned>(digit);
  }
  *colorref = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}
