/*
 * Makes the list of lighting modes and keeps its rows in step with a page view. Filling rebuilds
 * the rows, while showing just renames them and moves the selection, so a new language needs no
 * refill.
 */
#include "periconf/ui/pages/light_mode_list_win32.h"

#include "lumo/controls/make_control.h"
#include "lumo/device_controls/dlist_box.h"
#include "periconf/settings/light_page.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {
constexpr int kListName = 973;
}  // namespace

DListBox* MakeLightModeList(MPanel& page, TextBinder& texts, int id) {
  auto* list = Make<DListBox>(page, id);
  texts.Tooltip(list, kListName);
  list->SetImage(skin::kListIcon, 2);
  list->SetTextColor(Gdiplus::Color(kWhiteText));
  return list;
}

void FillLightModeList(DListBox& list, const LightPageView& view, TextBinder& texts) {
  list.DeleteAllItems();
  for (const LightModeItem& item : view.modes) list.AddString(texts.Text(item.name_id).c_str(), item.mode, 0);
}

void ShowLightModeList(DListBox& list, const LightPageView& view, TextBinder& texts) {
  // Bounded by both counts, because the view and the list may differ in length until the list is
  // filled.
  for (int i = 0; i < static_cast<int>(view.modes.size()) && i < list.GetItemCount(); ++i) {
    list.ModifyItemString(i, texts.Text(view.modes[i].name_id).c_str());
  }
  list.SetCurSel(view.selected);
}
