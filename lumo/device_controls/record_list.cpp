/*
 * Shows recorded key events as scrolling rows and edits a row's delay in a native edit box laid
 * over the delay column. Rows are addressed by index: hover_, selection_ and editing_ are
 * positions in items_, with -1 for none. A press, Space or Enter leads to ShowEdit, which places
 * the box; Enter, loss of focus, scrolling or a move to another row leads to CloseEditor, which
 * stores the number and notifies if it changed. The box does not follow the rows, so code that
 * moves them has to close or hide it.
 */
#include "lumo/device_controls/record_list.h"

#include <oleacc.h>

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/list_rows.h"
#include "lumo/controls/native_edit.h"
#include "lumo/controls/scroll.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/manager.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"

LUMO_REGISTER_CONTROL(CRecordList, MakePlainVisibleControl);

namespace {
constexpr int kWheelSteps = 10;
constexpr int kMaxDelayDigits = 5;
constexpr wchar_t kEmptyDelay[] = L"10";
constexpr COLORREF kEditorBack = 0x080808;

struct Column {
  int left;
  int right;
};
// Offsets from the row's left edge. The delay column is shared by drawing, the press test and the
// placement of the edit box, which keeps the three aligned.
constexpr Column kNameColumn{0, 160};
constexpr Column kEventColumn{180, 280};
constexpr Column kDelayColumn{CRecordList::kDelayLeft, CRecordList::kDelayRight};

const wchar_t* EventText(int type) {
  switch (type) {
    case 2:
      return L"Key Down";
    case 3:
      return L"Key Up";
    default:
      return L"";
  }
}
}  // namespace

// A digits-only box of five characters; Enter or losing the focus ends it.
class DelayEditor : public NativeEditBox {
 public:
  // If the box cannot be created, the constructor stops before the font and the length limit are
  // sent to it.
  DelayEditor(CRecordList* owner, const CRect& rect, bool popup, COLORREF text) : owner_(owner), text_(text) {
    if (!CreateBox(owner->GetManager()->GetPaintWnd(), rect, ES_AUTOHSCROLL | ES_NUMBER | ES_CENTER, popup)) return;
    font_.Reset(CreateGdiFont(owner->GetTextFont(), owner->GetFontWidth() + 3, owner->GetFontStyle()));
    SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageW(EM_LIMITTEXT, kMaxDelayDigits, 0);
  }
  // The window is destroyed here, while font_ still exists and this class's overrides still apply;
  // members are destroyed only after this body.
  ~DelayEditor() override {
    SetActive(false);
    DestroyWindow();
  }
  void SelectAll() { SendMessageW(EM_SETSEL, 0, -1); }

 protected:
  // Ends the edit through the owner: SetControlFocus(0) calls CloseEditor, which reads the text
  // and hides the box.
  void OnFocusLost() override { owner_->SetControlFocus(0); }
  void OnEnter() override { owner_->SetControlFocus(0); }
  void OnTextChanged() override {}
  COLORREF BackColour() const override { return kEditorBack; }
  COLORREF TextColour() const override { return text_; }

 private:
  CRecordList* owner_;
  COLORREF text_;
  ScopedFont font_;
};

CRecordList::CRecordList(MObject* parent, unsigned id, CRect rect, int visible) : MPanel(parent, id, rect, visible) {
  SetTabStop(1);
  text_colour_ = Gdiplus::Color(0xFFE6E6E6);
}

CRecordList::~CRecordList() = default;

int CRecordList::AddString(const std::wstring& text, int type, int value, int delay) {
  items_.push_back(RecordItem{text, type, value, delay, CRect()});
  const int index = static_cast<int>(items_.size()) - 1;
  // The bar must learn of the new row before it is sent to its end position.
  UpdateBar();
  vertical_->SetScrollFinalPos();
  UpdateControl(1, 0);
  return index;
}

bool CRecordList::UpdateDelayTime(int delay) {
  if (items_.empty()) return false;
  items_.back().delay = delay;
  UpdateControl(1, 0);
  return true;
}

int CRecordList::DeleteItem(int index) {
  if (!Valid(index)) return 0;
  items_.erase(items_.begin() + index);
  if (editing_ == index && editor_) editor_->Hide();
  if (editing_ == index) editing_ = -1;
  // Rows after the deleted one move up, so the old hover and selection could point at a different
  // row; both are dropped whichever row goes.
  hover_ = -1;
  selection_ = -1;
  UpdateBar();
  UpdateControl(1, 0);
  return 1;
}

int CRecordList::DeleteAllItems() {
  // The rows go first: should hiding the box end an edit, CloseEditor finds its row no longer
  // valid and stores nothing.
  items_.clear();
  if (editor_) editor_->Hide();
  editing_ = hover_ = selection_ = -1;
  UpdateBar();
  UpdateControl(1, 0);
  return 1;
}

// Selecting from code sends no NotifyPressed and does not scroll. Setting the current index again
// succeeds without a repaint.
int CRecordList::SetCurSel(int index) {
  if (index < -1 || index >= GetItemCount()) return 0;
  if (index != selection_) {
    selection_ = index;
    UpdateControl(1, 0);
  }
  return 1;
}

int CRecordList::GetItemCount() const {
  return static_cast<int>(items_.size());
}

// Only the contents trade places; selection_, hover_ and editing_ keep their indices, so a
// selected position shows the other row afterwards.
int CRecordList::SwapItem(int a, int b) {
  if (a == b || !Valid(a) || !Valid(b)) return 0;
  std::swap(items_[a], items_[b]);
  return 1;
}

std::vector<RecordItem> CRecordList::GetRecordItems() const {
  return items_;
}

void CRecordList::SetItemHeight(int height) {
  if (height <= 0) return;
  row_height_ = height;
  UpdateBar();
  UpdateControl(1, 0);
}

bool CRecordList::IsEditorShown() const { return editor_ && editor_->IsShown(); }

// Uses the same visible-row calculation as DrawControl, so the row found is the row drawn under
// the point.
int CRecordList::RowAtPoint(CPoint point) const {
  const int count = GetItemCount();
  return RowAt(rect_, FindVisibleRows(count, row_height_, rect_.Height(), *vertical_), row_height_, count, point);
}

void CRecordList::UpdateBar() { UpdateRowBar(*vertical_, GetItemCount(), row_height_, rect_.Height()); }

// Edits the hovered row and asks only that some row be selected; the press and key handlers make
// hover_ and selection_ equal before calling. A row scrolled out of view is not opened.
void CRecordList::ShowEdit() {
  if (!delay_editing_ || !enabled_ || selection_ < 0 || hover_ < 0 || !manager_) return;
  if (!Valid(hover_)) return;
  const int delay = items_[hover_].delay;
  const int count = GetItemCount();
  const VisibleRows rows = FindVisibleRows(count, row_height_, rect_.Height(), *vertical_);
  if (hover_ < rows.first || hover_ > rows.last) return;
  const CRect row = ShownRowRect(rect_, rows, row_height_, hover_ - rows.first);
  // The box is a little taller than the font and centred in the row: with a font width of 14 the
  // band is 17, and in a row of 41 it starts 12 pixels down.
  const int band = GetFontWidth() + 3;
  const int top = row.top + (row.Height() - band) / 2;
  const CRect box = NativeEditBox::Placement(
      *manager_, CRect(row.left + kDelayColumn.left, top, row.left + kDelayColumn.right, top + band));
  const bool popup = manager_->IsLayered() != 0;
  // The box is created at the first edit and reused, and made anew if its window is no longer
  // valid.
  if (!editor_ || !editor_->IsValid()) {
    editor_ = std::make_unique<DelayEditor>(this, box, popup, ColorRefFromArgb(text_colour_.GetValue()));
  }
  // Lets CloseEditor know which row to store into, and makes DrawControl leave out that row's
  // delay under the box.
  editing_ = hover_;
  editor_->SetActive(false);
  editor_->SetText(std::to_wstring(delay));
  editor_->ShowAt(box);
  editor_->SelectAll();
  focused_ = 1;
}

void CRecordList::CloseEditor() {
  if (editing_ < 0) return;
  const int row = editing_;
  // Cleared before anything else, because hiding the box or moving the focus can call back through
  // OnFocusLost; the nested call then returns at the first test and the delay is stored once.
  editing_ = -1;
  if (!editor_ || !editor_->IsShown()) return;
  std::wstring text = editor_->GetText();
  // Asked before Hide, since a hidden box no longer has the focus. The focus returns to the paint
  // window only if the box held it, so it is not taken from wherever the user went.
  const bool had_focus = editor_->HasFocus();
  editor_->Hide();
  if (had_focus && manager_) ::SetFocus(manager_->GetPaintWnd());
  // std::stoi throws on empty text, so an emptied box counts as 10.
  if (text.empty()) text = kEmptyDelay;
  const int delay = std::stoi(text);  // at most five digits
  bool changed = false;
  if (Valid(row) && items_[row].delay != delay) {
    items_[row].delay = delay;
    changed = true;
  }
  // Sent only for a new value; reopening 50 and leaving it at 50 is silent. The repaint below is
  // needed either way to bring back the delay text.
  if (changed) SendMessageW(NotifyEditHidden, 0, row);
  UpdateControl(1, 0);
}

void CRecordList::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  if (vertical_) UpdateBar();
}

int CRecordList::SetControlFocus(int focus) {
  if (!focus) {
    CloseEditor();
    MPanel::SetControlFocus(0);
  }
  focused_ = focus ? 1 : 0;
  return 1;
}

int CRecordList::OnControlMouseMove(unsigned, CPoint point) {
  const int row = rect_.PtInRect(point) ? RowAtPoint(point) : -1;
  // Moves within one row stop here, so the list repaints only when the hovered row changes.
  if (row == hover_) return 0;
  hover_ = row;
  UpdateControl(1, 0);
  return 1;
}

int CRecordList::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_) return 1;
  if (!rect_.PtInRect(point)) return 0;
  hover_ = RowAtPoint(point);
  selection_ = hover_;
  const int x = point.x - rect_.left;
  // The earlier row's number is stored before ShowEdit overwrites editing_ and the text of the
  // shared box.
  if (editing_ >= 0 && editing_ != hover_) CloseEditor();
  if (hover_ >= 0 && x >= kDelayColumn.left && x <= kDelayColumn.right) {
    ShowEdit();
  } else {
    CloseEditor();
  }
  // A selection of -1 travels as 0xFFFFFFFF; the receiver has to cast it back to int.
  SendMessageW(NotifyPressed, static_cast<unsigned>(selection_), 0);
  UpdateControl(1, 0);
  return 1;
}

int CRecordList::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if (!enabled_ || modifiers != 0 || !IsFocusControl()) return 0;
  if (vk == VK_SPACE || vk == VK_RETURN) {
    hover_ = selection_;
    ShowEdit();
    return 1;
  }
  if (vk != VK_UP && vk != VK_DOWN) return 0;
  // With nothing selected, Down gives row 0, while Up gives -2, which is invalid. At either end
  // the key is still consumed and the selection stays.
  const int next = selection_ + (vk == VK_DOWN ? 1 : -1);
  if (!Valid(next)) return 1;
  CloseEditor();
  selection_ = next;
  ScrollRowIntoView(*vertical_, selection_, GetItemCount(), row_height_, rect_.Height());
  UpdateControl(1, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  SendMessageW(NotifyPressed, static_cast<unsigned>(selection_), 0);
  return 1;
}

long CRecordList::AccessibleRole() const { return ROLE_SYSTEM_LIST; }

// The row's three columns as they are drawn.
std::wstring CRecordList::AccessibleValue() const {
  if (!Valid(selection_)) return L"";
  const RecordItem& item = items_[selection_];
  return item.text + L", " + EventText(item.type) + L", " + std::to_wstring(item.delay);
}

int CRecordList::OnControlRButtonUp(unsigned, CPoint point) {
  hover_ = rect_.PtInRect(point) ? RowAtPoint(point) : -1;
  // The row is selected before the notification, so a receiver can already act on GetCurSel.
  selection_ = hover_;
  UpdateControl(1, 0);
  if (rect_.PtInRect(point)) SendMessageW(NotifyRightClicked, static_cast<unsigned>(hover_), 0);
  return 1;
}

int CRecordList::OnControlScroll(int, unsigned down, CPoint) {
  const int count = GetItemCount();
  // Rows that all fit leave the wheel unhandled: five rows of 41 in a height of 205 return 0, a
  // sixth makes the list scroll.
  if (count * row_height_ <= rect_.Height()) return 0;
  if (WheelRows(*vertical_, down, kWheelSteps, count, row_height_, rect_.Height())) {
    CloseEditor();
    UpdateControl(1, 0);
  }
  return 1;
}

int CRecordList::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if ((id == 1 || id == 2) && code == NotifyScrolled) {
    // The rows move under the box, so the edit ends and its number is stored.
    CloseEditor();
    UpdateControl(1, 0);
  }
  return MPanel::OnMessage(id, code, wparam, lparam);
}

void CRecordList::DrawControl(HDC& hdc, CRect) {
  std::vector<RecordItem> items = GetRecordItems();
  const int count = static_cast<int>(items.size());
  const VisibleRows rows = FindVisibleRows(count, row_height_, rect_.Height(), *vertical_);
  const Gdiplus::Color outline(Manager::GetSelectColor());
  DrawRows(rect_, hdc, rows_, rows, row_height_, [&](Gdiplus::Graphics& g, HDC, int index, const CRect& box) {
    const RecordItem& item = items[index];
    if (index == selection_ || index == hover_) {
      Gdiplus::Pen pen(outline, 1);
      // GDI+ draws the far edges at left + width and top + height, so one pixel less keeps the
      // outline inside the row.
      g.DrawRectangle(&pen, box.left, box.top, box.Width() - 1, box.Height() - 1);
    }
    const auto draw = [&](const std::wstring& text, const Column& column) {
      const Gdiplus::RectF cell(static_cast<Gdiplus::REAL>(box.left + column.left), static_cast<Gdiplus::REAL>(box.top),
                                static_cast<Gdiplus::REAL>(column.right - column.left),
                                static_cast<Gdiplus::REAL>(box.Height()));
      DrawControlText(g, *this, text, cell, text_colour_, Gdiplus::StringAlignmentCenter,
                      Gdiplus::StringAlignmentCenter);
    };
    draw(item.text, kNameColumn);
    draw(EventText(item.type), kEventColumn);
    if (index != editing_) draw(std::to_wstring(item.delay), kDelayColumn);
  });
}
