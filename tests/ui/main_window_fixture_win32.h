// The real main window for tests under Wine: one in-process window against
// the simulated mouse, driven by real clicks, with helpers to read what it
// shows. Each test program gets its own simulator state folder.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lumo/core/scoped_handles.h"
#include "periconf/catalogue/device_catalogue.h"
#include "periconf/ui/keyboard_dlg.h"
#include "tools/mouse-sim/sim_control.h"

class MControl;
class MTabCtrl;

class MainWindow {
 public:
  // One window for the whole program: under Wine without a window manager,
  // destroying an activated window costs seconds. The worker stops at exit.
  static MainWindow& Shared();
  // The catalogue the window is built with instead of the program folder's
  // config.xml; only before the first Shared().
  static void UseCatalogue(DeviceCatalogue catalogue);

  KeyboardDlg& dialog() { return *dialog_; }
  HWND hwnd() { return dialog_->GetSafeHwnd(); }
  const std::string& state_folder() const { return state_; }
  void Plug(const mousesim::ControlSettings& control) { mousesim::WriteControl(state_, control); }
  mousesim::KeyValues Memory() const { return mousesim::ReadMemorySnapshot(state_); }
  std::vector<mousesim::FrameLogEntry> Frames() const { return mousesim::ReadFrameLog(state_); }

  void Pump(DWORD ms);
  // Generous by default: the worker waits a second before each discovery,
  // and the status query comes every five seconds.
  bool PumpUntil(const std::function<bool()>& done, DWORD limit_ms = 20000);
  // Pumps until the worker has run every posted task.
  bool PumpUntilIdle(DWORD limit_ms = 20000);

  // Points the tests name are in the window's layout units; the pointer
  // moves in its pixels, which differ at another display scale.
  POINT PixelPoint(POINT client);
  void Click(POINT client);
  // The centre of a control's rectangle, in client coordinates.
  POINT Centre(int id);
  void ClickControl(int id) { Click(Centre(id)); }
  // The point of a slider's track where it takes `value`.
  POINT SliderPoint(int id, int value);
  // A point inside the key `code` of the keyboard picture `id`; (0, 0) when
  // the picture has no such key.
  POINT KeyPoint(int id, int code);
  // A click on a slider's track where it takes `value`.
  void ClickSlider(int id, int value) { Click(SliderPoint(id, value)); }
  // Opens a combo box and walks to entry `index` with the arrow keys.
  void Choose(int combo_id, int index);

  // The control with this id on a part that shows, else the first one.
  MControl* Control(int id);
  std::wstring Title(int id);
  std::wstring Image(int id);
  bool Shown(int id);
  MTabCtrl* Strip(int id);
  // The centre of a strip's tab item, in client coordinates.
  POINT TabCentre(int strip, int index);

 private:
  MainWindow();

  ScopedGdiplus gdiplus_;
  ScopedOle ole_;
  std::string state_;
  KeyboardDlg* dialog_ = nullptr;
};

class MainWindowTest : public testing::Test {
 public:
  MainWindow& w = MainWindow::Shared();
  std::wstring Text(int number);
  bool Linked();
  bool NotLinked();
  // A plug or unplug as Windows reports it: a device arrival starts the
  // worker's discovery.
  void Replug(const mousesim::ControlSettings& control);
  // Brings the window to a linked mouse through the cable or the receiver.
  void LinkBy(bool cable);
  void LinkByReceiver() { LinkBy(false); }
  // Brings the window to the simulated keyboard alone, on its strip.
  void LinkKeyboard();
  // Posts the message (wparam 0) to the window from another process, as any
  // program could, then pumps; false when it could not be posted.
  bool PostFromAnotherProcess(HWND window, UINT message, LPARAM lparam);
  // Tab (real key input to the window in front) until the control has the
  // focus; false when a whole round did not reach it.
  bool TabTo(const MControl* target);
};

// With PERICONF_SHOTS set, saves a picture of the window under that name there.
void SaveShot(HWND window, const wchar_t* name);
