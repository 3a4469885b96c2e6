// Worker task 12: tells the mouse which of its on-board profiles to use.
#pragma once
#include "periconf/settings/command_sender.h"
#include "periconf/storage/profiles.h"

// The mouse needs this long after a switch before it takes more commands.
constexpr int kProfileSwitchPauseMs = 1000;

// Sends 0xF7 with the low byte of the current entry's profile number in the
// connection's form (0 cable, 1 or 2 receiver), reads the reply, then
// pauses. Nothing is sent without a connection or a current entry. The
// caller then shows the profile's buttons, lighting and DPI.
TaskResult SwitchMouseProfile(const ProfileList& list, int connection, const CommandSender& send, const Pause& pause);
