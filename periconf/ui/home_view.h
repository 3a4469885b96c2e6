// The home page's link state as the device link sets it: texts, pictures and
// visibility by control number, the battery level, the device list and the
// tab strips. The worker writes it; the window thread draws from it.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "periconf/device/device_view.h"

// One row of the device list: a catalogued mouse and its discovery state
// (0 not present, 1 answering, 2 present but silent).
struct DeviceListRow {
  std::wstring name;
  int device_type = 0;
  int state = 0;
};

struct HomeSnapshot {
  std::map<int, std::wstring> texts;
  std::map<int, std::wstring> images;
  std::map<int, bool> visible;
  int battery_level = -1;  // -1 until the mouse reported one
  std::vector<DeviceListRow> devices;
  int selected_device = -1;
  std::map<int, int> selected_tabs;

  bool IsVisible(int control) const;
  std::wstring Text(int control) const;
  std::wstring Image(int control) const;
};

class HomeView : public DeviceView {
 public:
  // `changed` runs, on the calling thread, after every change.
  explicit HomeView(std::function<void()> changed = {}) : changed_(std::move(changed)) {}

  // Window thread, before the worker starts.
  void AddDevice(const std::wstring& name, int device_type);
  HomeSnapshot Snapshot() const;

  int CurrentDeviceType() override;
  void ResetDeviceStates() override;
  void SetDeviceState(int device_type, int state) override;
  void SetText(int control, const std::wstring& text) override;
  void SetImage(int control, const std::wstring& image) override;
  void SetVisible(int control, bool visible) override;
  int SelectedTab(int strip) override;
  void SelectTab(int strip, int index) override;
  void SetBatteryLevel(int level) override;
  void SetUpgradeIdle() override;
  void Repaint() override;

 private:
  template <typename Change>
  void Apply(Change change);

  mutable std::mutex lock_;
  HomeSnapshot state_;
  std::function<void()> changed_;
};
