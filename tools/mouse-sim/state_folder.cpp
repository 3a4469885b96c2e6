#include "tools/mouse-sim/state_folder.h"

#include <fstream>

#include "tools/mouse-sim/memory_text.h"

namespace mousesim {
namespace {

// Far beyond the time resolution of the file systems a state folder lives
// on (a few milliseconds).
constexpr std::chrono::seconds kSettledAge(1);

}  // namespace

void StateFolder::Bind(const std::filesystem::path& root) {
  root_ = root;
  control_read_ = false;
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (!std::filesystem::exists(root_ / kControlFileName, error)) {
    WriteControl(root_, ControlSettings{});
  }
}

bool StateFolder::ControlChanged(ControlSettings& settings, bool force) {
  const std::filesystem::path file = root_ / kControlFileName;
  const FileStamp stamp = StampOf(file);
  if (!force && control_read_ && control_settled_ && stamp.SameFileAs(control_stamp_)) return false;
  std::string text;
  const bool exists = ReadWholeFile(file, text);
  std::error_code error;
  if (!exists && std::filesystem::exists(file, error)) return false;  // busy: try again later
  // Any write after this look gets a later time than a file written this
  // long before it.
  control_stamp_ = stamp;
  control_settled_ = !stamp.exists || stamp.taken - stamp.modified >= kSettledAge;
  if (control_read_ && exists == control_existed_ && text == control_text_) return false;
  control_read_ = true;
  control_existed_ = exists;
  control_text_ = text;
  settings = ParseControl(ParseKeyValues(exists ? text : std::string()));
  return true;
}

void StateFolder::LoadMemory(MouseMemory& mouse, KeyboardMemory& keyboard) const {
  std::string text;
  const KeyValues values = ReadWholeFile(root_ / kMemoryFileName, text) ? ParseKeyValues(text) : KeyValues{};
  mouse = ParseMemory(values);
  keyboard = ParseKeyboardMemory(values);
}

bool StateFolder::SaveMemory(const MouseMemory& mouse, const KeyboardMemory& keyboard) const {
  return ReplaceFileAtomically(root_ / kMemoryFileName, FormatMemory(mouse, keyboard));
}

void StateFolder::AppendFrameLines(const std::string& lines) const {
  std::ofstream out(root_ / kFrameLogFileName, std::ios::binary | std::ios::app);
  out << lines;
}

}  // namespace mousesim
