// How the control settings translate into what each device reports: whether
// it is plugged in, whether commands reach its memory through it, and the
// status and battery bytes of its status reports.
//
//   cable     plugged: status 3, battery level (0xFF while charging)
//   receiver  mouse on and in range: status 1, or 3 while the cable is also
//             plugged (the mouse then says it is wired); otherwise status 0,
//             battery 0xFF (no level), and commands do not reach the mouse
//   keyboard  plugged: status 3 (wired), battery 0xFF (it has none)
#pragma once
#include <cstdint>

#include "tools/mouse-sim/device_model.h"
#include "tools/mouse-sim/firmware.h"
#include "tools/mouse-sim/sim_control.h"

namespace mousesim {

bool IsPlugged(const ControlSettings& control, DeviceKind device);
LinkView LinkOf(const ControlSettings& control, DeviceKind device);
uint16_t ReleaseNumber(const ControlSettings& control, DeviceKind device);

}  // namespace mousesim
