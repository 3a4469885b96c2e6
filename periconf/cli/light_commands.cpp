// periconf light: the lighting page's handlers, with the modes named by the
// window's English texts. The live modes (screen colour, music) need a
// program that keeps running and stay with the window.
#include "base/utf8_text.h"
#include "periconf/cli/cli_outcome.h"
#include "periconf/cli/commands.h"
#include "periconf/product/device_family.h"
#include "periconf/product/light_features.h"
#include "periconf/settings/light_page.h"

namespace {

constexpr int kByteMax = 255;

// One of the two feature bits is enough to make a mode live.
bool IsLive(const LayoutLightMode& mode) {
  return (mode.attribute & (kLightFeatureMusic | kLightFeatureScreen)) != 0;
}

// Compares in typed form, so the text "Screen sync" is found by "screen-sync". Live modes are
// found too; RunLight turns them away. The pointer leads into the session's layout and must not
// outlive it.
const LayoutLightMode* FindMode(const CliSession& session, const std::string& word) {
  for (const LayoutLightMode& mode : session.layout().light->modes) {
    if (CommandWord(session.texts().Text(mode.name_id)) == word) return &mode;
  }
  return nullptr;
}

std::string ModeList(const CliSession& session) {
  std::string list;
  for (const LayoutLightMode& mode : session.layout().light->modes) {
    if (!IsLive(mode)) list += (list.empty() ? "" : ", ") + CommandWord(session.texts().Text(mode.name_id));
  }
  return list;
}

}  // namespace

// Checks all words and options first, then connects, then lets the page store and post. Nothing is
// stored for a wrong option or an unreachable mouse.
int RunLight(const CommandLine& line, CliSession& session) {
  if (!session.layout().light) return Fail(outcome::kUnusableFile, "the mouse's layout file names no lighting");
  const LayoutLight& light = *session.layout().light;
  if (line.words.size() != 2) return WrongUse(line, "give one mode: " + ModeList(session));
  const LayoutLightMode* mode = FindMode(session, line.words[1]);
  if (!mode || IsLive(*mode)) return WrongUse(line, "the modes are " + ModeList(session));

  // -1 stands for "not given", since 0 is a valid brightness and speed.
  int brightness = -1;
  int speed = -1;
  unsigned colour = 0;
  const auto& options = line.options;
  if (options.count("brightness") &&
      !ParseNumber(options.at("brightness"), 0, light.brightness_max.value_or(kByteMax), &brightness)) {
    return WrongUse(line, "the brightness is 0 to " + std::to_string(light.brightness_max.value_or(kByteMax)));
  }
  if (options.count("speed") && !ParseNumber(options.at("speed"), 0, light.speed_max.value_or(kByteMax), &speed)) {
    return WrongUse(line, "the speed is 0 to " + std::to_string(light.speed_max.value_or(kByteMax)));
  }
  if (options.count("colour") && !ParseColour(options.at("colour"), &colour)) {
    return WrongUse(line, "the colour must be RRGGBB in hexadecimal");
  }
  // An empty direction counts as not given and leaves the stored one alone.
  const std::string direction = options.count("direction") ? options.at("direction") : "";
  if (!direction.empty() && direction != "left" && direction != "right") {
    return WrongUse(line, "the direction is left or right");
  }
  if (const int linked = ConnectMouse(session)) return linked;

  const int profile = session.profile();
  LightPageLogic page(session.db(), session.LightPosting());
  page.LoadLightPage(profile, device_family::kMouseType, light);
  // The mode is selected before its settings, so that brightness, speed, colour and direction go
  // to the new mode and not to the one that was active.
  page.OnLightModeSelect(profile, mode->mode);
  // The page's view shows whether the selection took. If not, the command leaves here, before the
  // settings could land on another mode and before anything is sent.
  if (page.view().current_mode != mode->mode) {
    return Fail(outcome::kUnusableFile, "the database has no record of this mode; `periconf reset` restores them");
  }
  if (brightness >= 0) page.OnBrightness(profile, brightness);
  if (speed >= 0) page.OnSpeed(profile, speed);
  // Tests for the option and not for the value, because black parses to 0 and is allowed here.
  if (options.count("colour")) page.OnColourWheel(profile, colour);
  if (!direction.empty()) page.OnDirection(profile, direction == "left");
  // The handlers above have only stored and posted; this sends the changes together.
  return SendPosted(session);
}
