// What the device link needs from the main window: the home page controls it
// shows the link state with (DeviceView) and the steps of a device selection
// that belong to other parts of the program (DeviceSelectionHost). The main
// window implements both; calls come from the worker thread.
#pragma once
#include <string>

// Control numbers of the main window that the link state drives.
namespace control {
constexpr int kLeftArea = 35;
constexpr int kRightArea = 36;
constexpr int kPageTitle = 39;
constexpr int kPageIcon = 40;
constexpr int kEmblem = 41;
constexpr int kBattery = 47;
constexpr int kConnectionIcon = 48;
constexpr int kKeyboardStrip = 49;
constexpr int kConnectionLine = 55;
constexpr int kDeviceList = 56;
constexpr int kMouseStrip = 500;
constexpr int kWakeUpLabel = 612;
constexpr int kWakeUpMethod = 613;
}  // namespace control

// Text numbers (section "KB.DIALOG") used on the home page.
namespace text {
constexpr int kButtonsPage = 51;
constexpr int kLinked = 60;
constexpr int kNotLinked = 61;
}  // namespace text

// Device list states.
constexpr int kDeviceStateAnswered = 1;
constexpr int kDeviceStateSilent = 2;

class DeviceView {
 public:
  virtual ~DeviceView() = default;
  // Device list control 56.
  virtual int CurrentDeviceType() = 0;  // 0 when no item is selected
  virtual void ResetDeviceStates() = 0;
  virtual void SetDeviceState(int device_type, int state) = 0;
  // Any control by number; an empty image clears a picture.
  virtual void SetText(int control, const std::wstring& text) = 0;
  virtual void SetImage(int control, const std::wstring& image) = 0;
  virtual void SetVisible(int control, bool visible) = 0;
  // Tab strips 49 and 500.
  virtual int SelectedTab(int strip) = 0;
  virtual void SelectTab(int strip, int index) = 0;
  // Battery indicator 47 (charging flag 0).
  virtual void SetBatteryLevel(int level) = 0;
  // Firmware upgrade button 137 back to its idle state.
  virtual void SetUpgradeIdle() = 0;
  virtual void Repaint() = 0;
};

class DeviceSelectionHost {
 public:
  virtual ~DeviceSelectionHost() = default;
  virtual void CloseDatabase() = 0;
  virtual void ReadLayout(const std::wstring& layout_name) = 0;
  virtual void OpenDatabase() = 0;
  // Current profile 1, function layer 0, selected key 0.
  virtual void ResetPageSelection() = 0;
  virtual void PostTask(int code) = 0;
};
