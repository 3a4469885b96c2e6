// The real main window driven by the keyboard alone (real key input):
// switching pages, setting the report rate and a DPI stage, assigning a
// button function; the simulated mouse's memory is the judge.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumo/controls/combo_box.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/core/paint_manager.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/window_ids.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

constexpr int kDpiPage = 502;
constexpr int kButtonsPage = 501;
constexpr int kRate1000 = 528;
constexpr int kStage = 544;
constexpr int kDpiSlider = 551;
constexpr int kButtonList = 516;
constexpr int kTypeBox = 519;
constexpr int kApply = 522;
constexpr int kMediaEntry = 3;

// Keys pressed together, released in reverse order, as a keyboard sends them.
void Chord(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  // The first pass presses in the given order, the second releases in reverse. Control and Tab
  // give Control down, Tab down, Tab up, Control up, so the modifier is held for as long as the
  // key it modifies.
  for (bool up : {false, true}) {
    std::vector<WORD> order(keys);
    if (up) order.assign(std::rbegin(keys), std::rend(keys));
    for (WORD vk : order) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = vk;
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

class KeyboardOnlyTest : public MainWindowTest {
 protected:
  void Press(std::initializer_list<WORD> keys) {
    Chord(keys);
    w.Pump(40);
  }
};

TEST_F(KeyboardOnlyTest, FromStartTheDpiPageAndAButtonFunctionAreSetWithoutTheMouse) {
  LinkBy(true);
  ASSERT_TRUE(w.PumpUntilIdle());
  ASSERT_TRUE(w.Shown(kButtonsPage));
  // The window in front with the keyboard, as a user finds it at start.
  SetForegroundWindow(w.hwnd());
  SetFocus(w.hwnd());

  Press({VK_CONTROL, VK_TAB});
  Press({VK_CONTROL, VK_TAB});
  ASSERT_TRUE(w.Shown(kDpiPage)) << "buttons, macros, DPI";
  // Leaves the DPI page again; otherwise the check after Ctrl+4 would pass even if that shortcut
  // did nothing.
  Press({VK_CONTROL, VK_SHIFT, VK_TAB});
  Press({VK_CONTROL, '4'});
  ASSERT_TRUE(w.Shown(kDpiPage));

  ASSERT_TRUE(TabTo(w.Control(kRate1000)));
  Press({VK_SPACE});
  ASSERT_TRUE(TabTo(w.Control(kStage + 2)));
  Press({VK_RETURN});
  ASSERT_TRUE(TabTo(w.Control(kDpiSlider)));
  // Home puts the slider at position 0 whatever the stage held, and 15 steps to the right then
  // give position 15, which is 1600 DPI.
  Press({VK_HOME});
  for (int i = 0; i < 15; ++i) Press({VK_RIGHT});
  ASSERT_TRUE(w.PumpUntilIdle());
  // The key presses may leave several DPI values to send, so the wait is for the final one to
  // reach the mouse.
  ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["profile1.dpi.stage2.value"] == "1600"; }));
  EXPECT_EQ(w.Memory()["profile1.report_rate"], "3");
  EXPECT_EQ(w.Memory()["profile1.dpi.active"], "2");

  Press({VK_CONTROL, '2'});
  ASSERT_TRUE(w.PumpUntil([&] { return w.Shown(kButtonsPage); }, 5000)) << w.Strip(control::kMouseStrip)->GetSelectItem();
  ASSERT_TRUE(w.Shown(kButtonList));
  auto* list = dynamic_cast<ButtonMapCtrl*>(w.Control(kButtonList));
  ASSERT_TRUE(TabTo(list));
  // Steps towards entry 1 from wherever the selection stands: from 0, or from no selection at -1,
  // it goes down, from 3 it goes up twice. The limit of 8 presses ends the loop if the list does
  // not react, and the assertion after it then reports that.
  for (int i = 0; i < 8 && list->GetSelectItem() != 1; ++i) Press({static_cast<WORD>(list->GetSelectItem() < 1 ? VK_DOWN : VK_UP)});
  ASSERT_EQ(list->GetSelectItem(), 1);
  auto* type = dynamic_cast<MComboBox*>(w.Control(kTypeBox));
  ASSERT_TRUE(TabTo(type));
  for (int i = 0; i < 8 && type->GetCurSel() != kMediaEntry; ++i) {
    Press({static_cast<WORD>(type->GetCurSel() < kMediaEntry ? VK_DOWN : VK_UP)});
  }
  ASSERT_EQ(type->GetCurSel(), kMediaEntry);
  ASSERT_TRUE(TabTo(w.Control(kApply)));
  Press({VK_RETURN});
  ASSERT_TRUE(w.PumpUntilIdle());
  // The buttons are written for the active profile, so the memory key is built from it and not
  // from a fixed 1.
  const int profile = configDatabase().GetActiveProfile();
  EXPECT_EQ(w.Memory()["profile" + std::to_string(profile) + ".button209.function"], "238");
}

}  // namespace
