/*
 * Maps a ControlSettings value and a device kind to plug state, link view and release number. The
 * functions read nothing but their arguments and keep no state, so they may be called in any order
 * and a changed setting shows at the next call.
 */
#include "tools/mouse-sim/link_state.h"

namespace mousesim {
namespace {

constexpr uint8_t kStatusNotLinked = 0;
constexpr uint8_t kStatusReceiver = 1;
constexpr uint8_t kStatusCable = 3;
constexpr uint8_t kNoBatteryLevel = 0xFF;
constexpr uint16_t kKeyboardRelease = 0x0100;

}  // namespace

bool IsPlugged(const ControlSettings& control, DeviceKind device) {
  switch (device) {
    case DeviceKind::Receiver: return control.receiver;
    case DeviceKind::Keyboard: return control.keyboard;
    case DeviceKind::Cable: break;
  }
  return control.cable;
}

LinkView LinkOf(const ControlSettings& control, DeviceKind device) {
  LinkView link;
  link.device = device;
  const uint8_t battery = static_cast<uint8_t>(control.battery);
  if (device == DeviceKind::Keyboard) {
    link.mouse_reachable = control.keyboard;
    link.status = control.keyboard ? kStatusCable : kStatusNotLinked;
    link.battery = kNoBatteryLevel;
    return link;
  }
  if (device == DeviceKind::Cable) {
    link.mouse_reachable = control.cable;
    link.status = control.cable ? kStatusCable : kStatusNotLinked;
    // The level shows only with the cable in and charging off: battery 80 gives 80, but 0xFF once
    // charging is set.
    link.battery = control.cable && !control.charging ? battery : kNoBatteryLevel;
    return link;
  }
  // What is left is the receiver, which needs both itself plugged and the mouse on; an
  // out-of-range mouse counts as not linked.
  link.mouse_reachable = control.receiver && control.mouse == MouseState::On;
  if (link.mouse_reachable) {
    // Unlike the cable branch, charging does not hide the level here.
    link.status = control.cable ? kStatusCable : kStatusReceiver;
    link.battery = battery;
  } else {
    link.status = kStatusNotLinked;
    link.battery = kNoBatteryLevel;
  }
  return link;
}

uint16_t ReleaseNumber(const ControlSettings& control, DeviceKind device) {
  switch (device) {
    case DeviceKind::Receiver: return static_cast<uint16_t>(control.receiver_release);
    case DeviceKind::Keyboard: return kKeyboardRelease;
    case DeviceKind::Cable: break;
  }
  return static_cast<uint16_t>(control.cable_release);
}

}  // namespace mousesim
