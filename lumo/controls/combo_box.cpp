/*
 * Shows the current entry in a closed field and opens a pop-up window with the list below it.
 * Entries live in items_, while selection_ and title_ hold the chosen one separately. A click on
 * the field, an arrow key, a row chosen in the pop-up and its closing all pass through OnMessage,
 * which opens the window, sets the selection, sends the notification or resets open_. That flag
 * drives painting and IsOpen; the window itself is held in drop_down_.
 */
#include "lumo/controls/combo_box.h"

#include <oleacc.h>

#include <algorithm>

#include "lumo/controls/combo_list.h"
#include "lumo/controls/combo_wnd.h"
#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(MComboBox, MakePlainControl);

MComboBox::MComboBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  tab_stop_ = 1;
  state_ = enabled ? kNormal : kDisabled;
  // The base constructor cannot reach this class's override, so the call is made here to compute
  // text_rect_.
  SetControlRect(rect);
}

MComboBox::~MComboBox() { CloseDropDown(); }

// ---- entries -----------------------------------------------------------------------------------

bool MComboBox::Valid(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }

int MComboBox::AddItem(const wchar_t* text, long data, const wchar_t* image, Gdiplus::Color colour) {
  return InsertItem(-1, text, data, image, colour);
}

int MComboBox::InsertItem(int index, const wchar_t* text, long data, const wchar_t* image, Gdiplus::Color colour) {
  const int count = static_cast<int>(items_.size());
  // On an empty list only -1 passes. With three entries, 0 to 2 insert before that entry and 3 is
  // refused; the result is the last index, so inserting at 0 returns 3, not 0.
  if (index < -1 || index > count - 1) return -1;
  ComboItem item{text ? text : L"", data, image ? image : L"", colour.GetValue()};
  if (index == -1 || items_.empty()) {
    items_.push_back(std::move(item));
  } else {
    items_.insert(items_.begin() + index, std::move(item));
  }
  return static_cast<int>(items_.size()) - 1;
}

int MComboBox::GetCount() const {
  return static_cast<int>(items_.size());
}

int MComboBox::SetItemText(int index, const wchar_t* text) {
  const std::wstring value = text ? text : L"";
  if (!Valid(index)) return 0;
  if (items_[index].text == value) return 1;
  items_[index].text = value;
  // title_ is a copy of the entry's text and would otherwise keep showing the old words.
  if (index == selection_) title_ = value;
  UpdateControl(1, 0);
  return 1;
}

int MComboBox::SetItemData(int index, long data) {
  if (!Valid(index)) return 0;
  items_[index].data = data;
  return 1;
}

long MComboBox::GetItemData(int index) const {
  return Valid(index) ? items_[index].data : 0;
}

std::wstring MComboBox::GetItemText(int index) const {
  return Valid(index) ? items_[index].text : L"";
}

int MComboBox::DeleteItem(int index) {
  if (!Valid(index)) return 0;
  items_.erase(items_.begin() + index);
  return 1;
}

int MComboBox::DelAllItems() {
  items_.clear();
  selection_ = -1;
  title_.clear();
  UpdateControl(1, 0);
  return 1;
}

int MComboBox::FindData(long data) const {
  // Entries may share the same data; the first one wins.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].data == data) return static_cast<int>(i);
  }
  return -1;
}

// ---- selection ------------------------------------------------------------------------------------

int MComboBox::SetCurSel(int index) {
  std::wstring title;
  // -1 is accepted and clears both the selection and the title.
  if (index < -1 || index >= static_cast<int>(items_.size())) return 0;
  if (index >= 0) title = items_[index].text;
  selection_ = index;
  SetTitle(title.c_str());
  return 1;
}

// selection_ can be -1, or past the end after DeleteItem; GetItemData checks it and gives 0, the
// same as for an entry whose data is 0.
long MComboBox::GetCurData() const { return GetItemData(selection_); }

int MComboBox::SelectData(long data) {
  const int index = FindData(data);
  if (index < 0) return 0;
  SetCurSel(index);
  return 1;
}

// ---- drop-down settings ---------------------------------------------------------------------------------

int MComboBox::SetBackImage(const wchar_t* file) {
  back_file_ = file ? file : L"";
  return 1;
}

int MComboBox::SetBackImage(unsigned res_id, const std::wstring& type) {
  back_id_ = res_id;
  back_type_ = type;
  return 1;
}

int MComboBox::SetShowModeMID(int left, int top, int right, int bottom) {
  show_mode_[0] = left;
  show_mode_[1] = top;
  show_mode_[2] = right;
  show_mode_[3] = bottom;
  UpdateControl(1, 0);
  return 1;
}

CComboBoxWnd* MComboBox::GetDropDown() const {
  // The object can outlive its window, so holding a pointer is not enough to count as open.
  return drop_down_ && drop_down_->IsValid() ? drop_down_.get() : nullptr;
}

void MComboBox::CloseDropDown() {
  if (!drop_down_) return;
  // The window reports its end to its parent; this combo box is going.
  drop_down_->SetParent(nullptr);
  drop_down_->DestroyWindow();
  drop_down_.reset();
}

void MComboBox::OpenDropDown() {
  if (!manager_ || !manager_->GetPaintWnd()) return;
  POINT anchor{rect_.left, rect_.bottom + 2};
  ::ClientToScreen(manager_->GetPaintWnd(), &anchor);
  const int count = GetCount();
  // Three entries give 3 * 30 + 12 = 102 pixels, eight stop at five rows with 162, and an empty
  // list still gets 12.
  const int height = std::min(count, kDropRows) * kRowHeight + 12;
  CloseDropDown();
  auto window = std::make_unique<CComboBoxWnd>();
  window->SetScrollResID(scroll_v_, scroll_h_);
  window->SetParent(this);
  const CRect where(anchor.x, anchor.y, anchor.x + rect_.Width(), anchor.y + height);
  // Until it is shown the window belongs to the local pointer, so a failed Create frees it on
  // return and leaves drop_down_ null.
  if (!window->Create(manager_->GetPaintWnd(), L"ComboWnd", 0x96000000, WS_EX_TOOLWINDOW, where)) return;
  // A file set earlier takes precedence over a resource id.
  if (!back_file_.empty()) {
    window->SetBackMode(BackModeNineSlice, 6);
    window->LoadBKImage(back_file_);
  } else if (back_id_) {
    window->SetBackMode(BackModeNineSlice, 6);
    window->LoadBKImage(back_id_, back_type_);
  }
  if (CComboBoxList* list = window->GetList()) {
    // The list receives copies, so later changes to items_ show up only at the next opening.
    // AddItem does not repaint, hence the update after the loop.
    for (const ComboItem& item : items_) {
      list->AddItem(item.text.c_str(), item.data, item.image.c_str(), Gdiplus::Color(item.colour));
    }
    list->UpdateControl(1, 0);
    list->SetTextColor(text_colour_);
  }
  window->ShowWindow(SW_SHOW);
  drop_down_ = std::move(window);
  open_ = 1;
  UpdateControl(0, 0);
}

int MComboBox::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if (code == NotifyClicked && id == kOpenId) {
    OpenDropDown();
    return 1;
  }
  // lparam tells a row choice from an ordinary click. The selection is set before the notification
  // goes out, so a handler that asks for GetCurSel or GetCurData gets the new row.
  if (code == NotifyClicked && lparam == CComboBoxList::kChosen) {
    SetCurSel(static_cast<int>(wparam));
    SendMessageW(NotifyClicked, wparam, 0);
    open_ = 0;
    UpdateControl(0, 0);
    return 1;
  }
  if (code == CComboBoxWnd::kClosedCode) {
    open_ = 0;
    UpdateControl(0, 0);
    return 1;
  }
  return 0;
}

// ---- control overrides ------------------------------------------------------------------------------

void MComboBox::SetControlRect(CRect rect) {
  MControlFont::SetControlRect(rect);
  // Relative to the control: a 200 by 32 field gives (3, 3, 174, 29). An empty rectangle keeps the
  // previous text area.
  if (!rect.IsRectEmpty()) text_rect_ = CRect(3, 3, rect.Width() - 26, rect.Height() - 3);
}

void MComboBox::SetControlEnabled(int enabled) {
  MControlFont::SetControlEnabled(enabled);
  state_ = enabled ? kNormal : kDisabled;
  UpdateControl(0, 0);
}

bool MComboBox::ChangeState(int state) {
  if (state == state_) return false;
  state_ = state;
  UpdateControl(0, 0);
  return true;
}

int MComboBox::OnControlMouseMove(unsigned, CPoint point) {
  if (!enabled_ || state_ == kPressed) return 0;
  return ChangeState(rect_.PtInRect(point) ? kHover : kNormal) ? 1 : 0;
}

int MComboBox::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  if (state_ != kPressed) open_ = 0;
  ChangeState(kPressed);
  return 1;
}

int MComboBox::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_) return 0;
  if (!rect_.PtInRect(point)) {
    ChangeState(kNormal);
    return 0;
  }
  // Hover is set before opening, so once open_ is cleared the field falls back to it and not to
  // the pressed look.
  ChangeState(kHover);
  OnMessage(kOpenId, NotifyClicked, 0, 0);
  return 1;
}

int MComboBox::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl()) return 0;
  if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_F4) {
    OpenDropDown();
    return 1;
  }
  if (vk != VK_UP && vk != VK_DOWN) return 0;
  // From no selection (-1) Down gives 0 and Up gives -2, which Valid rejects. At either end the
  // key is still consumed without a change.
  const int next = selection_ + (vk == VK_DOWN ? 1 : -1);
  if (Valid(next)) OnMessage(0, NotifyClicked, static_cast<unsigned>(next), CComboBoxList::kChosen);
  return 1;
}

long MComboBox::AccessibleRole() const { return ROLE_SYSTEM_COMBOBOX; }

std::wstring MComboBox::AccessibleName() const { return MControl::AccessibleName(); }

std::wstring MComboBox::AccessibleValue() const { return title_; }

void MComboBox::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 4, open_ ? kPressed : state_, [this](LookColumn& column) {
    const CRect& box = column.box;
    Gdiplus::SolidBrush grey(Gdiplus::Color(0xFF636363));
    column.g.FillRectangle(&grey, box.left, box.top, box.Width() - 30, box.Height());
    const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
    if (image_) {
      MRender::DrawImageFrameMID(column.g, image_, box, frame * frame_width_, 0, frame_width_, frame_height_, 6, 6,
                                 32, 6);
    }
    // Only the horizontal part of text_rect_ counts here; the height is the whole column's, so the
    // text centres on the full field.
    const Gdiplus::RectF text(static_cast<Gdiplus::REAL>(box.left + text_rect_.left), 0.0f,
                              static_cast<Gdiplus::REAL>(text_rect_.Width()), static_cast<Gdiplus::REAL>(box.Height()));
    DrawControlText(column.g, *this, title_, text,
                    column.index == kDisabled ? Gdiplus::Color(0xFF808080) : text_colour_,
                    Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
  });
}
