// The two vertical tab strips (keyboard family and mouse family), their
// items and page containers, and what each item's page shows in the title
// band.
#pragma once
#include <vector>

#include "lumo/core/geometry.h"

class MDialog;
class MTabCtrl;
class MTabLayout;
class TextBinder;

// One tab item: its id, tooltip text, icon and page, and the page's header.
struct StripItem {
  int item_id;
  int text;
  const wchar_t* icon;
  int page;
  const wchar_t* page_icon;  // null: the home page
  bool mouse_picture;        // the mouse picture shows beside the page
};

class TabStrips {
 public:
  TabStrips(MDialog& window, TextBinder& texts) : window_(window), texts_(texts) {}

  // Creates the page containers (the home page visible) and both strips.
  void Build();
  void Size(CRect client);

  // The item at `index` of `strip`; null when there is none.
  const StripItem* Item(int strip, int index) const;
  MTabCtrl* Strip(int strip) const;
  // The container of page `page`; null when there is none.
  MTabLayout* Container(int page) const;
  // Shows `strip` on its item `index`, hiding the other strip.
  void Show(int strip, int index);
  // Hides both strips; only the home page shows.
  void ShowHome();
  // The item id of the page that shows (0: home).
  int CurrentItemId() const;
  // Ctrl+Tab (the next item, Ctrl+Shift+Tab the previous one) or Ctrl+1…9
  // on the strip that shows; true when it switched.
  bool SwitchByKey(unsigned vk, bool shift);

 private:
  MDialog& window_;
  TextBinder& texts_;
  std::vector<MTabLayout*> containers_;
  MTabCtrl* keyboard_strip_ = nullptr;
  MTabCtrl* mouse_strip_ = nullptr;
};
