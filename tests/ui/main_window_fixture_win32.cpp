/*
 * Drives one real window on the test's own thread: synthetic mouse and keyboard input goes in, and
 * control state is read back out. Shared() builds the window on first use, after the simulator's
 * state and the environment are in place, and every later test meets it as the previous one left
 * it. Nothing moves unless messages are pumped, so the helpers act, pump, then wait for a
 * condition. The test class builds on this by rewriting the simulated plug state, posting a
 * discovery task and waiting until the window shows the result.
 */
#include "tests/ui/main_window_fixture_win32.h"

#include <filesystem>
#include <optional>

#include "base/scoped_handle_win32.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/combo_list.h"
#include "lumo/controls/combo_wnd.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/core/display_scale.h"
#include "lumo/core/manager.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"
#include "lumo/core/scoped_handles.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/test_paths.h"

namespace {

// The worker stops before the program's static objects (the HID library,
// the databases) go at exit.
class StopWorkerAtExit : public testing::Environment {
 public:
  // Runs after the last test. Shared() would build the window here if no test had used it.
  void TearDown() override { MainWindow::Shared().dialog().StopWorker(60000); }
};
// Registered during static initialisation, ahead of RUN_ALL_TESTS; GoogleTest owns the object and
// deletes it.
const testing::Environment* const stop_worker_at_exit = testing::AddGlobalTestEnvironment(new StopWorkerAtExit);

// A function-local static, because UseCatalogue can be called from another source file's static
// initialiser, when a global here might not be constructed yet.
std::optional<DeviceCatalogue>& ChosenCatalogue() {
  static std::optional<DeviceCatalogue> catalogue;
  return catalogue;
}

}  // namespace

// Only stores the value. The constructor reads it once, so a call after the first Shared() changes
// nothing in the window.
void MainWindow::UseCatalogue(DeviceCatalogue catalogue) { ChosenCatalogue() = std::move(catalogue); }

MainWindow& MainWindow::Shared() {
  // Never deleted, so no destructor stops the worker at exit; StopWorkerAtExit does that.
  static MainWindow* window = new MainWindow;
  return *window;
}

MainWindow::MainWindow() : state_(testpaths::TempFolder("main-window-sim")) {
  // Receiver in, no cable. Written before the dialog exists, so that its first discovery already
  // finds a state to read.
  mousesim::WriteControl(state_, mousesim::Plugged(false, true));
  SetEnvironmentVariableA(mousesim::kStateFolderVariable, state_.c_str());
  // The program reads this one through the C runtime's copy of the environment.
  _putenv_s("PERICONF_HID_LIBRARY", testpaths::BinPath("mouse-sim.dll").c_str());
  CurrentLanguageId = language::kEnglish;
  // The program's start makes the data folder; a fresh prefix has none.
  CreateFolderTree(GetDataFolder() + L"db");
  Manager::SetInstance(GetModuleHandleW(nullptr));
  dialog_ = ChosenCatalogue() ? new KeyboardDlg(*ChosenCatalogue()) : new KeyboardDlg;
  dialog_->Create(nullptr, L"Periconf window test", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                  CRect(0, 0, 1200, 720));
  // A press that no control takes would drag the window in a modal loop;
  // with the tray's desktop process running, Wine can lose the release
  // that ends it. Moving the window is not what these tests are about.
  dialog_->EnableWndDrag(0);
  SetForegroundWindow(hwnd());
}

void MainWindow::Pump(DWORD ms) {
  const DWORD start = GetTickCount();
  // The body runs at least once, so Pump(0) still drains the queue. The unsigned subtraction
  // survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  } while (GetTickCount() - start < ms);
}

bool MainWindow::PumpUntil(const std::function<bool()>& done, DWORD limit_ms) {
  const DWORD start = GetTickCount();
  // The condition is tested before the clock, so one that comes true during the last 20 ms step
  // still counts, and one already true costs no wait.
  while (!done()) {
    if (GetTickCount() - start > limit_ms) return false;
    Pump(20);
  }
  return true;
}

bool MainWindow::PumpUntilIdle(DWORD limit_ms) {
  DeviceWorker& worker = *dialog_->worker();
  // Both are asked, since an empty queue does not say that the last task taken from it has
  // finished.
  return PumpUntil([&] { return worker.QueueEmpty() && !worker.Busy(); }, limit_ms);
}

POINT MainWindow::PixelPoint(POINT client) { return dialog_->GetScale().ToPixels(CPoint(client)); }

void MainWindow::Click(POINT client) {
  // The window takes no input while a task of the worker runs.
  PumpUntil([this] { return IsWindowEnabled(hwnd()) != FALSE; });
  SetForegroundWindow(hwnd());
  // A real hand arrives from somewhere: controls that track the hovered
  // item see a move even when the pointer already rests on the target.
  const POINT pixels = PixelPoint(client);
  realinput::MoveTo(hwnd(), POINT{pixels.x + 2, pixels.y + 2});
  // Windows merges mouse moves that wait in the queue; without pumping here the window could see
  // only the final position.
  Pump(20);
  realinput::MoveTo(hwnd(), pixels);
  Pump(60);
  realinput::Press();
  // Sent before anything is pumped, so the release is already on its way when the window handles
  // the press.
  realinput::Release();
  Pump(100);
}

POINT MainWindow::SliderPoint(int id, int value) {
  auto* slider = dynamic_cast<MSlider*>(Control(id));
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void; the test is marked
  // failed and gets (0, 0).
  EXPECT_NE(slider, nullptr) << id;
  if (!slider) return POINT{};
  const CRect track = slider->GetRect();
  const int usable = track.Width() - slider->GetThumbRect().Width();
  const long long span = slider->GetMaxProgress() - slider->GetMinProgress() + 1;
  // Divides the usable width into one slot per value and takes the middle of the slot, away from
  // rounding at its edges. With a range of 0 to 9, 200 usable units and value 3, the offset is 7 *
  // 200 / 20 = 70, the middle of slot 60 to 80. The value must lie within the slider's range; it
  // is not clamped.
  const int x = track.left + static_cast<int>(((value - slider->GetMinProgress()) * 2 + 1) * usable / (2 * span));
  return POINT{x, (track.top + track.bottom) / 2};
}

void MainWindow::Choose(int combo_id, int index) {
  auto* combo = dynamic_cast<MComboBox*>(Control(combo_id));
  ASSERT_NE(combo, nullptr) << combo_id;
  ClickControl(combo_id);
  // The drop-down must exist as well as the open state, because it is dereferenced below. A failed
  // ASSERT leaves only Choose, and the calling test goes on.
  ASSERT_TRUE(PumpUntil([&] { return combo->IsOpen() && combo->GetDropDown(); }, 5000));
  // One press more than the index: the first Down lands on entry 0, so entry 2 takes three.
  for (int i = 0; i <= index; ++i) {
    realinput::Key(VK_DOWN);
    Pump(30);
  }
  // Return takes the hovered entry, so it is sent only once the walk has arrived.
  ASSERT_TRUE(PumpUntil([&] { return combo->GetDropDown()->GetList()->GetHoverItem() == index; }, 5000));
  realinput::Key(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return !combo->IsOpen(); }, 5000));
  ASSERT_EQ(combo->GetCurSel(), index);
}

MControl* MainWindow::Control(int id) {
  // Both families' settings pages carry the same ids: the page that shows
  // has the control the user sees.
  for (MControl* top : dialog_->GetControls()) {
    if (!top->IsVisible()) continue;
    if (MControl* found = top->GetControl(id)) return found;
  }
  // Finds controls on hidden parts too, which lets Shown() answer false for them. Null when no
  // control has the id.
  return dialog_->GetControl(id);
}

POINT MainWindow::KeyPoint(int id, int code) {
  auto* keyboard = dynamic_cast<KeyboardCtrl*>(Control(id));
  if (!keyboard) return POINT{};
  for (const KEY_INFO& key : keyboard->GetKeyItems()) {
    if (static_cast<int>(key.key_value) != code) continue;
    CRect r = key.rect;
    // Key rectangles are relative to the picture. A key at 40 in a control at 100 with a picture
    // offset of 10 starts at 150, and the point returned has x = 155.
    r.OffsetRect(keyboard->GetRect().left + keyboard->GetPictureOffset().x,
                 keyboard->GetRect().top + keyboard->GetPictureOffset().y);
    return POINT{r.left + 5, (r.top + r.bottom) / 2};
  }
  return POINT{};
}

POINT MainWindow::Centre(int id) {
  // The id must exist, as the result is used without a null check.
  const CRect r = Control(id)->GetRect();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::wstring MainWindow::Title(int id) {
  auto* c = dynamic_cast<MControlFont*>(Control(id));
  return c ? c->GetTitle() : L"<none>";
}

std::wstring MainWindow::Image(int id) {
  auto* c = dynamic_cast<MControlFont*>(Control(id));
  // The placeholder keeps a missing control apart from one whose image is empty, which a test
  // expects on the home page.
  return c ? c->GetImagePath() : L"<none>";
}

bool MainWindow::Shown(int id) {
  MControl* c = Control(id);
  // A control on a hidden page can still carry its own visible flag, so the parents are asked too.
  return c && c->IsVisible() && c->IsParentVisible();
}

MTabCtrl* MainWindow::Strip(int id) { return dynamic_cast<MTabCtrl*>(Control(id)); }

POINT MainWindow::TabCentre(int strip, int index) {
  TabItemInfo* item = Strip(strip)->GetItemInfo(index);
  // Tab rectangles are already in client coordinates and need no offset, unlike the keys in
  // KeyPoint.
  return POINT{(item->rect.left + item->rect.right) / 2, (item->rect.top + item->rect.bottom) / 2};
}

std::wstring MainWindowTest::Text(int number) { return GetLangText(number); }
// Compares displayed text, so the window's texts must have been loaded in the language that
// CurrentLanguageId names now.
bool MainWindowTest::Linked() { return w.Title(control::kConnectionLine) == Text(60); }
bool MainWindowTest::NotLinked() { return w.Title(control::kConnectionLine) == Text(61); }

void MainWindowTest::Replug(const mousesim::ControlSettings& control) {
  w.Plug(control);
  // Posted after the state is written, so that the discovery reads the new state.
  w.dialog().PostTask(2);
}

void MainWindowTest::LinkBy(bool cable) {
  Replug(mousesim::Plugged(cable, !cable));
  const wchar_t* icon = cable ? skin::kCableIcon : skin::kReceiverIcon;
  // The text alone could be left from a link by the other route; the icon tells the two apart.
  ASSERT_TRUE(w.PumpUntil([&] { return Linked() && w.Image(control::kConnectionIcon) == icon; }));
  // A mouse that was linked before is linked at once: the view of the new
  // discovery (the strip on its button page) comes after the worker's tasks.
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(200);
  ASSERT_TRUE(w.Shown(control::kMouseStrip));
}

void MainWindowTest::LinkKeyboard() {
  mousesim::ControlSettings keyboard = mousesim::Plugged(false, false);
  keyboard.keyboard = true;
  // A keyboard strip already showing needs no new discovery.
  if (!w.Shown(control::kKeyboardStrip)) {
    Replug(keyboard);
    ASSERT_TRUE(w.PumpUntil([&] { return Linked() && w.Shown(control::kKeyboardStrip); }));
  }
  ASSERT_TRUE(w.PumpUntilIdle());
}

bool MainWindowTest::TabTo(const MControl* target) {
  SetForegroundWindow(w.hwnd());
  const PaintManager& manager = w.dialog().GetPaintManager();
  // At most 80 presses, none if the target already has the focus. Pumping after each lets the
  // focus move before it is compared.
  for (int i = 0; i < 80 && manager.GetFocusControl() != target; ++i) {
    realinput::Key(VK_TAB);
    w.Pump(40);
  }
  return manager.GetFocusControl() == target;
}

bool MainWindowTest::PostFromAnotherProcess(HWND window, UINT message, LPARAM lparam) {
  // The handle, message and lparam travel as decimal numbers; window handles are valid across
  // processes.
  std::wstring line = L"\"" + std::filesystem::path(testpaths::BinPath("window_message_sender.exe")).wstring() +
                      L"\" " + std::to_wstring(reinterpret_cast<INT_PTR>(window)) + L" " + std::to_wstring(message) +
                      L" " + std::to_wstring(lparam);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  ScopedHandle process_handle(process.hProcess);
  ScopedHandle thread_handle(process.hThread);
  // This wait does not pump. A posted message needs no answer from this thread, whereas a sent one
  // would block the helper.
  WaitForSingleObject(process.hProcess, 10000);
  // Starts as a failure in case the exit code cannot be read; a helper still running after the
  // wait reports 259, which also yields false.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  w.Pump(500);
  return code == 0;
}

// With PERICONF_SHOTS set, saves a picture of the window there.
void SaveShot(HWND window, const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"PERICONF_SHOTS", folder, MAX_PATH)) return;
  RECT rect;
  GetWindowRect(window, &rect);
  // Copies from the screen, so anything covering the window appears in the picture.
  ScopedGetDC screen(nullptr);
  ScopedDC memory(CreateCompatibleDC(screen.Get()));
  ScopedBitmap picture(CreateCompatibleBitmap(screen.Get(), rect.right - rect.left, rect.bottom - rect.top));
  {
    // The inner scope deselects the bitmap before it is saved; GDI+ requires a bitmap that is not
    // selected into a device context.
    ScopedSelectObject select(memory.Get(), picture.Get());
    BitBlt(memory.Get(), 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen.Get(), rect.left, rect.top,
           SRCCOPY);
  }
  MRender::SaveBitmapToFile(picture.Get(), std::wstring(folder) + L"\\" + name);
}

