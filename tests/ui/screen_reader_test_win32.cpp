// The main window as a screen reader reads it, with the demo catalogue so
// that both families' pages show: every page's interactive controls named
// from the language files in English and in Chinese, with the role and
// state of the control; Esc closing a drop-down on a page; the clickable
// pictures and lists reached, read and used from the keyboard.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lumo/controls/combo_box.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/core/paint_manager.h"
#include "lumo/device_controls/device_ctrl.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/ui/pages/light_page_win32.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/accessible_reader_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/ui/main_window_fixture_win32.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

constexpr int kTypeBox = 519;
constexpr int kKeyboardPictureName = 978;

// Before the first test builds the shared window.
const bool kCatalogueChosen = (MainWindow::UseCatalogue(SimulatedKeyboardCatalogue()), true);

// Three lower-case Latin letters in a row: an English word.
bool HasEnglishWord(const std::wstring& text) {
  int run = 0;
  for (wchar_t c : text) {
    run = (c >= L'a' && c <= L'z') ? run + 1 : 0;
    if (run == 3) return true;
  }
  return false;
}

class ScreenReaderTest : public MainWindowTest {
 protected:
  void UseLanguage(int language) {
    WriteLanguageSetting(language);
    CurrentLanguageId = language;
    w.dialog().ReloadTexts();
    w.Pump(100);
  }

  // The page that shows in both languages: no fault a reader finds, and no
  // name that stays English in Chinese.
  void ReadInBothLanguages() {
    std::map<long, std::wstring> english;
    for (const int language : {language::kEnglish, language::kChinese}) {
      SCOPED_TRACE(language);
      UseLanguage(language);
      for (const std::string& fault : ReaderFaults(w.hwnd(), w.dialog().GetPaintManager())) ADD_FAILURE() << fault;
      int interactive = 0;
      for (const AccessibleChild& child : ReadAccessibleChildren(w.hwnd())) {
        if (!IsInteractiveRole(child.role)) continue;
        ++interactive;
        keyboard_pictures_ += child.role == ROLE_SYSTEM_LIST && child.name == Text(kKeyboardPictureName);
        if (language == language::kEnglish) {
          english[child.id] = child.name;
        } else if (child.name == english[child.id] && HasEnglishWord(child.name)) {
          ADD_FAILURE() << "child " << child.id << " keeps its English name";
        }
      }
      EXPECT_GT(interactive, 1);
    }
    UseLanguage(language::kEnglish);
  }

  // Every page of the strip, the home page (its first item, which hides the strip) last.
  void ReadEveryPage(int strip) {
    const int pages = w.Strip(strip)->GetItemCount();
    ASSERT_GT(pages, 2);
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page % pages));
      w.Strip(strip)->SetSelectItem(page % pages);
      w.Pump(100);
      ASSERT_TRUE(w.Shown(page < pages ? strip : control::kHomePage));
      ReadInBothLanguages();
    }
  }

  // Keyboard pictures read, once a language.
  int keyboard_pictures_ = 0;
};

TEST_F(ScreenReaderTest, EveryMousePageNamesItsControlsInBothLanguages) {
  ASSERT_TRUE(kCatalogueChosen);
  LinkBy(true);
  ASSERT_TRUE(w.PumpUntilIdle());
  ReadEveryPage(control::kMouseStrip);
}

// Each lighting mode shows its own groups of controls.
TEST_F(ScreenReaderTest, TheLightingPageNamesTheControlsOfEveryMode) {
  LinkBy(true);
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Strip(control::kMouseStrip)->SetSelectItem(4);
  w.Pump(100);
  auto* modes = dynamic_cast<DListBox*>(w.Control(light_control::kModeList));
  ASSERT_NE(modes, nullptr);
  for (int row = 0; row < modes->GetItemCount(); ++row) {
    SCOPED_TRACE("mode row " + std::to_string(row));
    const CRect r = modes->GetItemRect(row);
    w.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(w.PumpUntilIdle());
    ASSERT_EQ(modes->GetCurSel(), row);
    ReadInBothLanguages();
  }
}

TEST_F(ScreenReaderTest, EveryKeyboardPageNamesItsControlsInBothLanguages) {
  LinkKeyboard();
  ReadEveryPage(control::kKeyboardStrip);
  EXPECT_EQ(keyboard_pictures_, 2 * 2) << "the keys page's picture and the lighting page's, in both languages";
}

TEST_F(ScreenReaderTest, EscapeClosesAnOpenDropDownAndNotTheWindow) {
  LinkBy(true);
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Strip(control::kMouseStrip)->SetSelectItem(1);
  w.Pump(100);
  auto* types = dynamic_cast<MComboBox*>(w.Control(kTypeBox));
  ASSERT_NE(types, nullptr);
  const int chosen = types->GetCurSel();
  w.ClickControl(kTypeBox);
  ASSERT_TRUE(w.PumpUntil([&] { return types->IsOpen() != 0; }));
  realinput::Key(VK_DOWN);
  realinput::Key(VK_ESCAPE);
  ASSERT_TRUE(w.PumpUntil([&] { return types->IsOpen() == 0; }));
  EXPECT_EQ(types->GetCurSel(), chosen) << "Esc chooses nothing";
  EXPECT_TRUE(IsWindowVisible(w.hwnd()));
  EXPECT_TRUE(w.Shown(kTypeBox));
}

// Both devices plugged: Up/Down move the home page's selection over the two
// rows (what a reader reads as the list's value), Enter opens the selected
// device as a press on its row does.
TEST_F(ScreenReaderTest, TheDeviceListIsChosenFromTheKeyboard) {
  mousesim::ControlSettings both = mousesim::Plugged(true, false);
  both.keyboard = true;
  Replug(both);
  ASSERT_TRUE(w.PumpUntil([&] { return Linked(); }));
  ASSERT_TRUE(w.PumpUntilIdle());
  auto* devices = dynamic_cast<CDeviceCtrl*>(w.Control(control::kDeviceList));
  ASSERT_NE(devices, nullptr);
  for (const auto& [arrow, strip] : {std::pair{VK_DOWN, control::kMouseStrip}, std::pair{VK_UP, control::kKeyboardStrip}}) {
    const int shown = w.Shown(control::kKeyboardStrip) ? control::kKeyboardStrip : control::kMouseStrip;
    w.Strip(shown)->SetSelectItem(0);
    w.Pump(100);
    ASSERT_TRUE(w.Shown(control::kDeviceList));
    ASSERT_TRUE(TabTo(devices));
    // Up past the first row and down past the last stay on the end rows.
    for (int i = 0; i < 3; ++i) realinput::Key(static_cast<WORD>(arrow));
    w.Pump(100);
    const std::wstring expected = strip == control::kMouseStrip ? L"Tolvarin R480" : L"Tolvarin K87 Keyboard";
    EXPECT_EQ(devices->AccessibleValue(), expected);
    bool read = false;
    for (const AccessibleChild& child : ReadAccessibleChildren(w.hwnd())) {
      read = read || (child.role == ROLE_SYSTEM_LIST && child.name == Text(975) && child.value == expected);
    }
    EXPECT_TRUE(read) << "a reader finds the list with its selection";
    realinput::Key(VK_RETURN);
    ASSERT_TRUE(w.PumpUntil([&] { return w.Shown(strip); }));
    ASSERT_TRUE(w.PumpUntilIdle());
  }
}

}  // namespace
