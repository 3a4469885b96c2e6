#include "periconf/ui/pages/profile_list_view_win32.h"

#include "lumo/controls/panel.h"
#include "lumo/device_controls/dlist_box.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/skin_images.h"

void MakeProfileList(MPanel& page, unsigned panel_id, unsigned list_id) {
  MakeShadedPanel(page, panel_id);
  auto* list = dynamic_cast<DListBox*>(page.CreateControl(L"DListBox", list_id, CRect(), L"", 1, 1));
  if (!list) return;
  list->EnableShowEdit(0);
  list->SetEditImage(skin::kEditBox, 4);
  list->SetImage(skin::kListIcon, 2);
  list->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
}

void ShowProfileList(DListBox* list, const ProfileList& profiles) {
  if (!list) return;
  list->DeleteAllItems();
  for (const ProfileEntry& entry : profiles.entries) list->AddString(entry.text.c_str(), entry.profile, 0);
  list->SetCurSel(profiles.selected);
}
