// What the lighting page shows of the current profile's lighting modes and
// what its handlers do: each stores the new value first, then has task 15
// send the mode. The page mirrors LightPageView into its controls after
// every call.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "periconf/catalogue/device_layout.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

constexpr int kAreaCount = 6;
constexpr int kPresetCount = 8;  // the last one is the multicolour button
constexpr int kColourMax = 255;
// Slider maxima of a layout that names none.
constexpr int kDefaultBrightnessMax = 3;
constexpr int kDefaultSpeedMax = 2;

struct LightModeItem {
  int name_id = 0;  // text number of the display name
  int mode = 0;     // the list item's data
};

struct LightPageView {
  std::vector<LightModeItem> modes;
  int selected = -1;  // index into `modes`, -1 none
  int current_mode = 0;
  int light_flags = 0;  // the shown mode's feature flags
  int brightness = 3;
  int speed = 2;
  // The sliders' maxima, from the layout.
  int brightness_max = kDefaultBrightnessMax;
  int speed_max = kDefaultSpeedMax;
  int direction = 0;  // 0 first direction button, 1 second
  int preset = 0;     // 0..7
  std::array<int, 3> rgb{255, 0, 0};  // the free colour's edits
  std::uint32_t colour = 0x0000FF;    // COLORREF of the free colour
  std::array<std::uint32_t, kAreaCount> areas{0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00, 0xFFFF00};
  int selected_area = 0;
  std::array<int, 3> area_rgb{0, 0, 0};
};

// How handlers reach the worker's queue (window thread); with `wait` the
// busy dialog shows until the task has run.
struct LightTaskPosting {
  std::function<void(int code, bool wait)> post;
  std::function<bool()> queue_empty;
  // The task that sends the stored mode to the device.
  int send_task = task::kSendLighting;
};

// lightmode5_area<index>_rgb
std::wstring AreaColourKey(int index);
std::uint32_t ColourOf(const std::array<int, 3>& rgb);
std::array<int, 3> ComponentsOf(std::uint32_t colour);

// Gives a profile without records of the layout's modes one per mode, in
// file order, and marks `active` active (0: none). False when the profile
// had such records already or nothing could be added. (The mouse and the
// keyboard share the profiles; their layouts number their modes apart.)
bool CreateDefaultLightRecords(ConfigDatabase& db, int profile, const LayoutLight& layout, int active);

class LightPageLogic {
 public:
  // `active_setting` names the profile setting that keeps the active mode;
  // empty, the records' status does (one active row in the database).
  LightPageLogic(ConfigDatabase& db, LightTaskPosting tasks, std::wstring active_setting = L"");

  const LightPageView& view() const { return view_; }

  // Fills the mode list from `profile`'s records (made from `layout` when it
  // has none) and shows its active mode. Without an active mode no item is
  // selected and the groups stay as they were. Sends nothing.
  void LoadLightPage(int profile, int device_type, const LayoutLight& layout);
  // Shows the record of (profile, mode) and makes it the active mode; false,
  // changing nothing, when there is no such record.
  bool ShowLightMode(int profile, int mode);

  // Handlers. Each stores, then posts task 15 (see the .cpp for when).
  void OnLightModeSelect(int profile, int mode);
  void OnBrightness(int profile, int position);
  void OnSpeed(int profile, int position);
  void OnDirection(int profile, bool first_checked);
  // A colour picked on the wheel.
  void OnColourWheel(int profile, std::uint32_t colour);
  // The three edits' numbers; each is limited to 0..255.
  void OnColourEdit(int profile, std::array<int, 3> typed);
  void OnPresetColour(int profile, int index);
  void OnAreaButton(int index);
  void OnAreaWheel(int profile, std::uint32_t colour);
  void OnAreaEdit(int profile, std::array<int, 3> typed);

 private:
  // Applies `change` to the current mode's record and stores it; false when
  // there is none.
  bool UpdateRecord(int profile, const std::function<void(LightRecord&)>& change);
  // 0 when the profile has none.
  int ActiveMode(int profile);
  void MakeActive(int profile, int mode);
  void SendWhenIdle();
  void ShowAreas(int profile);

  ConfigDatabase& db_;
  LightTaskPosting tasks_;
  const std::wstring active_setting_;
  LightPageView view_;
};
