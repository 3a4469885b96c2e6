#include "tools/mouse-sim/state_folder.h"

#include <fstream>

#include "tools/mouse-sim/memory_text.h"

namespace mousesim {

void StateFolder::Bind(const std::filesystem::path& root) {
  root_ = root;
  control_read_ = false;
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (!std::filesystem::exists(root_ / kControlFileName, error)) {
    WriteControl(root_, ControlSettings{});
  }
}

bool StateFolder::ControlChanged(ControlSettings& settings) {
  const std::filesystem::path file = root_ / kControlFileName;
  std::string text;
  const bool exists = ReadWholeFile(file, text);
  std::error_code error;
  if (!exists && std::filesystem::exists(file, error)) return false;  // busy: try again later
  if (control_read_ && exists == control_existed_ && text == control_text_) return false;
  control_read_ = true;
  control_existed_ = exists;
  control_text_ = text;
  settings = ParseControl(ParseKeyValues(exists ? text : std::string()));
  return true;
}

MouseMemory StateFolder::LoadMemory() const {
  std::string text;
  if (!ReadWholeFile(root_ / kMemoryFileName, text)) return DefaultMemory();
  return ParseMemory(ParseKeyValues(text));
}

bool StateFolder::SaveMemory(const MouseMemory& memory) const {
  return ReplaceFileAtomically(root_ / kMemoryFileName, FormatMemory(memory));
}

void StateFolder::AppendFrame(const FrameLogEntry& entry) const {
  std::ofstream out(root_ / kFrameLogFileName, std::ios::binary | std::ios::app);
  out << FormatFrameLogLine(entry) << '\n';
}

}  // namespace mousesim
