// The library's side of the state folder: reads control.txt when it changes,
// writes the memory snapshot memory.txt and appends to frames.log.
#pragma once
#include <filesystem>
#include <string>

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
  // The file is small and read whole: modification times are no guide, as
  // the Windows C runtime reports them in whole seconds.
  bool ControlChanged(ControlSettings& settings);

  MouseMemory LoadMemory() const;
  bool SaveMemory(const MouseMemory& memory) const;
  void AppendFrame(const FrameLogEntry& entry) const;

 private:
  std::filesystem::path root_;
  bool control_read_ = false;
  bool control_existed_ = false;
  std::string control_text_;
};

}  // namespace mousesim
