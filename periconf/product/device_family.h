// Device types of the catalogue and what they mean to the program.
#pragma once

namespace device_family {
// 600 and below: keyboard family; above: mouse family.
constexpr int kKeyboardTypeMax = 600;
// What discovery sets for the mouse once it found an interface.
constexpr int kMouseType = 601;
// Interfaces of these types report status changes on their own.
constexpr int kNotifyingTypeMin = 600;
constexpr int kNotifyingTypeMax = 799;

constexpr bool IsKeyboard(int device_type) { return device_type > 0 && device_type <= kKeyboardTypeMax; }
constexpr bool IsMouse(int device_type) { return device_type > kKeyboardTypeMax; }
}  // namespace device_family
