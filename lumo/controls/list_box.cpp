/*
 * Keeps the rows in a vector and refers to them by position: hover_, selection_ and editing_ are
 * indexes, with -1 for none. The scroll position belongs to the vertical bar, and drawing, hit
 * testing and editor placement all derive the visible rows from it. Renaming starts in ShowEdit,
 * which records the row, and ends in HideEdit, which takes the text back and notifies the parent.
 * Selecting another row by mouse or arrow key, or losing the focus, leads to HideEdit.
 */
#include "lumo/controls/list_box.h"

#include <oleacc.h>

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/edit_window.h"
#include "lumo/controls/scroll.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/manager.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_list.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(MListBox, MakePlainVisibleControl);

namespace {
constexpr int kTextLeft = 5;
constexpr int kEditCorner = 6;
}  // namespace

MListBox::MListBox(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible),
      hover_fill_(Manager::GetSelectColor()),
      selection_fill_(Manager::GetSelectColor()) {
  tab_stop_ = 1;
  text_colour_ = Gdiplus::Color(0xFEFFFFFF);
}

MListBox::~MListBox() = default;

// ---- items --------------------------------------------------------------------------------

int MListBox::AddString(const wchar_t* text, int image) { return InsertString(-1, text, image, 0); }

int MListBox::AddString(const wchar_t* text, long data, int image) { return InsertString(-1, text, image, data); }

// The result is the count before the insertion: with three rows, both -1 and 1 return 3, which is
// the new row's index only for the append.
int MListBox::InsertString(int index, const wchar_t* text, int image, long data) {
  const int size = static_cast<int>(items_.size());
  // The position just past the end is refused, since appending goes through -1. In an empty list
  // the upper bound is itself -1, so 0 is refused too.
  if (index < -1 || index > size - 1) return -1;
  ListItem item{text ? text : L"", image, data};
  if (index == -1 || items_.empty()) {
    items_.push_back(std::move(item));
  } else {
    items_.insert(items_.begin() + index, std::move(item));
  }
  UpdateBar();
  UpdateControl(1, 0);
  return size;
}

int MListBox::SetItemData(int index, long data) {
  if (!Valid(index)) return 0;
  items_[index].data = data;
  return 1;
}

long MListBox::GetItemData(int index) const {
  return Valid(index) ? items_[index].data : 0;
}

int MListBox::ModifyItemString(int index, const wchar_t* text) {
  if (!Valid(index)) return 0;
  items_[index].text = text ? text : L"";
  return 1;
}

int MListBox::FindString(const wchar_t* text) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    // A null text matches nothing; otherwise the comparison is exact and the first of several
    // equal rows wins.
    if (text && items_[i].text == text) return static_cast<int>(i);
  }
  return -1;
}

int MListBox::FindItemData(long data) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].data == data) return static_cast<int>(i);
  }
  return -1;
}

int MListBox::GetItemCount() const {
  return static_cast<int>(items_.size());
}

std::wstring MListBox::GetItemText(int index) const {
  return Valid(index) ? items_[index].text : L"";
}

CRect MListBox::GetItemRect(int index) const {
  const VisibleRows rows = Rows();
  if (!Valid(index) || index < rows.first || index > rows.last) return CRect();
  // The slot counts from the first visible row: with row 4 at the top, row 6 takes slot 2.
  return ShownRowRect(rect_, rows, row_height_, index - rows.first);
}

int MListBox::DeleteItem(int index) {
  if (!Valid(index)) return 0;
  items_.erase(items_.begin() + index);
  if (editing_ == index && editor_) {
    editor_->Hide();
    editing_ = -1;
  }
  // The rows behind the erased one have moved up by one, so kept indexes would name other rows.
  // Both are cleared, without a notification.
  hover_ = -1;
  selection_ = -1;
  UpdateBar();
  UpdateControl(1, 0);
  return 1;
}

int MListBox::DeleteAllItems() {
  items_.clear();
  if (editor_) editor_->Hide();
  editing_ = -1;
  hover_ = -1;
  selection_ = -1;
  UpdateBar();
  UpdateControl(1, 0);
  return 1;
}

int MListBox::SwapItem(int a, int b) {
  if (a == b || !Valid(a) || !Valid(b)) return 0;
  std::swap(items_[a], items_[b]);
  return 1;
}

void MListBox::SetItemHeight(int height) {
  // Refusing zero and negative heights keeps row_height_ positive for the row calculations.
  if (height <= 0) return;
  row_height_ = height;
  UpdateBar();
  UpdateControl(1, 0);
}

VisibleRows MListBox::Rows() const { return FindVisibleRows(GetItemCount(), row_height_, rect_.Height(), *vertical_); }

void MListBox::UpdateBar() { UpdateRowBar(*vertical_, GetItemCount(), row_height_, rect_.Height()); }

// ---- selection ---------------------------------------------------------------------------------

int MListBox::SetCurSel(int index) {
  // -1 is accepted and clears the selection. Unlike a press or an arrow key, this call does not
  // notify the parent.
  if (index < -1 || index >= GetItemCount()) return 0;
  if (index == selection_) return 1;
  selection_ = index;
  UpdateControl(1, 0);
  return 1;
}

int MListBox::SetCurData(long data) {
  const int index = FindItemData(data);
  // Data that is not found leaves the selection as it was.
  if (index >= 0) SetCurSel(index);
  return index;
}

// ---- editing -------------------------------------------------------------------------------------

CRect MListBox::EditRect() const {
  CRect r = GetItemRect(editing_);
  // The editor starts 35 pixels into the row with an image list and 5 without, so the icon stays
  // visible beside it.
  r.left += images_ ? kTextLeft + kIconColumn : kTextLeft;
  return manager_ ? NativeEditBox::Placement(*manager_, r) : r;
}

void MListBox::ShowEdit() {
  if (!editing_enabled_ || !enabled_ || !Valid(selection_) || !manager_) return;
  // This has to come before the calls to EditRect, which places the editor by editing_.
  editing_ = selection_;
  const bool popup = manager_->IsLayered() != 0;
  // An existing editor is used again; a new one is made only when there is none or its window is
  // not valid.
  if (!editor_ || !editor_->IsCreated()) {
    editor_ = std::make_unique<CEditWindow>(this, EditRect(), popup);
    editor_->SetTextColour(ColorRefFromArgb(text_colour_.GetValue()));
    editor_->SetBackColour(editor_back_);
  }
  editor_->SetActive(false);
  editor_->SetText(GetItemText(editing_));
  editor_->ShowAt(EditRect());
  focused_ = 1;
}

void MListBox::HideEdit(int force) {
  // An unforced call closes the editor only if the selection has moved: with row 2 being edited,
  // selection 2 keeps it open and 3 closes it. Callers therefore change selection_ before they
  // call HideEdit(0).
  if (editing_ < 0 || (!force && selection_ == editing_)) return;
  const int row = editing_;
  // Cleared before the editor is hidden: should hiding make the box report a lost focus,
  // SetControlFocus(0) comes back into this method and returns at the first test.
  editing_ = -1;
  if (!editor_ || !editor_->IsShown()) return;
  const std::wstring text = editor_->GetText();
  // Read before hiding, as a hidden box may no longer have the focus.
  const bool had_focus = editor_->HasFocus();
  editor_->Hide();
  // The focus returns to the paint window only if the editor held it, so it is not pulled away
  // from another window the user has gone to.
  if (had_focus && manager_) ::SetFocus(manager_->GetPaintWnd());
  // An unchanged text sends nothing, but the row still needs a repaint because its text is not
  // drawn while it is edited.
  if (text == GetItemText(row)) {
    UpdateControl(1, 0);
    return;
  }
  // The row takes the text before the parent is told, so a handler calling GetItemText gets the
  // new one.
  ModifyItemString(row, text.c_str());
  SendMessageW(NotifyEditHidden, 0, row);
  UpdateControl(1, 0);
}

// ---- control overrides -----------------------------------------------------------------------------

void MListBox::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  // UpdateBar dereferences the vertical bar, so it is skipped while there is none.
  if (vertical_) UpdateBar();
}

int MListBox::SetControlFocus(int focus) {
  if (!focus) {
    // Enter and a lost focus in the editor both arrive here through CEditWindow, and the forced
    // call is what saves the typed text.
    HideEdit(1);
    MPanel::SetControlFocus(0);
  }
  focused_ = focus ? 1 : 0;
  return 1;
}

int MListBox::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl() || (vk != VK_UP && vk != VK_DOWN)) return 0;
  const int next = selection_ + (vk == VK_DOWN ? 1 : -1);
  // In a list of five rows, Down on row 4 gives 5 and changes nothing, yet the key counts as
  // handled. With no selection, Down gives 0 and selects the first row.
  if (next < 0 || next >= GetItemCount()) return 1;
  selection_ = next;
  HideEdit(0);
  UpdateControl(1, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  SendMessageW(NotifyPressed, static_cast<unsigned>(selection_), 0);
  return 1;
}

long MListBox::AccessibleRole() const { return ROLE_SYSTEM_LIST; }

std::wstring MListBox::AccessibleValue() const { return selection_ >= 0 ? GetItemText(selection_) : L""; }

int MListBox::OnControlMouseMove(unsigned, CPoint point) {
  const int row = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  // Moves within one row end here without a repaint.
  if (row == hover_) return 0;
  hover_ = row;
  UpdateControl(1, 0);
  return 1;
}

int MListBox::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_) return 1;
  if (!rect_.PtInRect(point)) return 0;
  hover_ = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  selection_ = hover_;
  // The press is reported before an editor on another row closes, so NotifyPressed comes ahead of
  // a possible NotifyEditHidden; with the arrow keys it is the other way round. A press that hits
  // no row clears the selection and is reported as well, with -1 cast to unsigned.
  SendMessageW(NotifyPressed, static_cast<unsigned>(selection_), 0);
  HideEdit(0);
  UpdateControl(1, 0);
  return 1;
}

int MListBox::OnControlLButtonDblClk(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point)) return 0;
  hover_ = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  // A double click that hits no row opens no editor but is still reported, with the selection as
  // it stands.
  if (hover_ >= 0) {
    selection_ = hover_;
    ShowEdit();
    UpdateControl(1, 0);
  }
  SendMessageW(NotifyDoubleClicked, static_cast<unsigned>(selection_), 0);
  return 1;
}

int MListBox::OnControlRButtonUp(unsigned, CPoint point) {
  hover_ = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  // The selection moves before the notification, so a handler finds GetCurSel on the clicked row.
  selection_ = hover_;
  UpdateControl(1, 0);
  if (rect_.PtInRect(point) && hover_ >= 0) SendMessageW(NotifyRightClicked, static_cast<unsigned>(hover_), 0);
  return 1;
}

int MListBox::OnControlScroll(int, unsigned down, CPoint) {
  const int count = GetItemCount();
  // When all rows fit, for instance 10 rows of 30 in a height of 300, the wheel is left unhandled.
  // Otherwise it counts as handled even if the bar could not move further.
  if (count * row_height_ <= rect_.Height()) return 0;
  if (WheelRows(*vertical_, down, kWheelSteps, count, row_height_, rect_.Height())) UpdateControl(1, 0);
  return 1;
}

int MListBox::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  // The rows are drawn from the bar's position, so a scroll notice needs a repaint; the message
  // then goes on to MPanel.
  if ((id == 1 || id == 2) && code == NotifyScrolled) UpdateControl(1, 0);
  return MPanel::OnMessage(id, code, wparam, lparam);
}

void MListBox::DrawControl(HDC& hdc, CRect) {
  const std::vector<ListItem>& items = items_;
  const int count = static_cast<int>(items.size());
  const VisibleRows rows = FindVisibleRows(count, row_height_, rect_.Height(), *vertical_);
  DrawRows(rect_, hdc, rows_, rows, row_height_, [&](Gdiplus::Graphics& g, HDC, int index, const CRect& box) {
    DrawRow(g, index, items[index], box);
  });
}

void MListBox::DrawRow(Gdiplus::Graphics& g, int index, const ListItem& item, const CRect& box) {
  const int text_left = images_ ? kTextLeft + kIconColumn : kTextLeft;
  const bool filled = index == hover_ || index == selection_;
  if (filled) {
    // A row that is both hovered and selected takes the hover fill.
    Gdiplus::SolidBrush fill(index == hover_ ? hover_fill_ : selection_fill_);
    g.FillRectangle(&fill, box.left + 2, box.top, box.Width() - 4, box.Height());
  }
  // The row being renamed shows the editing frame under the editor.
  if (index == editing_) DrawStripFrame(g, image_, frame_width_, frame_height_, 1, box, kEditCorner);
  if (images_ && item.image >= 0) {
    SIZE icon = images_->GetIconSize();
    // Without a size set for the whole list, the image's own frame size is used, and an image with
    // no data counts as 0 by 0.
    if (icon.cx <= 0 || icon.cy <= 0) {
      const MImageListItem* data = images_->GetItemImageData(item.image);
      icon = data ? SIZE{data->frameWidth, data->frameHeight} : SIZE{0, 0};
    }
    // The icon is centred in its column: one 16 pixels wide starts at 5 + (30 - 16) / 2 = 12 from
    // the row's left edge.
    const int x = box.left + kTextLeft + (kIconColumn - icon.cx) / 2;
    const int y = box.top + (box.Height() - icon.cy) / 2;
    images_->DrawItemIcon(g, CRect(x, y, x + icon.cx, y + icon.cy), item.image);
  }
  // The editor shows this row's text, so drawing it here as well would put it underneath.
  if (index == editing_) return;
  const Gdiplus::RectF text(static_cast<Gdiplus::REAL>(box.left + text_left), static_cast<Gdiplus::REAL>(box.top),
                            static_cast<Gdiplus::REAL>(box.Width() - text_left),
                            static_cast<Gdiplus::REAL>(box.Height()));
  DrawControlText(g, *this, item.text, text, filled ? Gdiplus::Color(0xFFFFFFFF) : text_colour_,
                  Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
}
