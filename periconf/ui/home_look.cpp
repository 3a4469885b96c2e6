/*
 * Translates a link state into display choices, touching no window itself. The tab strip follows
 * the selected device's type, while the view decides the rest. Each case fills in just the
 * optional fields it has a say in.
 */
#include "periconf/ui/home_look.h"

#include "periconf/product/device_family.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"

HomeLook LookOf(const LinkState& state) {
  HomeLook look;
  // The bounds come before the lookup: with two devices, index 2 or -1 reads nothing and falls to
  // the mouse strip.
  const bool keyboard =
      state.selected_device >= 0 && state.selected_device < static_cast<int>(state.devices.size()) &&
      device_family::IsKeyboard(state.devices[state.selected_device].device_type);
  look.strip = keyboard ? control::kKeyboardStrip : control::kMouseStrip;
  look.pages = ShowsPages(state.view);
  look.line_text = look.pages ? text::kLinked : text::kNotLinked;
  switch (state.view) {
    case LinkView::kNoSelection:
      break;
    case LinkView::kNoDevice:
      look.device_list = false;
      break;
    case LinkView::kCable:
      look.indicators = true;
      look.device_list = true;
      look.connection_icon = skin::kCableIcon;
      look.wake_up = false;  // the wake-up method exists only through the receiver
      break;
    case LinkView::kReceiverLinked:
      look.indicators = true;
      look.device_list = true;
      look.connection_icon = skin::kReceiverIcon;
      break;
    case LinkView::kReceiverSilent:
      look.indicators = false;
      look.device_list = false;
      break;
    case LinkView::kNoConnection:
      look.indicators = false;
      look.device_list = false;
      look.wake_up = true;
      break;
    // No icon is set, so the title bar keeps its previous connection icon.
    case LinkView::kKeyboard:
      look.indicators = true;
      look.device_list = true;
      break;
  }
  return look;
}
