// The library's side of the state folder: reads control.txt when it changes,
// writes the memory snapshot memory.txt and appends to frames.log.
#pragma once
#include <filesystem>
#include <string>

#include "tools/mouse-sim/host_services.h"
#include "tools/mouse-sim/keyboard_memory.h"
#include "tools/mouse-sim/mouse_memory.h"
#include "tools/mouse-sim/sim_control.h"

namespace mousesim {

class StateFolder {
 public:
  // Creates the folder and, when there is none, a control file with the
  // default settings for people to edit.
  void Bind(const std::filesystem::path& root);
  const std::filesystem::path& Root() const { return root_; }

  // True (with the new settings) when control.txt was created, changed or
  // removed since the last call; a missing file means default settings.
  // Its text decides. Unless `force`d, the file is only read when its size
  // or write time changed, or while it is too young for them to be sure:
  // two writes of one length within a tick of the file system's clock
  // share a time.
  bool ControlChanged(ControlSettings& settings, bool force);

  // Both memories from memory.txt; factory values when it cannot be read.
  void LoadMemory(MouseMemory& mouse, KeyboardMemory& keyboard) const;
  bool SaveMemory(const MouseMemory& mouse, const KeyboardMemory& keyboard) const;
  // Appends formatted frame-log lines.
  void AppendFrameLines(const std::string& lines) const;

 private:
  std::filesystem::path root_;
  bool control_read_ = false;
  bool control_existed_ = false;
  std::string control_text_;
  FileStamp control_stamp_;
  bool control_settled_ = false;  // its stamp alone now tells a change
};

}  // namespace mousesim
