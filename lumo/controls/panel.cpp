/*
 * A container that measures its children, shows scroll bars when they overflow and maps between
 * content and panel coordinates. SetControlRect runs LayoutBars, which sets the virtual extent and
 * the bars' ranges; IsScrolling and GetScrollOffset derive everything else from these. The offset
 * is added to incoming mouse points and subtracted from the areas children ask to repaint, so both
 * directions must use the same value. The two bars sit in children_ beside ordinary children, and
 * loops that measure content have to tell them apart.
 */
#include "lumo/controls/panel.h"

#include <algorithm>

#include "lumo/controls/scroll.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/paint_manager.h"

MPanel::MPanel(MObject* parent, unsigned id, CRect rect, int visible)
    : MControlFont(parent, id, rect, L"", visible, 1, 1) {
  // Both bars must exist before SetControlRect below, because LayoutBars uses them without a null
  // check.
  vertical_ = new CScrollVertical(this, 1, CRect(), 1);
  horizontal_ = new CScrollHorizontal(this, 2, CRect(), 1);
  children_.Append(vertical_);
  children_.Append(horizontal_);
  dbl_clk_ = 1;
  SetControlRect(rect);
}

MPanel::~MPanel() = default;

MControl* MPanel::CreateControl(unsigned kind, MObject* parent, const wchar_t* class_name, unsigned id, CRect rect,
                                const wchar_t* title, int p1, int p2) {
  return ControlRegistry::Create(ControlTable::kPanel, kind, parent, manager_, class_name, id, rect, title, p1, p2,
                                 areas_, children_);
}

MControl* MPanel::CreateControl(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title, int p1,
                                int p2) {
  return CreateControl(1, this, class_name, id, rect, title, p1, p2);
}

MControl* MPanel::CreateArea(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title, int p1,
                             int p2) {
  return CreateControl(0, this, class_name, id, rect, title, p1, p2);
}

void MPanel::AddControl(MControl* control) {
  if (!control) return;
  if (manager_) control->SetManager(manager_);
  children_.Append(control);
}

void MPanel::AddArea(MControl* control) {
  if (!control) return;
  if (manager_) control->SetManager(manager_);
  areas_.Append(control);
}

// Passes the manager to children and areas that were listed before the panel had one; those that
// already have a manager keep it. From here on OnControlUpdate also looks for overlapping
// children.
void MPanel::InitControl(PaintManager* manager) {
  attached_ = 1;
  for (ControlList* list : {&children_, &areas_}) {
    for (MControl* control : list->items) {
      if (!control->GetManager()) control->SetManager(manager);
    }
  }
}

void MPanel::SetControlRect(CRect rect) {
  MControlFont::SetControlRect(rect);
  LayoutBars();
}

// Measures how far the children reach from the panel's top left corner, in the same coordinates as
// rect_. With the panel's top at 100 and a height of 200, a child ending at 350 gives a virtual
// height of 250, so the vertical bar shows. Values set through SetVirtualHeight or SetVirtualWidth
// are replaced on each run.
void MPanel::LayoutBars() {
  virtual_height_ = 0;
  virtual_width_ = 0;
  for (MControl* child : children_.items) {
    if (child == vertical_) {
      vertical_->SetRect(CRect(rect_.right - kBarThickness, rect_.top, rect_.right, rect_.bottom));
    } else if (child == horizontal_) {
      horizontal_->SetRect(CRect(rect_.left, rect_.bottom - kBarThickness, rect_.right, rect_.bottom));
    } else {
      const CRect r = child->GetRect();
      virtual_height_ = std::max(virtual_height_, static_cast<int>(r.bottom - rect_.top));
      virtual_width_ = std::max(virtual_width_, static_cast<int>(r.right - rect_.left));
    }
  }
  vertical_->SetVisible(virtual_height_ > rect_.Height() ? 1 : 0);
  // The range is the whole content extent, not just the overflow; GetScrollOffset converts a
  // position to pixels of overflow.
  vertical_->SetScrollMaxRange(virtual_height_);
  horizontal_->SetVisible(virtual_width_ > rect_.Width() ? 1 : 0);
  horizontal_->SetScrollMaxRange(virtual_width_);
}

bool MPanel::IsScrolling() const {
  return scroll_enabled_ && (virtual_height_ > rect_.Height() || virtual_width_ > rect_.Width());
}

// Scales each bar's position from its range to the overflow. Content 500 high in a panel of 200
// with the bar at 250 of 500 gives 300 * 250 / 500 = 150; at 500 it gives 300, which brings the
// content's end to the panel's bottom. The product is taken in 64 bits so that it cannot overflow,
// and a range of 0 gives no offset.
CPoint MPanel::GetScrollOffset() const {
  if (!IsScrolling()) return CPoint();
  const auto offset = [](int content, int size, const MScroll* bar) {
    const int range = bar->GetScrollMaxRange();
    return range > 0 ? static_cast<int>(static_cast<long long>(content - size) * bar->GetScrollCurrentPos() / range)
                     : 0;
  };
  return CPoint(offset(virtual_width_, rect_.Width(), horizontal_),
                offset(virtual_height_, rect_.Height(), vertical_));
}

int MPanel::OnMousePointChange(CPoint& point) {
  if (!IsScrolling()) return 0;
  const CPoint offset = GetScrollOffset();
  point.x += offset.x;
  point.y += offset.y;
  return 1;
}

int MPanel::OnControlScroll(int, unsigned down, CPoint) {
  if (!scroll_enabled_ || virtual_height_ < rect_.Height()) return 0;
  const int old = vertical_->GetScrollCurrentPos();
  const int step = vertical_->GetScrollStep();
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  const int position = std::clamp(old + (down ? step : -step), 0, std::max(vertical_->GetScrollMaxRange(), 0));
  vertical_->SetScrollCurrentPos(position);
  // The position is read back from the bar, so a step that moved nothing, as at either end,
  // returns 1 without repainting.
  if (vertical_->GetScrollCurrentPos() == old) return 1;
  UpdateControl(1, 0);
  vertical_->UpdateControl(1, 0);
  return 1;
}

int MPanel::DrawSubControls(HDC& hdc, CRect clip) {
  if (IsScrolling()) return 1;
  return MControlFont::DrawSubControls(hdc, clip);
}

void MPanel::SetControlVisible(int visible) {
  MControlFont::SetControlVisible(visible);
  SetControlWndVisible(visible);
}

void MPanel::SetControlEnabled(int enabled) {
  MControlFont::SetControlEnabled(enabled);
  for (MControl* child : children_.items) {
    // Compared as truth values, so a child already in the wanted state is neither set nor
    // repainted again.
    if ((child->IsEnabled() != 0) == (enabled != 0)) continue;
    child->SetControlEnabled(enabled);
    if (child->IsVisible()) child->UpdateControl(1, 0);
  }
}

int MPanel::OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  return OnMessage(id, code, wparam, lparam);
}

// When the parent is a panel too, its OnBaseMessage leads back here, so a notification climbs
// through nested panels. Without a parent the result is 0.
int MPanel::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  return parent_ ? parent_->OnBaseMessage(id, code, wparam, lparam) : 0;
}

int MPanel::OnControlUpdate(CRect rect, int redraw, MControl* control) {
  if (!control) return 0;
  if (redraw) control->SetUpdate(0, 0);
  CRect area = rect;
  // A control that is not a direct child, such as an area, counts as lying beneath all children,
  // so the search starts at once; otherwise it starts after the control's own place in the list.
  // Overlap is tested against the requested rect, not the growing union.
  if (attached_) {
    // Children drawn over the requesting one must render again.
    bool after = !children_.Contains(control);
    for (MControl* child : children_.items) {
      if (child == control) {
        after = true;
        continue;
      }
      if (!after || !child->IsVisible() || !child->GetRect().Intersects(rect)) continue;
      child->SetUpdate(0, 0);
      area = area.Union(child->GetRect());
    }
  }
  const CPoint offset = GetScrollOffset();
  // Child rects are in content coordinates: with a vertical offset of 150, an area starting at 400
  // is invalidated from 250.
  area.OffsetRect(-offset.x, -offset.y);
  InvalidateRect(&area, 1);
  return 0;
}

LRESULT MPanel::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  for (MControl* child : children_.items) {
    if (child->OnWindowMessage(msg, wparam, lparam)) return 1;
  }
  return 0;
}
