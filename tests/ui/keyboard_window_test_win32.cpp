// The main window with the demo catalogue (the K87 keyboard by cable and the
// R480): each device's row of the home page's list opens its own strip, and
// the keyboard is found and kept linked by its status answers.
#include "lumo/controls/tab_ctrl.h"
#include "lumo/device_controls/device_ctrl.h"
#include "periconf/ui/window_ids.h"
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

}  // namespace
