// periconf button: the button page's type and value boxes, filled from a
// readable name instead of the mouse's picture.
//
//   left-click, dpi-up ...   a mouse function, else a DPI function
//   media:play-pause         a media function
//   key:F13                  a keyboard key, by the name the page shows
//   macro:NAME, shortcut:N   a stored macro, a predefined shortcut 1..15
//   default                  the button's factory function
#include "base/utf8_text.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"
#include "periconf/product/language_ids.h"
#include "periconf/settings/button_page.h"

namespace {

constexpr int kFirstDpiFunction = 240;
// Virtual-key codes worth searching for a key code's key.
constexpr int kVirtualKeyLimit = 512;

// What value means depends on the type: a choice from the type's list, a macro's number from
// FindMacro, or a virtual key. Only keys looked up by name fill key_name.
struct Function {
  int type = 0;
  int value = 0;  // for keys: the virtual key
  std::wstring key_name;
};

bool IsDpiFunction(int value) { return value >= kFirstDpiFunction; }

// Compares the word with each label of the type in CommandWord form. dpi_only matters for the
// media type alone, where it picks between the DPI and the media half of the list. On false, found
// is untouched.
bool Named(const CliSession& session, int type, const std::string& word, bool dpi_only, Function* found) {
  for (const FunctionChoice& choice : FunctionValues(type)) {
    if (type == function_type::kMedia && IsDpiFunction(choice.value) != dpi_only) continue;
    if (CommandWord(session.texts().Text(choice.label_text)) == word) {
      *found = {type, choice.value, {}};
      return true;
    }
  }
  return false;
}

// Searches by virtual key, because that is what the page's key capture is given. "F13" is found at
// 124, which maps to key code 104. When two keys share a name the lower virtual key wins: "Enter"
// gives 13, not 108.
bool KeyNamed(const std::string& name, Function* found) {
  for (int virtual_key = 1; virtual_key < kVirtualKeyLimit; ++virtual_key) {
    // An unmapped virtual key gives key code 0, which has no name and is skipped by the test
    // below.
    const std::wstring key_name = KeyCodeName(VirtualKeyToKeyCode(virtual_key));
    if (!key_name.empty() && CommandWord(key_name) == CommandWord(WideFromUtf8(name))) {
      *found = {function_type::kKey, virtual_key, key_name};
      return true;
    }
  }
  return false;
}

// Splits at the first colon only, so a macro name may contain further colons. Words without a
// prefix are mouse or DPI functions.
bool ParseFunction(CliSession& session, const std::string& word, const LayoutKey& button, Function* found) {
  const std::size_t colon = word.find(':');
  const std::string kind = colon == std::string::npos ? "" : word.substr(0, colon);
  const std::string rest = colon == std::string::npos ? word : word.substr(colon + 1);
  if (word == "default") {
    *found = {button.func_type, button.func_value, {}};
    return true;
  }
  if (kind.empty()) {
    // The mouse functions are tried first and win if both lists know the word. Media functions are
    // left out here, so they need their "media:" prefix.
    return Named(session, function_type::kMouse, word, false, found) ||
           Named(session, function_type::kMedia, word, true, found);
  }
  if (kind == "media") return Named(session, function_type::kMedia, rest, false, found);
  if (kind == "key") return KeyNamed(rest, found);
  if (kind == "shortcut") {
    int shortcut = 0;
    if (!ParseNumber(rest, 1, kShortcutCount, &shortcut)) return false;
    *found = {function_type::kShortcut, shortcut, {}};
    return true;
  }
  if (kind == "macro") {
    *found = {function_type::kMacro, FindMacro(session, rest), {}};
    // A macro number of 0 counts as not found, although the type has already been written to
    // found.
    return found->value != 0;
  }
  return false;
}

std::string ButtonList(const CliSession& session, const std::vector<LayoutKey>& buttons) {
  std::string list;
  for (const LayoutKey& key : buttons) list += (list.empty() ? "" : ", ") + CommandWord(session.texts().Text(key.name_id));
  return list;
}

}  // namespace

// Checks the whole command line before touching the device, then drives the page logic through the
// same steps as a user: button, type, value, apply. The tasks posted along the way are sent at the
// end.
int RunButton(const CommandLine& line, CliSession& session) {
  if (!session.layout().keys) return Fail(outcome::kUnusableFile, "the mouse's layout file names no buttons");
  const std::vector<LayoutKey>& buttons = *session.layout().keys;
  // The three words are the command itself, the button and the function.
  if (line.words.size() != 3) return WrongUse(line, "give a button (" + ButtonList(session, buttons) + ") and a function");
  int index = -1;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (CommandWord(session.texts().Text(buttons[i].name_id)) == line.words[1]) index = static_cast<int>(i);
  }
  if (index < 0) return WrongUse(line, "the buttons are " + ButtonList(session, buttons));
  Function function;
  if (!ParseFunction(session, line.words[2], buttons[index], &function)) {
    return WrongUse(line, "unknown function " + line.words[2] + "; `periconf button --help` shows the forms");
  }
  // A result other than 0 is an exit code and ends the command.
  if (const int linked = ConnectMouse(session)) return linked;

  const int profile = session.profile();
  ButtonPageLogic page(session.db(), session.Posting(), EnglishTexts(session.texts()), language::kEnglish);
  page.SetLayoutKeys(buttons);
  page.ShowProfileButtons(profile);
  page.SelectButton(profile, index);
  // The type is selected before the value, because the loop below searches the value list that the
  // page shows afterwards.
  page.SelectType(function.type);
  if (function.type == function_type::kKey) {
    page.CaptureKey(function.value, function.key_name);
  } else {
    // SelectValue takes a position in the list while the parsed function holds the entry's data,
    // so the position is looked up first.
    for (std::size_t i = 0; i < page.view().values.size(); ++i) {
      if (page.view().values[i].data == function.value) page.SelectValue(static_cast<int>(i));
    }
  }
  // A refusal returns before SendPosted, so the command sends nothing to the mouse.
  if (page.ApplyAssignment(profile) == ApplyOutcome::kRefused) {
    return Fail(outcome::kWrongUse, "one button must keep the left click: give another button the left click first");
  }
  session.SetSelectedKey(page.selected_key_code());
  return SendPosted(session);
}
