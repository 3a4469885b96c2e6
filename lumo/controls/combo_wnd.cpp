/*
 * Relays the list's click to the parent with the row still in wparam, and reports the window's
 * destruction separately.
 */
#include "lumo/controls/combo_wnd.h"

#include "lumo/controls/combo_list.h"
#include "lumo/core/notify_codes.h"

CComboBoxWnd::CComboBoxWnd() { manager_.SetBackColor(0x050505, 0x515151); }

void CComboBoxWnd::InitUI(CRect client) {
  manager_.SetLayeredWindow(1);
  CRect inner = client;
  inner.DeflateRect(3, 6);
  list_ = dynamic_cast<CComboBoxList*>(CreateControl(L"CComboBoxList", CComboBoxList::kListId, inner, L"", 1, 1));
}

int CComboBoxWnd::OnMessage(unsigned id, unsigned code, unsigned wparam, long) {
  if (id != CComboBoxList::kListId || code != NotifyClicked) return 0;
  // Sent before closing, so the choice reaches the parent ahead of the kClosedCode that OnDestroy
  // sends.
  SendMessageToParent(NotifyClicked, wparam, CComboBoxList::kChosen);
  CloseWindow();
  return 1;
}

int CComboBoxWnd::OnKeyDown(unsigned vk, unsigned, unsigned) {
  if (vk == VK_ESCAPE) CloseWindow();
  return 0;
}

int CComboBoxWnd::OnDestroy() {
  SendMessageToParent(kClosedCode, 0, 0);
  return 0;
}
