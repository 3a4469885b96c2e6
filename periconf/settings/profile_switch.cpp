/*
 * Checks the connection and the current entry, then sends one switch frame and waits.
 */
#include "periconf/settings/profile_switch.h"

#include "periconf/settings/task_faults.h"

TaskResult SwitchMouseProfile(const ProfileList& list, int connection, const CommandSender& send,
                              const Pause& pause) {
  if (connection < 0 || connection > 2) return NoConnectionFault(command::kSwitchProfile);
  if (list.selected < 0 || list.selected >= static_cast<int>(list.entries.size())) {
    return TaskFailed(TaskFault::kData, command::kSwitchProfile, "no current profile");
  }
  // Keeps the low byte: profile number 258 (0x102) would go out as 2.
  const auto profileByte = static_cast<std::uint8_t>(list.entries[list.selected].profile & 0xFF);
  CommandFrame frame;
  BuildCommandFrame(connection, command::kSwitchProfile, {profileByte}, &frame);
  TaskResult result = send(&frame, true);
  // The pause follows a failed send too.
  pause(kProfileSwitchPauseMs);
  return result;
}
