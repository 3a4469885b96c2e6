// The four Windows pointer settings of the DPI page: the values as Windows
// keeps them and what the page's rows show of them.
#pragma once

// WHEEL_PAGESCROLL: the wheel scrolls one screen per notch.
constexpr unsigned kWheelPageScroll = 0xFFFFFFFF;
// Lines per notch when one screen per notch is turned off.
constexpr unsigned kDefaultWheelLines = 3;

struct PointerSettings {
  int speed = 10;                   // 1..20
  int mouse[3] = {0, 0, 0};         // SPI_GETMOUSE: two thresholds, acceleration
  unsigned wheel_lines = kDefaultWheelLines;  // or kWheelPageScroll
  unsigned double_click_ms = 500;
};

struct PointerPageView {
  int speed_position = 0;        // speed slider 0..19; its label shows the speed
  int speed = 1;
  bool enhanced_precision = false;
  int wheel_lines = 3;           // wheel slider and its label
  bool one_screen_per_notch = false;
  int double_click_ms = 550;     // double-click slider and its label
};

// Line counts of 21 and more (one screen per notch among them) show as the
// check box ticked and the wheel row at 0.
PointerPageView PointerPageOf(const PointerSettings& settings);
