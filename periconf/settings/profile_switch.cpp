#include "periconf/settings/profile_switch.h"

bool SwitchMouseProfile(const ProfileList& list, int connection, const CommandSender& send, const Pause& pause) {
  if (connection < 0 || connection > 2) return false;
  if (list.selected < 0 || list.selected >= static_cast<int>(list.entries.size())) return false;
  const auto profileByte = static_cast<std::uint8_t>(list.entries[list.selected].profile & 0xFF);
  CommandFrame frame;
  if (!BuildCommandFrame(connection, command::kSwitchProfile, {profileByte}, &frame)) return false;
  send(&frame, true);
  pause(kProfileSwitchPauseMs);
  return true;
}
