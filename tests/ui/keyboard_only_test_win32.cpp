// The real main window driven by the keyboard alone (real key input):
// switching pages, setting the report rate and a DPI stage, assigning a
// button function; the simulated mouse's memory is the judge. And what a
// screen reader finds on every page in both languages.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumo/controls/combo_box.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/core/paint_manager.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/lang_text_win32.h"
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
  MControl* Focus() { return w.dialog().GetPaintManager().GetFocusControl(); }
  // Tab until the control has the focus; false when a whole round did not reach it.
  bool TabTo(MControl* target) {
    for (int i = 0; i < 80 && Focus() != target; ++i) Press({VK_TAB});
    return Focus() == target;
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
  Press({VK_CONTROL, VK_SHIFT, VK_TAB});
  Press({VK_CONTROL, '4'});
  ASSERT_TRUE(w.Shown(kDpiPage));

  ASSERT_TRUE(TabTo(w.Control(kRate1000)));
  Press({VK_SPACE});
  ASSERT_TRUE(TabTo(w.Control(kStage + 2)));
  Press({VK_RETURN});
  ASSERT_TRUE(TabTo(w.Control(kDpiSlider)));
  Press({VK_HOME});
  for (int i = 0; i < 15; ++i) Press({VK_RIGHT});
  ASSERT_TRUE(w.PumpUntilIdle());
  ASSERT_TRUE(w.PumpUntil([&] { return w.Memory()["profile1.dpi.stage2.value"] == "1600"; }));
  EXPECT_EQ(w.Memory()["profile1.report_rate"], "3");
  EXPECT_EQ(w.Memory()["profile1.dpi.active"], "2");

  Press({VK_CONTROL, '2'});
  ASSERT_TRUE(w.PumpUntil([&] { return w.Shown(kButtonsPage); }, 5000)) << w.Strip(control::kMouseStrip)->GetSelectItem();
  ASSERT_TRUE(w.Shown(kButtonList));
  auto* list = dynamic_cast<ButtonMapCtrl*>(w.Control(kButtonList));
  ASSERT_TRUE(TabTo(list));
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
  const int profile = configDatabase().GetActiveProfile();
  EXPECT_EQ(w.Memory()["profile" + std::to_string(profile) + ".button209.function"], "238");
}

// ---- screen readers ---------------------------------------------------------------------

struct Element {
  long id;
  long role;
  long state;
  std::wstring name;
};

std::vector<Element> Read(IAccessible* client) {
  long count = 0;
  client->get_accChildCount(&count);
  std::vector<Element> out;
  for (long id = 1; id <= count; ++id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    Element e{id, 0, 0, L""};
    VARIANT v;
    if (SUCCEEDED(client->get_accRole(child, &v))) e.role = v.lVal;
    if (SUCCEEDED(client->get_accState(child, &v))) e.state = v.lVal;
    BSTR name = nullptr;
    if (client->get_accName(child, &name) == S_OK && name) e.name.assign(name, SysStringLen(name));
    SysFreeString(name);
    out.push_back(e);
  }
  return out;
}

void UseLanguage(KeyboardDlg& window, int language) {
  WriteLanguageSetting(language);
  CurrentLanguageId = language;
  window.ReloadTexts();
}

bool Interactive(long role) {
  for (long r : {ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CHECKBUTTON, ROLE_SYSTEM_RADIOBUTTON, ROLE_SYSTEM_SLIDER,
                 ROLE_SYSTEM_COMBOBOX, ROLE_SYSTEM_LIST, ROLE_SYSTEM_PAGETABLIST}) {
    if (role == r) return true;
  }
  return false;
}

TEST_F(KeyboardOnlyTest, EveryPageNamesItsControlsInBothLanguages) {
  LinkBy(true);
  ASSERT_TRUE(w.PumpUntilIdle());
  for (const int language : {language::kEnglish, language::kChinese}) {
    SCOPED_TRACE(language);
    UseLanguage(w.dialog(), language);
    for (int tab = 1; tab <= 5; ++tab) {
      SCOPED_TRACE(tab);
      w.Strip(control::kMouseStrip)->SetSelectItem(tab);
      w.Pump(100);
      IAccessible* client = nullptr;
      ASSERT_EQ(AccessibleObjectFromWindow(w.hwnd(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&client)),
                S_OK);
      const std::vector<Element> tree = Read(client);
      client->Release();
      int interactive = 0;
      bool strip = false;
      for (const Element& e : tree) {
        if (!Interactive(e.role)) continue;
        ++interactive;
        strip = strip || e.role == ROLE_SYSTEM_PAGETABLIST;
        EXPECT_FALSE(e.name.empty()) << "child " << e.id << " role " << e.role;
        if (!(e.state & STATE_SYSTEM_UNAVAILABLE) && e.role != ROLE_SYSTEM_PAGETABLIST) {
          EXPECT_TRUE(e.state & STATE_SYSTEM_FOCUSABLE) << "child " << e.id << " role " << e.role;
        }
      }
      EXPECT_GT(interactive, 2);
      EXPECT_TRUE(strip);
    }
  }
  UseLanguage(w.dialog(), language::kEnglish);
}

}  // namespace
