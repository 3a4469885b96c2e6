// The main window's side of the device link as tests see it: the state of
// every control the link drives, the device list's current type, and the
// selection steps and posted tasks in order.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "periconf/device/device_view.h"

class RecordingView : public DeviceView, public DeviceSelectionHost {
 public:
  // Device list: like the control, reset leaves no current item and a
  // non-zero state makes that item current.
  int CurrentDeviceType() override { return current_type; }
  void ResetDeviceStates() override {
    device_states.clear();
    current_type = 0;
  }
  void SetDeviceState(int device_type, int state) override {
    device_states[device_type] = state;
    if (state != 0) current_type = device_type;
  }
  void SetText(int control, const std::wstring& text) override { texts[control] = text; }
  void SetImage(int control, const std::wstring& image) override { images[control] = image; }
  void SetVisible(int control, bool visible) override { shown[control] = visible; }
  int SelectedTab(int strip) override { return tabs[strip]; }
  void SelectTab(int strip, int index) override { tabs[strip] = index; }
  void SetBatteryLevel(int level) override { battery_levels.push_back(level); }
  void SetUpgradeIdle() override { log.push_back("upgrade-idle"); }
  void Repaint() override { log.push_back("repaint"); }

  void CloseDatabase() override { log.push_back("close-db"); }
  void ReadLayout(const std::wstring& name) override {
    log.push_back("layout " + std::string(name.begin(), name.end()));
  }
  void OpenDatabase() override { log.push_back("open-db"); }
  void ResetPageSelection() override { log.push_back("reset-pages"); }
  void PostTask(int code) override { log.push_back("task " + std::to_string(code)); }

  // Texts come back as "text<n>".
  static std::wstring Text(int number) { return L"text" + std::to_wstring(number); }

  bool Shown(int control) const {
    auto it = shown.find(control);
    return it != shown.end() && it->second;
  }
  bool Hidden(int control) const {
    auto it = shown.find(control);
    return it != shown.end() && !it->second;
  }

  int current_type = 0;
  std::map<int, int> device_states;
  std::map<int, std::wstring> texts;
  std::map<int, std::wstring> images;
  std::map<int, bool> shown;
  std::map<int, int> tabs;
  std::vector<int> battery_levels;
  std::vector<std::string> log;
};
