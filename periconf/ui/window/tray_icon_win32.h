// The main window's icon in the notification area and its menu. The icon
// stays for the life of the window and goes on every way out.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "lumo/core/scoped_handles.h"

class TrayIcon {
 public:
  // The shell reports mouse events on the icon with this message; the mouse
  // message is the second parameter.
  static constexpr UINT kCallbackMessage = 0x069A;
  static constexpr UINT kIconId = 109;
  // Menu items, arriving as WM_COMMAND.
  static constexpr UINT kExitCommand = 100;
  static constexpr UINT kCloseBehaviourCommand = 200;

  TrayIcon() = default;
  ~TrayIcon() { Remove(); }
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows the icon of `icon_file` with the tip (at most 127 characters).
  // Once tried it counts as shown, even when the shell refused it.
  void Add(HWND window, const std::wstring& icon_file, const std::wstring& tip);
  // Takes the icon away if it is shown; safe to call again.
  void Remove();
  bool shown() const { return shown_; }

 private:
  NOTIFYICONDATAW data_{};
  std::unique_ptr<ScopedIcon> icon_;
  bool shown_ = false;
};

// The menu of the icon at the cursor, owned by `window`: the close
// behaviour item, then exit. Returns when the menu has closed; the choice
// arrives as WM_COMMAND.
void ShowTrayMenu(HWND window, const std::wstring& close_behaviour_text, const std::wstring& exit_text);
