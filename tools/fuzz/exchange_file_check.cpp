#include "tools/fuzz/exchange_file_check.h"

#include "periconf/settings/profile_file.h"

namespace {

bool Bounded(const ProfileFile& file) {
  if (file.keys.size() > kMostKeyItems || file.macros.size() > kMostMacros) return false;
  for (const ImportedMacro& macro : file.macros) {
    if (macro.events.size() > kMostMacroEvents) return false;
  }
  return true;
}

}  // namespace

std::string CheckExchangeFile(const std::uint8_t* data, std::size_t size) {
  ProfileFile file;
  const char* text = reinterpret_cast<const char*>(data);
  if (ParseProfileFile(text, size, DeviceFamily::kMouse, &file) != ProfileFileError::kNone) return {};
  if (!Bounded(file)) return "accepted beyond the limits";
  const std::string written = ProfileFileText(file);
  ProfileFile again;
  if (ParseProfileFile(written.data(), written.size(), DeviceFamily::kMouse, &again) != ProfileFileError::kNone) {
    return "its own writing is refused: " + written.substr(0, 200);
  }
  if (ProfileFileText(again) != written) return "reading back changed it: " + written.substr(0, 200);
  return {};
}
