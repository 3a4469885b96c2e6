/*
 * Builds a popup menu from MenuItem controls, sizes the window to fit them and passes their
 * notifications to the owner window. The Create overloads open a provisional square window; adding
 * items then calls SetMenuPoint, which places every item and sets the real height. Changes by key
 * wait in changes_ until ApplyChanges finds their item. Notifications arrive in
 * SendMessageToParent, and OnMessage posts them on and closes the menu after a click. The object
 * deletes itself in PostNcDestroy, so it must come from new and not be used after that.
 */
#include "lumo/controls/menu_wnd.h"

#include <cwchar>
#include <string>

#include "lumo/controls/menu_item.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/render/render.h"

MenuWnd::MenuWnd(MObject* parent) {
  SetParent(parent);
  colour_key_ = 0xFFFFFF;
}

bool MenuWnd::CreateWindowAt(HWND owner, CPoint pt, unsigned menu_id, int width) {
  // Stored before the window is created, so code that runs during creation already sees them.
  menu_id_ = menu_id;
  width_ = width;
  owner_ = owner;
  return MWindow::Create(owner, L"Menu Window", 0x80B, 0, CRect(pt.x, pt.y, pt.x + width, pt.y + width)) != nullptr;
}

int MenuWnd::Create(HWND owner, CPoint pt, unsigned menu_id, const std::wstring& back_image, int corner, int width,
                    enumBackMode mode) {
  if (!CreateWindowAt(owner, pt, menu_id, width)) return 0;
  if (!back_image.empty()) LoadBKImage(back_image);
  SetBackMode(mode, corner);
  return 1;
}

int MenuWnd::Create(HWND owner, CPoint pt, unsigned menu_id, unsigned back_res_id, int corner, int width,
                    enumBackMode mode) {
  if (!CreateWindowAt(owner, pt, menu_id, width)) return 0;
  LoadBKImage(back_res_id, L"PNG");
  SetBackMode(mode, corner);
  return 1;
}

int MenuWnd::Create(HWND owner, CPoint pt, unsigned menu_id) {
  return CreateWindowAt(owner, pt, menu_id, width_) ? 1 : 0;
}

// Affects only items added later, as AddItem hands the font over once and AddMenu measures with
// it.
void MenuWnd::SetFont(const std::wstring& name, int size, int style) {
  font_name_ = name;
  font_size_ = size;
  font_style_ = style;
}

MenuItem* MenuWnd::AddItem(const std::wstring& text, unsigned id) {
  // The rectangle is empty until SetMenuPoint places the item.
  auto* item = dynamic_cast<MenuItem*>(CreateControl(L"MenuItem", id, CRect(), text.c_str(), 1, 1));
  if (item) item->SetFont(font_name_.c_str(), font_size_, font_style_);
  return item;
}

int MenuWnd::AddMenu(const std::wstring& text, unsigned id, const std::wstring& icon_file, int, int) {
  if (Gdiplus::FontFamily* family = manager_.FindTempFont(font_name_.c_str())) {
    const Gdiplus::Font font(family, static_cast<Gdiplus::REAL>(font_size_), font_style_, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const SIZE size = MRender::GetTextBounds(font, format, text);
    // The menu only grows: at width 300 and indent 5 there is room for 291, so a text of 320 makes
    // it 329. Without the font family nothing is measured and the width stays.
    if (width_ - indent_ - 4 < size.cx) width_ = size.cx + indent_ + 4;
  }
  MenuItem* item = AddItem(text, id);
  if (item && !icon_file.empty()) item->SetImage(icon_file.c_str(), 4);
  SetMenuPoint();
  return -1;
}

int MenuWnd::AddSeparator(unsigned id, const std::wstring& image) {
  MenuItem* item = AddItem(L"", id);
  if (item) {
    item->SetSeparator(1);
    if (!image.empty()) item->SetImage(image.c_str(), 1);
  }
  SetMenuPoint();
  return -1;
}

void MenuWnd::SetItemTitle(const std::wstring& key, const std::wstring& title) {
  // Queued first, then applied with whatever still waits, so changes to one item take effect in
  // the order they were asked for.
  changes_.push_back(Change{key, Change::kTitle, title, 0});
  ApplyChanges();
}

void MenuWnd::SetItemVisible(const std::wstring& key, int visible) {
  changes_.push_back(Change{key, Change::kVisible, L"", visible});
  ApplyChanges();
}

void MenuWnd::SetItemEnable(const std::wstring& key, int enable) {
  changes_.push_back(Change{key, Change::kEnable, L"", enable});
  ApplyChanges();
}

void MenuWnd::SetItemCheck(const std::wstring& key, int check) {
  changes_.push_back(Change{key, Change::kCheck, L"", check});
  ApplyChanges();
}

MenuItem* MenuWnd::GetItem(unsigned id) { return dynamic_cast<MenuItem*>(manager_.GetControl(id)); }

// Runs after each SetItem call and from InitUI. A change whose item does not exist yet stays
// queued.
void MenuWnd::ApplyChanges() {
  bool layout = false;
  for (auto it = changes_.begin(); it != changes_.end();) {
    wchar_t* end = nullptr;
    const unsigned long id = std::wcstoul(it->key.c_str(), &end, 10);
    // "12" names item 12, while "12a" stops at the letter and is dropped. The empty key is tested
    // apart because it would otherwise parse as id 0.
    if (it->key.empty() || *end != L'\0') {
      it = changes_.erase(it);  // a key that names no id can never apply
      continue;
    }
    MenuItem* item = GetItem(static_cast<unsigned>(id));
    if (!item) {
      ++it;
      continue;
    }
    switch (it->kind) {
      case Change::kTitle: item->SetTitle(it->title.c_str()); break;
      case Change::kVisible: item->SetVisible(it->value); layout = true; break;
      case Change::kEnable: item->SetEnabled(it->value); break;
      // SetCheck ignores an item that is not checkable, so the order of these two calls matters.
      case Change::kCheck: item->SetCheckable(1); item->SetCheck(it->value); break;
    }
    it = changes_.erase(it);
  }
  // One layout after the loop serves all visibility changes.
  if (layout) SetMenuPoint();
}

// With margins of 6 and rows of 35, an item, a separator and an item take 6 to 41, a line at 42 to
// 43, and 45 to 80, which makes the window 86 high. A margin of 0 counts as 2.
void MenuWnd::SetMenuPoint() {
  int y = top_margin_ ? top_margin_ : 2;
  for (MControl* control : manager_.GetControls()) {
    auto* item = dynamic_cast<MenuItem*>(control);
    if (!item) continue;
    // Stays empty for a hidden item, which so takes no room and moves the later ones up.
    CRect rect;
    if (item->IsVisible()) {
      item->SetHoverInset(hover_inset_);
      if (item->IsSeparator()) {
        rect = CRect(indent_ + 1, y + 1, width_ - 1, y + 2);
        y += 4;
      } else {
        rect = CRect(2, y, width_ - 2, y + item_height_);
        y += item_height_;
        item->SetTextIndent(indent_);
        item->SetHoverColor(hover_colour_);
      }
    }
    if (rect != item->GetRect()) item->SetRect(rect);
  }
  const int height = y + (bottom_margin_ ? bottom_margin_ : 2);
  // Without a window only the items are placed; InitUI lays out again and can then set the size.
  if (IsValid()) {
    SetWindowPos(nullptr, 0, 0, width_, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    manager_.Invalidate();
  }
}

void MenuWnd::InitUI(CRect) {
  ApplyChanges();
  // Needed even after ApplyChanges, which lays out only when a visibility changed.
  SetMenuPoint();
}

int MenuWnd::SendMessageToParent(unsigned id, unsigned code, unsigned wparam, long lparam) {
  OnMessage(id, code, wparam, lparam);
  return 1;
}

int MenuWnd::OnMessage(unsigned id, unsigned code, unsigned wparam, long) {
  // Posted rather than sent, so the owner handles it later, perhaps when the menu is already gone;
  // the message therefore carries plain numbers and no pointer to the item.
  if (owner_) ::PostMessageW(owner_, menu_id_, wparam, id);
  if (code == NotifyClicked) CloseWindow();
  return 1;
}

int MenuWnd::PostNcDestroy() {
  // No member may be touched from here on.
  delete this;
  return 0;
}
