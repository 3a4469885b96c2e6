// The main window with the demo catalogue (the K87 keyboard by cable and the
// R480): each device's row of the home page's list opens its own strip, the
// keyboard is found and kept linked by its status answers, and its lighting
// page reaches the keyboard's memory, by clicks and from the keyboard.
#include "lumo/controls/slider.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/device_controls/device_ctrl.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "periconf/ui/pages/keyboard_light_page_win32.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/real_input_win32.h"
#include "tests/ui/main_window_fixture_win32.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

// Before the first test builds the shared window.
const bool kCatalogueChosen = (MainWindow::UseCatalogue(SimulatedKeyboardCatalogue()), true);

class KeyboardWindowTest : public MainWindowTest {
 protected:
  // Rows are drawn in catalogue order: the keyboard, then the mouse.
  void ClickRow(int row) {
    auto* devices = dynamic_cast<CDeviceCtrl*>(w.Control(control::kDeviceList));
    ASSERT_NE(devices, nullptr);
    const CRect list = devices->GetRect();
    w.Click(POINT{(list.left + list.right) / 2,
                  list.top + row * CDeviceCtrl::kRowStep + CDeviceCtrl::kRowHeight / 2});
  }
  int SelectedType() { return w.dialog().worker()->link().state().device_type; }
  // The keyboard's lighting bytes: mode brightness speed direction preset R G B.
  std::string Light() { return w.Memory()["keyboard.light"]; }
  int KeyboardAnswers() {
    int count = 0;
    for (const mousesim::FrameLogEntry& entry : w.Frames()) {
      count += entry.device == "keyboard" && entry.outcome == "answered";
    }
    return count;
  }
};

TEST_F(KeyboardWindowTest, EachDeviceRowOpensItsOwnStrip) {
  ASSERT_TRUE(kCatalogueChosen);
  mousesim::ControlSettings both = mousesim::Plugged(false, true);
  both.keyboard = true;
  Replug(both);
  // The mouse is found after the keyboard and shows first.
  ASSERT_TRUE(w.PumpUntil([&] { return Linked() && w.Shown(control::kMouseStrip); }));
  ASSERT_TRUE(w.PumpUntilIdle());
  EXPECT_GE(KeyboardAnswers(), 1) << "discovery asked the keyboard";

  struct Step {
    const char* name;
    int row;
    int shown_strip;
    int hidden_strip;
    int device_type;
  };
  const Step steps[] = {
      {"keyboard", 0, control::kKeyboardStrip, control::kMouseStrip, kSimulatedKeyboardType},
      {"mouse", 1, control::kMouseStrip, control::kKeyboardStrip, kSimulatedMouseType},
      {"keyboard again", 0, control::kKeyboardStrip, control::kMouseStrip, kSimulatedKeyboardType},
  };
  int strip_on_screen = control::kMouseStrip;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    w.Click(w.TabCentre(strip_on_screen, 0));  // home
    ASSERT_TRUE(w.Shown(control::kHomePage));
    ASSERT_TRUE(w.Shown(control::kDeviceList));
    ClickRow(step.row);
    EXPECT_TRUE(w.Shown(step.shown_strip));
    EXPECT_FALSE(w.Shown(step.hidden_strip));
    EXPECT_EQ(w.Strip(step.shown_strip)->GetSelectItem(), 1);
    ASSERT_TRUE(w.PumpUntilIdle());
    EXPECT_EQ(SelectedType(), step.device_type);
    EXPECT_TRUE(w.Shown(step.shown_strip)) << "the selection keeps the strip";
    strip_on_screen = step.shown_strip;
  }

  // The keyboard's pages stay while its status answers come.
  const int answers = KeyboardAnswers();
  EXPECT_TRUE(w.PumpUntil([&] { return KeyboardAnswers() > answers; }, 30000));
  EXPECT_TRUE(Linked());
  EXPECT_TRUE(w.Shown(control::kKeyboardStrip));
  EXPECT_EQ(SelectedType(), kSimulatedKeyboardType);
}

namespace kc = keyboard_light_control;

TEST_F(KeyboardWindowTest, TheLightingPageReachesTheKeyboard) {
  ASSERT_TRUE(kCatalogueChosen);
  if (!w.Shown(control::kKeyboardStrip) || SelectedType() != kSimulatedKeyboardType) {
    mousesim::ControlSettings keyboard = mousesim::Plugged(false, false);
    keyboard.keyboard = true;
    Replug(keyboard);
    ASSERT_TRUE(w.PumpUntil([&] { return Linked() && w.Shown(control::kKeyboardStrip); }));
  }
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Click(w.TabCentre(control::kKeyboardStrip, 3));
  ASSERT_TRUE(w.PumpUntil([&] { return w.Shown(kc::kModeList); }, 5000));
  auto* modes = dynamic_cast<DListBox*>(w.Control(kc::kModeList));
  ASSERT_NE(modes, nullptr);
  ASSERT_EQ(modes->GetItemCount(), 4);
  EXPECT_EQ(modes->GetItemText(1), Text(871));
  EXPECT_GE(modes->GetCurSel(), 0) << "one of the keyboard's modes is active: the mouse's page left them alone";

  // Breathing (mode 102): its mode, brightness and colour reach the keyboard.
  const CRect row = modes->GetItemRect(1);
  w.Click(POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
  ASSERT_TRUE(w.PumpUntil([&] { return Light().substr(0, 2) == "66"; })) << Light();
  EXPECT_TRUE(w.Shown(kc::kWheel));
  EXPECT_TRUE(w.Shown(kc::kSpeed));
  // The keyboard's brightness runs to 4.
  EXPECT_EQ(dynamic_cast<MSlider*>(w.Control(kc::kBrightness))->GetMaxProgress(), 4);
  w.ClickSlider(kc::kBrightness, 4);
  ASSERT_TRUE(w.PumpUntil([&] { return Light().substr(0, 4) == "6604"; })) << Light();
  EXPECT_EQ(Light().substr(10), "FFFFFF");

  // A key clicked takes the mode's colour; clicked again, gives it back.
  const POINT esc = w.KeyPoint(kc::kKeyboard, 41);
  ASSERT_NE(esc.x, 0);
  w.Click(esc);
  ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["keyboard.key_colours"].substr(0, 8) == "29FFFFFF"; }));
  ASSERT_TRUE(w.PumpUntilIdle());
  SaveShot(w.hwnd(), L"keyboard-lighting.png");
  w.Click(esc);
  ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["keyboard.key_colours"].substr(0, 8) == "00000000"; }));

  // From the keyboard as by clicks: the picture reached by Tab, with Esc
  // selected; Right to F1, Down to 2, Left to 1; Enter lights 1 (0x1E), Space
  // gives it back.
  auto* keys = dynamic_cast<KeyboardCtrl*>(w.Control(kc::kKeyboard));
  ASSERT_TRUE(TabTo(keys));
  for (WORD arrow : {VK_RIGHT, VK_DOWN, VK_LEFT}) realinput::Key(arrow);
  ASSERT_TRUE(w.PumpUntil([&] { return keys->AccessibleValue() == L"1"; }));
  SaveShot(w.hwnd(), L"keyboard-lighting-key-by-arrows.png");
  realinput::Key(VK_RETURN);
  ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["keyboard.key_colours"].substr(0, 8) == "1EFFFFFF"; }));
  realinput::Key(VK_SPACE);
  ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["keyboard.key_colours"].substr(0, 8) == "00000000"; }));

  // Wave (103) has neither colour nor keys of its own.
  const CRect wave = modes->GetItemRect(2);
  w.Click(POINT{(wave.left + wave.right) / 2, (wave.top + wave.bottom) / 2});
  ASSERT_TRUE(w.PumpUntil([&] { return Light().substr(0, 2) == "67"; })) << Light();
  EXPECT_FALSE(w.Shown(kc::kWheel));
  EXPECT_TRUE(w.Shown(kc::kBrightness));
  for (const mousesim::FrameLogEntry& entry : w.Frames()) {
    if (entry.device == "keyboard") EXPECT_NE(entry.outcome, "rejected") << "every lighting report in turn";
  }
}

}  // namespace
