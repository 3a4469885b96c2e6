/*
 * Creates one container per page and two tab strips whose items point to those containers, driven
 * by the two item tables. At most one strip is shown at a time, and with none shown the home page
 * stands alone. The home and macro containers belong to both strips, and hiding a strip hides its
 * pages, so the order of hiding and showing matters throughout.
 */
#include "periconf/ui/window/tab_strips_win32.h"

#include <windows.h>

#include <iterator>

#include "lumo/controls/make_control.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/controls/tab_layout.h"
#include "lumo/core/mdialog.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"
#include "periconf/ui/window_ids.h"

namespace {

// Has to list each page the item tables name, because Container finds only the containers built
// from this list.
constexpr int kPages[] = {50, 51, 52, 53, 54, 501, 502, 503, 504};
constexpr unsigned kStripTextColour = 0xFFADADAD;
constexpr int kTabSize = 60;
constexpr int kIconFrames = 4;

// The position in the table is the tab index, while text and page numbers are independent: the tab
// with text 52 opens page 53 and the one with text 53 opens page 52.
const StripItem kKeyboardItems[] = {
    {0, 50, L"icon\\tab_home.png", 50, nullptr, false},
    {1, 51, L"icon\\tab_customkey.png", 51, skin::kKeyboardPageIcon, false},
    {2, 52, L"icon\\tab_macro.png", 53, skin::kMacroPageIcon, false},
    {3, 53, L"icon\\tab_light.png", 52, skin::kLightingPageIcon, false},
    {5, 56, L"icon\\tab_config.png", 54, skin::kSettingsPageIcon, false},
};

// Apart from the shared home item 0, the ids differ from the keyboard's, so an item id also tells
// which strip shows. Items 2 and 7 both open page 53.
const StripItem kMouseItems[] = {
    {0, 50, L"icon\\tab_home.png", 50, nullptr, false},
    {6, 51, L"icon\\tab_mousekey.png", 501, skin::kButtonsPageIcon, true},
    {7, 52, L"icon\\tab_macro.png", 53, skin::kMacroPageIcon, false},
    {8, 800, L"icon\\tab_mousedpi.png", 502, skin::kDpiPageIcon, true},
    {9, 53, L"icon\\tab_light.png", 503, skin::kLightingPageIcon, true},
    {10, 56, L"icon\\tab_config.png", 504, skin::kSettingsPageIcon, true},
};

// Takes the table's length from its type. With five items, indexes 0 to 4 give an item, while -1
// and 5 give null.
template <std::size_t N>
const StripItem* At(const StripItem (&items)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? &items[index] : nullptr;
}

}  // namespace

void TabStrips::Build() {
  // The containers come first, since each InsertItem below is handed the container of its page.
  for (int page : kPages) {
    MTabLayout* container = Make<MTabLayout>(window_, page);
    container->SetVisible(page == control::kHomePage ? 1 : 0);
    containers_.push_back(container);
  }
  for (int id : {control::kKeyboardStrip, control::kMouseStrip}) {
    auto* strip = Make<MTabCtrl>(window_, id);
    strip->SetTextColor(Gdiplus::Color(kStripTextColour));
    strip->SetTabCtrlWidth(kTabSize);
    strip->SetTabCtrlHeight(kTabSize);
    strip->SetLeftRightPading(0, 60);
    strip->SetTopBottomPading(0, 300);
    strip->SetTabType(TabVertical);
    strip->SetItemWidth(kTabSize, kTabSize, 1);
    strip->SetItemHeight(kTabSize, kTabSize, 1);
    const int count = id == control::kKeyboardStrip ? std::size(kKeyboardItems) : std::size(kMouseItems);
    for (int i = 0; i < count; ++i) {
      const StripItem& item = *Item(id, i);
      strip->InsertItem(item.item_id, texts_.Text(item.text).c_str(), item.icon, Container(item.page), kIconFrames, 0);
      // Binds the text as well as inserting it, so that a language change reaches the tab.
      texts_.TabItem(strip, i, item.text);
    }
    strip->SetSelectItem(0);
    strip->SetVisible(0);
    (id == control::kKeyboardStrip ? keyboard_strip_ : mouse_strip_) = strip;
  }
  ShowHome();
}

// For a client of 1200 by 700 the containers span 60 to 1199 across and 60 to 699 down, and the
// strips 1 to 61 across and 60 to 690 down. Build must have run, as the strips are used without a
// null test.
void TabStrips::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  for (MTabLayout* container : containers_) container->SetRect(CRect(60, 60, w - 1, h - 1));
  for (MTabCtrl* strip : {keyboard_strip_, mouse_strip_}) strip->SetRect(CRect(1, 60, 61, h - 10));
  // A hidden strip hides its pages when laid out, the shared home page too.
  if (CurrentItemId() == 0) Container(control::kHomePage)->SetVisible(1);
}

MTabLayout* TabStrips::Container(int page) const {
  for (MTabLayout* container : containers_) {
    if (static_cast<int>(container->GetControlID()) == page) return container;
  }
  return nullptr;
}

const StripItem* TabStrips::Item(int strip, int index) const {
  return strip == control::kKeyboardStrip ? At(kKeyboardItems, index) : At(kMouseItems, index);
}

MTabCtrl* TabStrips::Strip(int strip) const {
  return strip == control::kKeyboardStrip ? keyboard_strip_ : strip == control::kMouseStrip ? mouse_strip_ : nullptr;
}

void TabStrips::Show(int strip, int index) {
  const int other = strip == control::kKeyboardStrip ? control::kMouseStrip : control::kKeyboardStrip;
  // The other strip is hidden before this one is shown; the reverse order would hide a page both
  // strips share, such as page 53, just after it appeared.
  if (MTabCtrl* s = Strip(other)) s->SetVisible(0);
  MTabCtrl* shown = Strip(strip);
  if (!shown) return;
  shown->SetVisible(1);
  shown->SetSelectItem(index);
}

void TabStrips::ShowHome() {
  for (int id : {control::kKeyboardStrip, control::kMouseStrip}) {
    if (MTabCtrl* s = Strip(id)) {
      // Selecting the first item makes the strip start from home when it is next shown.
      s->SetSelectItem(0);
      s->SetVisible(0);
    }
  }
  // Hiding a strip hides its pages, the shared home page among them.
  Container(control::kHomePage)->SetVisible(1);
}

// Gives 0 both when no strip is visible and when the visible strip stands on its home item.
int TabStrips::CurrentItemId() const {
  for (int id : {control::kKeyboardStrip, control::kMouseStrip}) {
    MTabCtrl* s = Strip(id);
    if (!s || !s->IsVisible()) continue;
    if (const StripItem* item = Item(id, s->GetSelectItem())) return item->item_id;
  }
  return 0;
}

bool TabStrips::SwitchByKey(unsigned vk, bool shift) {
  for (int id : {control::kKeyboardStrip, control::kMouseStrip}) {
    MTabCtrl* s = Strip(id);
    if (!s || !s->IsVisible()) continue;
    const int count = s->GetItemCount();
    // The virtual key codes of the digits equal their characters, so '3' gives index 2; keys other
    // than 1 to 9 give -1 and are refused below unless the key is Tab.
    int index = vk >= '1' && vk <= '9' ? static_cast<int>(vk - '1') : -1;
    if (vk == VK_TAB) {
      index = s->GetSelectItem();
      do {
        // Adding count - 1 steps back without going negative: with five tabs, going back from 0
        // gives 4, and going forward from 4 gives 0. Hidden tabs are skipped, and reaching the
        // selected tab again ends the search.
        index = (index + (shift ? count - 1 : 1)) % count;
      } while (!s->GetItemVisible(index) && index != s->GetSelectItem());
    }
    if (index < 0 || index >= count || !s->GetItemVisible(index)) return false;
    Show(id, index);
    return true;
  }
  return false;
}
