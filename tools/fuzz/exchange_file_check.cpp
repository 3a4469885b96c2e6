/*
 * Parses the same bytes once per device family and puts what is accepted through a limit check,
 * then through writing, parsing and writing again. A refused text passes at once, so a fault can
 * only come from text the parser took. The first family that finds a fault ends the check and
 * prefixes its name to the message.
 */
#include "tools/fuzz/exchange_file_check.h"

#include "periconf/settings/profile_file.h"
#include "periconf/storage/macro_file.h"

namespace {

bool Bounded(const ProfileFile& file, DeviceFamily family) {
  const std::size_t most_keys = family == DeviceFamily::kMouse ? kMostKeyItems : kMostKeyboardKeyItems;
  if (file.keys.size() > most_keys || file.macros.size() > kMostMacros) return false;
  for (const ImportedMacro& macro : file.macros) {
    if (macro.events.size() > kMaxMacroFileEvents) return false;
  }
  return true;
}

std::string CheckAs(const char* text, std::size_t size, DeviceFamily family) {
  ProfileFile file;
  if (ParseProfileFile(text, size, family, &file) != ProfileFileError::kNone) return {};
  if (!Bounded(file, family)) return "accepted beyond the limits";
  const std::string written = ProfileFileText(file);
  ProfileFile again;
  if (ParseProfileFile(written.data(), written.size(), family, &again) != ProfileFileError::kNone) {
    return "its own writing is refused: " + written.substr(0, 200);
  }
  // The two written texts are compared, not the input, so the input's own layout may differ from
  // what ProfileFileText produces.
  if (ProfileFileText(again) != written) return "reading back changed it: " + written.substr(0, 200);
  return {};
}

}  // namespace

std::string CheckExchangeFile(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  for (DeviceFamily family : {DeviceFamily::kMouse, DeviceFamily::kKeyboard}) {
    const std::string fault = CheckAs(text, size, family);
    if (!fault.empty()) return (family == DeviceFamily::kMouse ? "mouse: " : "keyboard: ") + fault;
  }
  return {};
}
