/*
 * Runs one stage as a panel with two child controls and a value box that it draws and hit-tests
 * itself. Input on the value box or the check box goes through Select, which clears the group
 * before marking this stage; messages from the swatch are passed on without selecting. The DPI
 * lives in value_, but while an attached editor is visible GetDPIValue refreshes it from the typed
 * text and the drawing leaves the number out.
 */
#include "lumo/device_controls/dpi_control.h"

#include <oleacc.h>

#include "lumo/controls/check_button.h"
#include "lumo/controls/color_button.h"
#include "lumo/controls/control_canvas.h"
#include "lumo/controls/sibling_group.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/render/render.h"
#include "lumo/device_controls/dpi_edit_wnd.h"

LUMO_REGISTER_CONTROL(DPIControl, MakePlainVisibleControl);

namespace {
constexpr COLORREF kCaptionColour = 0xFFFFFF;
constexpr COLORREF kSelectedValueColour = 0xFDA810;  // the accent azure
constexpr unsigned kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr int kValueCorner = 4;
}  // namespace

DPIControl::DPIControl(MObject* parent, unsigned id, CRect rect, int visible) : MPanel(parent, id, rect, visible) {
  tab_stop_ = 1;
  font_size_ = kFontSize;
  // The children always fit; a stage never scrolls.
  scroll_enabled_ = 0;
}

DPIControl::~DPIControl() = default;

void DPIControl::InitControl(PaintManager* manager) {
  MPanel::InitControl(manager);
  // The children are created once; a repeated call stops here. They start with empty rectangles
  // and get their places from SetControlRect at the end.
  if (check_) return;
  check_ = dynamic_cast<CCheckButton*>(CreateControl(L"CCheckButton", kCheckId, CRect(), L"", 1, 1));
  swatch_ = dynamic_cast<CColorButton*>(CreateControl(L"CColorButton", kSwatchId, CRect(), L"", 1, 1));
  if (check_) {
    check_->SetImage(L"btn_checkbox.png", 8);
    check_->SetCheck(1);
    // The check box starts checked but hidden. Its check is separate from check_state_, which
    // holds the stage's selection.
    check_->SetVisible(0);
  }
  if (swatch_) {
    swatch_->SetColor(colour_);
    swatch_->SetControlCheck(1);
  }
  SetControlRect(rect_);
}

void DPIControl::SetControlRect(CRect rect) {
  rect_ = rect;
  if (check_) check_->SetRect(CRect(rect.left, rect.top + 30, rect.left + 24, rect.bottom));
  if (swatch_) swatch_->SetRect(CRect(rect.right - 20, rect.top + 35, rect.right, rect.bottom - 5));
  // The editor is a window of its own and has to be moved along. GetTextRect reads rect_, so rect_
  // must be set first.
  if (editor_ && editor_->IsValid()) editor_->MoveWindow(GetTextRect());
  LayoutBars();
}

void DPIControl::SetControlEnabled(int enabled) {
  MPanel::SetControlEnabled(enabled);
  if (editor_) editor_->EnableWindow(enabled);
}

void DPIControl::SetEditWindow(CDPIEditWnd* editor) {
  // Deletes the editor held before, so the pointer passed in must not be the one already attached.
  editor_.reset(editor);
  UpdateControl(1, 0);
}

bool DPIControl::EditorShown() const { return editor_ && editor_->IsValid() && editor_->IsWindowVisible(); }

CRect DPIControl::ValueBox() const {
  // Ends 2 pixels left of the swatch: with a stage from 0 to 120 the box spans 2 to 98 and the
  // swatch 100 to 120, so a press on one is never a press on the other.
  return CRect(rect_.left + 2, rect_.top + 35, rect_.right - 22, rect_.bottom - 5);
}

CRect DPIControl::GetTextRect() {
  text_rect_ = CRect(rect_.left + 5, rect_.top + 36, rect_.right - 30, rect_.bottom - 8);
  return text_rect_;
}

void DPIControl::SetColor(unsigned long colour) {
  colour_ = colour;
  if (swatch_) swatch_->SetColor(colour);
}

void DPIControl::SetDPIValue(int value) {
  if (value == value_) return;
  value_ = value;
  // GetTitleEx formats value_, so the new value has to be stored before this.
  if (EditorShown()) editor_->SetText(GetTitleEx());
  UpdateControl(1, 0);
}

int DPIControl::GetDPIValue() {
  // _wtoi yields 0 for text that does not start with a number, so reading an empty editor stores
  // 0.
  if (EditorShown()) value_ = _wtoi(editor_->GetText().c_str());
  return value_;
}

int DPIControl::SetCheckState(int state) {
  if (state == check_state_) return 1;
  // Must run before check_state_ is set. Selecting B while A is selected calls SetCheckState(0) on
  // A, which resets the group in turn and reaches B; B still holds 0 and returns at once. If B
  // already held 1, the two would keep calling each other without end.
  ResetGroupCheck();
  check_state_ = state;
  UpdateControl(0, 0);
  return 1;
}

void DPIControl::SetCheck(int check) {
  if (check_) check_->SetCheck(check);
}

int DPIControl::GetCheck() const { return check_ ? check_->GetCheck() : 0; }

int DPIControl::ResetGroupCheck() {
  if (!parent_) return 0;
  for (MControl* other : GroupSiblings(*this)) {
    if (!other->IsClass(L"DPIControl")) continue;
    auto* stage = dynamic_cast<DPIControl*>(other);
    if (stage && stage->group_ == group_) stage->SetCheckState(0);
  }
  return 1;
}

HFONT DPIControl::GetDefaultFont() {
  if (!gdi_font_.Get()) gdi_font_.Reset(CreateGdiFont(font_name_, -font_size_, font_style_));
  return gdi_font_.Get();
}

// A press on the value box or on the check box makes this the group's stage.
void DPIControl::Select() {
  // The same order as in SetCheckState, for the same reason. No repaint of this stage is requested
  // here, so each caller asks for its own.
  ResetGroupCheck();
  check_state_ = 1;
}

int DPIControl::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if (id == kCheckId) {
    if (check_state_ != 1) {
      Select();
      UpdateControl(0, 0);
    }
    // The child's code is passed on unchanged with this stage as the sender; the last argument
    // tells the parent which part it came from.
    SendMessageW(code, 0, kFromCheck);
  } else if (id == kSwatchId) {
    SendMessageW(code, 0, kFromSwatch);
  }
  return MPanel::OnMessage(id, code, wparam, lparam);
}

int DPIControl::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_ || !ValueBox().PtInRect(point)) return 0;
  Select();
  // Sent after Select, so a handler already finds this stage selected and the others cleared.
  SendMessageW(NotifyPressed, 0, kFromValue);
  UpdateControl(0, 0);
  return 1;
}

int DPIControl::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  if ((vk != VK_SPACE && vk != VK_RETURN) || modifiers != 0 || !enabled_ || !IsFocusControl()) return 0;
  Select();
  UpdateControl(0, 0);
  NotifyAccessible(EVENT_OBJECT_STATECHANGE);
  SendMessageW(NotifyPressed, 0, kFromValue);
  SendMessageW(NotifyClicked, 0, kFromValue);
  return 1;
}

long DPIControl::AccessibleRole() const { return ROLE_SYSTEM_RADIOBUTTON; }

long DPIControl::AccessibleState() const {
  return MPanel::AccessibleState() | (check_state_ == 1 ? STATE_SYSTEM_CHECKED : 0);
}

std::wstring DPIControl::AccessibleValue() const { return std::to_wstring(value_); }

int DPIControl::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_ || !ValueBox().PtInRect(point)) return 0;
  SendMessageW(NotifyClicked, 0, kFromValue);
  return 1;
}

void DPIControl::DrawControl(HDC& hdc, CRect) {
  // The editor's backdrop is this drawing, and a box shown before the window
  // first appeared has not drawn itself yet: it draws again with the stage.
  if (EditorShown()) ::InvalidateRect(editor_->GetSafeHwnd(), nullptr, TRUE);
  DrawLookColumns(*this, hdc, 2, check_state_ == 1 ? 1 : 0, [this](LookColumn& column) { RenderHalf(column); });
}

// Half 0 is the unselected look, half 1 the selected one.
void DPIControl::RenderHalf(LookColumn& column) {
  // The boxes are in window coordinates, but each look is drawn in its own column. With rect_.left
  // at 200 and the column at 120, dx is -80 and the value box's left edge moves from 202 to 122.
  const int dx = column.box.left - rect_.left;
  const int dy = column.box.top - rect_.top;
  CRect value_box = ValueBox();
  value_box.OffsetRect(dx, dy);
  DrawStripFrame(column.g, image_, frame_width_, frame_height_, column.index, value_box, kValueCorner);
  // The frame is drawn with GDI+ and the text with GDI on the same surface; without the flush,
  // pending frame drawing could land on top of the text.
  column.g.Flush(Gdiplus::FlushIntentionSync);
  HFONT font = GetDefaultFont();
  if (!title_.empty()) {
    CRect caption(column.box.left, column.box.top + 15, column.box.right, column.box.top + 35);
    MRender::DrawTextW(column.dc, caption, title_.c_str(), kCaptionColour, font, kTextFormat);
  }
  // A visible editor shows the value itself, over this look.
  if (EditorShown()) return;
  CRect text = GetTextRect();
  text.OffsetRect(dx, dy);
  MRender::DrawTextW(column.dc, text, GetTitleEx().c_str(), column.index ? kSelectedValueColour : kCaptionColour,
                     font, kTextFormat);
}
