// The real main window under Wine, driven by real clicks, against the
// simulated mouse: what the window shows as the link changes, the tab
// strips and their pages, and a language change while it is open.
//
// Sections: link state · tabs · language
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lumo/controls/tab_ctrl.h"
#include "lumo/device_controls/battery_ctrl.h"
#include "lumo/device_controls/device_ctrl.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

using mousesim::ControlSettings;
using mousesim::MouseState;
using mousesim::Plugged;

// ---- link state -------------------------------------------------------------

TEST_F(MainWindowTest, ALinkedMouseOpensTheButtonPageAndTheHomeTabShowsIt) {
  // Neither cable nor receiver: the shared window may still be linked from an earlier test, and
  // this forces the unlinked view first.
  Replug(Plugged(false, false));
  ASSERT_TRUE(w.PumpUntil([&] { return NotLinked(); }));
  EXPECT_TRUE(w.Shown(control::kHomePage));
  LinkByReceiver();
  EXPECT_TRUE(w.Shown(control::kMouseStrip));
  EXPECT_FALSE(w.Shown(control::kKeyboardStrip));
  // Item 0 is the home tab, so a fresh link opens the first tab after it.
  EXPECT_EQ(w.Strip(control::kMouseStrip)->GetSelectItem(), 1);
  EXPECT_TRUE(w.Shown(501)) << "the button page";
  EXPECT_EQ(w.Title(control::kPageTitle), Text(51));
  EXPECT_TRUE(w.Shown(control::kBattery));
  EXPECT_TRUE(w.Shown(control::kConnectionIcon));

  w.Click(w.TabCentre(control::kMouseStrip, 0));
  EXPECT_TRUE(w.Shown(control::kHomePage));
  EXPECT_FALSE(w.Shown(control::kMouseStrip)) << "the home tab hides the strip";
  EXPECT_TRUE(w.Shown(control::kEmblem));
  EXPECT_EQ(w.Image(control::kPageIcon), L"") << "the wordmark would run into the title";
  auto* devices = dynamic_cast<CDeviceCtrl*>(w.Control(control::kDeviceList));
  ASSERT_NE(devices, nullptr);
  EXPECT_TRUE(w.Shown(control::kDeviceList));
  EXPECT_EQ(devices->GetCurDeviceType(), 601);
  auto* battery = dynamic_cast<BatteryCtrl*>(w.Control(control::kBattery));
  ASSERT_NE(battery, nullptr);
  // The level arrives through the worker, later than the control itself, so it is waited for
  // rather than read once.
  EXPECT_TRUE(w.PumpUntil([&] { return battery->GetLevel() == 80; })) << "task 5 reads the level";

  // The device's row brings the strip back on the button page.
  w.Pump(200);
  const CRect list = devices->GetRect();
  // Measured from the top of the list, not its middle: 19 units down falls on the first row, which
  // belongs to the linked mouse.
  w.Click(POINT{(list.left + list.right) / 2, list.top + 19});
  EXPECT_TRUE(w.Shown(control::kMouseStrip));
  EXPECT_EQ(w.Strip(control::kMouseStrip)->GetSelectItem(), 1);
  EXPECT_TRUE(w.Shown(501));
}

TEST_F(MainWindowTest, TheHomePageFollowsTheMouseAndItsConnections) {
  // Starts linked, so that the first step below is a real change. The steps then run in order on
  // the same window, each from the state the one before left.
  LinkByReceiver();
  struct Step {
    const char* name;
    // What the simulator reports from this step on. In the first step the receiver stays plugged
    // and only the mouse is off, which must still count as not linked.
    ControlSettings control;
    bool linked;
    const wchar_t* icon;  // when linked
  } steps[] = {
      {"mouse switched off", Plugged(false, true, MouseState::Off), false, nullptr},
      {"receiver unplugged", Plugged(false, false), false, nullptr},
      {"cable plugged", Plugged(true, false), true, skin::kCableIcon},
      {"cable pulled, receiver plugged", Plugged(false, true), true, skin::kReceiverIcon},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Replug(step.control);
    EXPECT_TRUE(w.PumpUntil([&] {
      // The last step goes from one link straight to another, so the connection text is right from
      // the start; only the icon shows that the new route has been found.
      return step.linked ? Linked() && w.Image(control::kConnectionIcon) == step.icon : NotLinked();
    }));
    EXPECT_EQ(w.Shown(control::kMouseStrip), step.linked);
    EXPECT_EQ(w.Shown(control::kConnectionIcon), step.linked);
    EXPECT_EQ(w.Shown(control::kBattery), step.linked);
    // Without a link the home page stays up but its device list goes.
    if (!step.linked) {
      EXPECT_TRUE(w.Shown(control::kHomePage));
      EXPECT_FALSE(w.Shown(control::kDeviceList));
    }
  }
}

// ---- tabs -----------------------------------------------------------------------

TEST_F(MainWindowTest, EachTabShowsItsPageAloneWithItsIconAndTitle) {
  LinkByReceiver();
  struct {
    int index;
    // A control id, while the title beside it is a language text number. The two are unrelated: 53
    // is the macro page's id and also the lighting page's title text.
    int page;
    int title;
    const wchar_t* icon;
    // Whether the mouse picture shows with the page; only the macro page goes without it.
    bool picture;
  } tabs[] = {
      {1, 501, 51, skin::kButtonsPageIcon, true},   {2, 53, 52, skin::kMacroPageIcon, false},
      {3, 502, 800, skin::kDpiPageIcon, true},      {4, 503, 53, skin::kLightingPageIcon, true},
      {5, 504, 56, skin::kSettingsPageIcon, true},
  };
  // Also holds ids that no tab in the table opens (50, 51, 52 and 54), which must stay hidden
  // throughout.
  const int pages[] = {50, 51, 52, 53, 54, 501, 502, 503, 504};
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.page);
    w.Click(w.TabCentre(control::kMouseStrip, tab.index));
    // Checks the whole list for each tab, so a page left showing from the previous tab fails as
    // well as a missing one.
    for (int page : pages) EXPECT_EQ(w.Shown(page), page == tab.page) << page;
    EXPECT_EQ(w.Title(control::kPageTitle), Text(tab.title));
    EXPECT_EQ(w.Image(control::kPageIcon), tab.icon);
    EXPECT_FALSE(w.Shown(control::kEmblem));
    EXPECT_EQ(w.Shown(control::kMousePicture), tab.picture);
  }
}

// ---- language ----------------------------------------------------------------------

TEST_F(MainWindowTest, ALanguageChangeRenewsTheOpenWindowsTexts) {
  LinkByReceiver();
  // Opens the DPI page, whose title is text 800, so that the page title is covered by the reload
  // too.
  w.Click(w.TabCentre(control::kMouseStrip, 3));
  CurrentLanguageId = language::kChinese;
  // Loads the texts for the language set at this moment; the window keeps them when the variable
  // changes back below.
  w.dialog().ReloadTexts();
  // The expected strings are fetched while Chinese is still current, because Text() looks them up
  // at each call.
  const std::wstring chinese_linked = Text(60);
  const std::wstring chinese_dpi = Text(800);
  // Restored before the first ASSERT, which could leave the test early and hand Chinese to the
  // tests that follow.
  CurrentLanguageId = language::kEnglish;
  // Were the two texts equal, the comparisons below would pass even if nothing had been reloaded.
  ASSERT_NE(chinese_linked, Text(60)) << "the two files differ";

  EXPECT_EQ(w.Title(control::kConnectionLine), chinese_linked);
  EXPECT_EQ(w.Title(control::kPageTitle), chinese_dpi);
  EXPECT_EQ(w.Strip(control::kMouseStrip)->GetItemInfo(3)->text, chinese_dpi);
  // The lambda switches to Chinese for a single lookup and back, so the expected tooltip is
  // Chinese while English stays current for the rest of the test.
  EXPECT_EQ(w.Control(control::kMinimiseButton)->GetTooltip(), [] {
    CurrentLanguageId = language::kChinese;
    std::wstring text = GetLangText(3);
    CurrentLanguageId = language::kEnglish;
    return text;
  }());

  // Checks the way back, and also leaves the shared window in English, which Linked() in later
  // tests relies on.
  w.dialog().ReloadTexts();
  EXPECT_EQ(w.Title(control::kConnectionLine), Text(60));
  EXPECT_EQ(w.Title(control::kPageTitle), Text(800));
}

}  // namespace
