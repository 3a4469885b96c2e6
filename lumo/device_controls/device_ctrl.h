// CDeviceCtrl: the home page's list of catalogued devices. Every catalogue
// device is added once; only the ones discovery found are drawn, one row
// each, connected ones first; pressing a row selects its device. From the
// keyboard, Up/Down move the selection over the drawn rows and Space/Enter
// press the selected one, since a press opens the device. Discovery
// fills and updates the items on the worker thread while the window thread
// paints and hit-tests, so every access to them holds the control's lock.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lumo/core/mcontrol_font.h"
#include "lumo/core/scoped_handles.h"

struct DeviceItem {
  std::wstring name;
  int tag1 = 0;  // kept for the caller, not used by the list
  int tag2 = 0;
  int device_type = 0;
  int state = 0;  // 0 not present, 1 present and connected, 2 present but not answering
  bool flag = false;
  CRect rect;  // the row, relative to the control; set at each paint
};

class LUMO_API CDeviceCtrl : public MControlFont {
 public:
  static constexpr int kRowHeight = 38;
  static constexpr int kRowStep = 43;

  CDeviceCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  ~CDeviceCtrl() override;

  // Appends an item: initial state 2 (present, drawn at once) with the
  // flag, else 0.
  void AddDevice(const wchar_t* name, int tag1, int tag2, int device_type, bool flag);
  void ResetAllState();
  // The first item of the device type gets the state and, unless the state
  // is 0, the selection; the connected count is recomputed in any case.
  void SetDeviceState(int device_type, int state);
  // The selected item's device type; 0 with no selection or nothing connected.
  int GetCurDeviceType();
  void ClearList();
  int GetItemCount();

  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  std::wstring AccessibleValue() const override;

 private:
  // Under the lock: the present items in the order they are drawn.
  std::vector<int> DrawnRows() const;
  // Under the lock: the first present item whose row holds the point
  // (window coordinates), -1 for none.
  int HitTest(CPoint point) const;
  void CountConnected();

  mutable CriticalSection lock_;
  std::vector<std::unique_ptr<DeviceItem>> items_;
  int hovered_ = -1;
  int selected_ = -1;
  int connected_ = 0;
};
