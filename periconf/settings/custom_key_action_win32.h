// Carries out a custom key action that DecideCustomKeyAction let through, on
// the main window's thread.
#pragma once
#include <functional>

#include "periconf/settings/custom_key_action.h"

using ProfileSwitch = std::function<void(int profile)>;

// Opens the file or the web address with the shell; pastes the text into
// the active window with Ctrl+V, putting the user's clipboard back once the
// paste had its time; or hands the profile to `switch_profile` (the page
// shows it; the active mark and the keyboard stay). kNone does nothing.
// Failures are silent.
void RunCustomKeyAction(const CustomKeyAction& action, const ProfileSwitch& switch_profile);
