// Control ids of the main window that more than one of its parts use.
#pragma once

namespace control {
constexpr int kBackground = 30;
constexpr int kFrameLeft = 31;
constexpr int kFrameTop = 32;
constexpr int kFrameRight = 33;
constexpr int kFrameBottom = 34;
constexpr int kLeftArea = 35;
constexpr int kRightArea = 36;
constexpr int kLogo = 37;
constexpr int kTitle = 38;
constexpr int kPageTitle = 39;
constexpr int kPageIcon = 40;
constexpr int kEmblem = 41;
constexpr int kCloseButton = 42;
constexpr int kMinimiseButton = 43;
constexpr int kWebsiteButton = 45;
constexpr int kBattery = 47;
constexpr int kConnectionIcon = 48;
constexpr int kKeyboardStrip = 49;
constexpr int kHomePage = 50;
constexpr int kConnectionLine = 55;
constexpr int kDeviceList = 56;
constexpr int kNoticeLine = 57;
constexpr int kVersionLine = 58;
constexpr int kMouseStrip = 500;
constexpr int kMousePicture = 505;
constexpr int kWakeUpLabel = 612;
constexpr int kWakeUpMethod = 613;
}  // namespace control

// Text numbers of the window's own texts.
namespace text {
constexpr int kLinked = 60;
constexpr int kNotLinked = 61;
}  // namespace text
