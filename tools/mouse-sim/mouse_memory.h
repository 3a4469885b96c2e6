// The simulated mouse's on-board memory as plain data. Values are kept as the
// mouse received them in command frames (raw bytes), so the snapshot shows
// exactly what the program sent.
#pragma once
#include <array>
#include <cstdint>

namespace mousesim {

inline constexpr int kProfileCount = 3;       // on-board profiles 1..3
inline constexpr int kDpiStageCount = 8;      // stages 0..7
inline constexpr int kDpiLevelCount = 100;    // level n means (n + 1) × 100 DPI
inline constexpr int kButtonCount = 7;        // buttons 208..214
inline constexpr int kFirstButtonCode = 208;
inline constexpr int kLightZoneCount = 7;
inline constexpr int kBlockSize = 138;        // macro/shortcut block bytes that reach the mouse
inline constexpr int kLiveFrameMode = 11;     // lighting mode byte of a live colour frame
inline constexpr int kMaxLiveFrameCount = 1000000000;

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

struct DpiStage {
  int level = 0;        // DPI table index 0..99
  int color_index = 0;  // preset colour index the program chose
  Rgb color;
};

struct LightSettings {
  int mode = 0;  // mode byte: the layout's mode number minus one
  int brightness = 0;
  int speed = 0;
  int preset = 0;     // preset colour button 0..7
  int direction = 0;
  Rgb color;
};

struct ButtonSlot {
  int function = 0;        // function value of the last 0xF6; 0 while a block is assigned
  bool has_block = false;  // a macro or shortcut block is assigned
  std::array<uint8_t, kBlockSize> block{};
};

struct ProfileMemory {
  int report_rate = 0;  // 0 = 125 Hz … 3 = 1000 Hz
  int debounce = 1;     // milliseconds, 1..64
  int active_stage = 2;
  std::array<DpiStage, kDpiStageCount> stages{};
  LightSettings light;
  std::array<ButtonSlot, kButtonCount> buttons{};
};

struct LiveColours {
  int frames = 0;  // live colour frames received since the last reset, up to kMaxLiveFrameCount
  std::array<Rgb, kLightZoneCount> zones{};
};

struct MouseMemory {
  int active_profile = 1;
  int wakeup_method = 0;  // byte of 0xFE: the program's method minus one
  std::array<ProfileMemory, kProfileCount> profiles{};
  LiveColours live;
};

// The memory as it leaves the factory (and after 0xFB).
MouseMemory DefaultMemory();

bool IsProfileNumber(int number);
bool IsButtonCode(int code);
ProfileMemory& Profile(MouseMemory& memory, int number);  // number 1..3
ButtonSlot& Button(ProfileMemory& profile, int code);     // code 208..214
int DpiOfLevel(int level);

}  // namespace mousesim
