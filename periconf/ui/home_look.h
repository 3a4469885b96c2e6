// What the home page, the title bar's indicators and the tab strips show for
// a link state: the window's reading of what the device link found.
#pragma once
#include <optional>

#include "periconf/device/link_state.h"

struct HomeLook {
  int line_text = 0;  // text number of the connection line
  int strip = 0;      // the tab strip the view concerns (keyboard or mouse)
  bool pages = false;  // the strip shows, on the button page; else the home page, strip hidden
  // Unset: left as it is.
  std::optional<bool> indicators;  // battery and connection icon
  std::optional<bool> device_list;
  std::optional<bool> wake_up;  // the receiver's wake-up method on the settings page
  const wchar_t* connection_icon = nullptr;
};

HomeLook LookOf(const LinkState& state);
