// Custom key actions: another process posts the main window message 1092
// with the number of a t_key_otherdata row when a keyboard key of type 8-11
// is pressed. Because anyone may post it, the number is only a request: it
// is acted on only when a key of the current profile is assigned to that
// very row, and only in the narrow form each type allows.
#pragma once
#include <string>

class ConfigDatabase;

// WM_USER + 68.
constexpr unsigned kCustomKeyActionMessage = 0x0400 + 68;

enum class CustomKeyActionKind {
  kNone,           // refused: nothing is done
  kOpenFile,       // an existing file, opened by the shell
  kOpenWebPage,    // an http or https address, opened by the shell
  kPasteText,      // the text, pasted into the active window
  kSwitchProfile,  // the page shows another existing profile
};

struct CustomKeyAction {
  CustomKeyActionKind kind = CustomKeyActionKind::kNone;
  std::wstring target;  // the file, the address or the text
  int profile = 0;      // kSwitchProfile
};

// What message 1092 with `number` asks of the window while `current_profile`
// is shown.
CustomKeyAction DecideCustomKeyAction(ConfigDatabase& db, long long number, int current_profile);

// The address a web-page key opens: an http or https address as given, a
// bare host with "http://www." (or "http://" when it starts with "www.") in
// front; empty for anything else (other schemes, control characters).
std::wstring WebPageAddress(const std::wstring& text);
