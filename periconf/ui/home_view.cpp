/*
 * Keeps the home page's state behind one mutex, so that one thread can write it while another
 * draws. State changes go through Apply, which edits under the lock and then runs the change
 * callback. Snapshot returns a full copy, so drawing needs no lock and sees no half-made change.
 */
#include "periconf/ui/home_view.h"

bool HomeSnapshot::IsVisible(int control) const {
  auto found = visible.find(control);
  // A control nobody has set counts as visible.
  return found == visible.end() || found->second;
}

std::wstring HomeSnapshot::Text(int control) const {
  auto found = texts.find(control);
  return found == texts.end() ? std::wstring() : found->second;
}

std::wstring HomeSnapshot::Image(int control) const {
  auto found = images.find(control);
  return found == images.end() ? std::wstring() : found->second;
}

// The change must work on the state it is handed and not call the view's locking methods: the
// mutex is not recursive.
template <typename Change>
void HomeView::Apply(Change change) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    change(state_);
  }
  // Outside the lock: the callback may take a snapshot.
  if (changed_) changed_();
}

void HomeView::AddDevice(const std::wstring& name, int device_type) {
  Apply([&](HomeSnapshot& s) { s.devices.push_back({name, device_type, 0}); });
}

HomeSnapshot HomeView::Snapshot() const {
  std::lock_guard<std::mutex> hold(lock_);
  return state_;
}

int HomeView::CurrentDeviceType() {
  std::lock_guard<std::mutex> hold(lock_);
  int present = 0;
  // States 1, 0, 2 count as two present. With none present the result is 0 even though
  // ResetDeviceStates leaves the old selection in place.
  for (const DeviceListRow& row : state_.devices) present += row.state > 0;
  if (present == 0 || state_.selected_device < 0) return 0;
  return state_.devices[state_.selected_device].device_type;
}

void HomeView::ResetDeviceStates() {
  Apply([](HomeSnapshot& s) {
    for (DeviceListRow& row : s.devices) row.state = 0;
  });
}

// Updates the first row of that type. A non-zero state also selects the row, while 0 leaves the
// selection alone; an unknown type changes nothing, yet the callback still runs.
void HomeView::SetDeviceState(int device_type, int state) {
  Apply([&](HomeSnapshot& s) {
    for (size_t i = 0; i < s.devices.size(); ++i) {
      if (s.devices[i].device_type != device_type) continue;
      s.devices[i].state = state;
      if (state != 0) s.selected_device = static_cast<int>(i);
      break;
    }
  });
}

void HomeView::SetText(int control, const std::wstring& text) {
  Apply([&](HomeSnapshot& s) { s.texts[control] = text; });
}

void HomeView::SetImage(int control, const std::wstring& image) {
  Apply([&](HomeSnapshot& s) { s.images[control] = image; });
}

void HomeView::SetVisible(int control, bool visible) {
  Apply([&](HomeSnapshot& s) { s.visible[control] = visible; });
}

int HomeView::SelectedTab(int strip) {
  std::lock_guard<std::mutex> hold(lock_);
  auto found = state_.selected_tabs.find(strip);
  return found == state_.selected_tabs.end() ? 0 : found->second;
}

void HomeView::SelectTab(int strip, int index) {
  Apply([&](HomeSnapshot& s) { s.selected_tabs[strip] = index; });
}

void HomeView::SetBatteryLevel(int level) {
  Apply([&](HomeSnapshot& s) { s.battery_level = level; });
}

// The upgrade button is not on this window yet; nothing of the home page
// changes.
void HomeView::SetUpgradeIdle() {}

void HomeView::Repaint() {
  if (changed_) changed_();
}
