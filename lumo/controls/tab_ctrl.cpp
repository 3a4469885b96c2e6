/*
 * Keeps a row or column of icon tabs and shows the page of the selected one. Size limits and the
 * item count give a common tab size, Layout turns it into window rectangles, and drawing and hit
 * testing both read those rectangles. Changes to the items or the control's rectangle go through
 * RefreshItems, which settles the selection before ShowPages acts on it. A mouse move records the
 * hovered tab and the release selects it. With animation on, sliding_ hides the pages while timer
 * ticks move slide_offset_ and DrawSliding paints both pages itself.
 */
#include "lumo/controls/tab_ctrl.h"

#include <oleacc.h>

#include <algorithm>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/tab_layout.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/manager.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/owned_skin_image.h"
#include "lumo/core/render/skin_paths.h"

LUMO_REGISTER_CONTROL(MTabCtrl, MakePlainControl);

namespace {
// Looks of the strip: normal, hovered, selected (and a fourth, never shown).
constexpr int kVerticalLooks = 4;
constexpr int kHorizontalLooks = 3;
constexpr int kSlideDivisions = 10;
}  // namespace

MTabCtrl::MTabCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  frame_count_ = 3;
}

MTabCtrl::~MTabCtrl() {
  // The manager holds this pointer for the timer, so it must be stopped before the strip goes
  // away.
  if (manager_) manager_->KillTimer(this);
}

// ---- items ---------------------------------------------------------------------------

int MTabCtrl::InsertItem(unsigned id, const wchar_t* text, const wchar_t* image_file, MControl* page,
                         int frame_count, int width) {
  TabItemInfo item;
  item.id = id;
  item.text = text ? text : L"";
  item.page = page;
  item.frame_count = frame_count == -1 ? 3 : std::max(frame_count, 1);
  if (image_file) item.image = LoadOwnedSkinImage(SkinFolder(Manager::GetTheme()) + image_file);
  if (item.image) {
    item.frame_width = static_cast<int>(item.image->GetWidth()) / item.frame_count;
    item.frame_height = static_cast<int>(item.image->GetHeight());
  }
  // This width matters while item_width_ is 0: Layout then keeps each tab's own rectangle width.
  const int w = width ? width : item.frame_width;
  item.rect = CRect(rect_.left, rect_.top, rect_.left + w, rect_.bottom);
  items_.push_back(std::move(item));
  // Needed even though the size setters can lay out again: they return early when the common size
  // has not changed, and the new tab would keep its provisional place.
  Layout(false);
  if (type_ == TabVertical) {
    SetItemHeight(max_height_, min_height_, 1);
  } else {
    SetItemWidth(max_width_, min_width_, 1);
  }
  UpdateControl(1, 0);
  return 1;
}

// The pointer leads into the items_ vector, so inserting or deleting a tab can invalidate it;
// don't keep it.
TabItemInfo* MTabCtrl::GetItemInfo(int index) { return Valid(index) ? &items_[index] : nullptr; }

unsigned MTabCtrl::GetItemID(int index) const { return Valid(index) ? items_[index].id : 0; }

int MTabCtrl::GetItemVisible(int index) const { return Valid(index) ? items_[index].visible : 0; }

void MTabCtrl::SetItemVisible(int index, int visible) {
  if (!Valid(index)) return;
  items_[index].visible = visible;
  RefreshItems();
}

int MTabCtrl::SetItemText(int index, const wchar_t* text) {
  if (!Valid(index)) return 0;
  // No repaint is needed, because DrawControl paints icons only.
  items_[index].text = text ? text : L"";
  return 1;
}

void MTabCtrl::DeleteItem(int index) {
  if (!Valid(index)) return;
  // Read before the erase, which destroys the item holding the pointer.
  MControl* page = items_[index].page;
  items_.erase(items_.begin() + index);
  // The selected tab stays selected when an earlier one goes.
  if (index < selected_) --selected_;
  if (index < hover_) --hover_;
  // Pages that are not children of the strip are left to their owner.
  if (page && children_.Contains(page)) RemoveControl(page);
  // The shares depend on the item count, so they are worked out again after the erase. Passing 0
  // leaves the layout to the single RefreshItems below.
  SetItemWidth(max_width_, min_width_, 0);
  SetItemHeight(max_height_, min_height_, 0);
  RefreshItems();
}

MTabLayout* MTabCtrl::CreatePanel(const wchar_t* class_name, unsigned id, CRect rect) {
  if (!class_name || std::wstring(class_name) != L"MTabLayout") return nullptr;
  // The page is made a child here but belongs to no tab until it is passed to InsertItem.
  auto* page = new MTabLayout(this, id, rect, 1);
  if (manager_) page->SetManager(manager_);
  children_.Append(page);
  return page;
}

// ---- layout ----------------------------------------------------------------------------

int MTabCtrl::ComputeSize(int maximum, int minimum, int available) const {
  // A minimum of 0 turns sharing off. If the maximum is 0 too, the result is 0 and Layout falls
  // back to other sizes.
  if (minimum <= 0) return maximum;
  // The item count must not be 0; both callers return before this when there are no items.
  const int share = available / GetItemCount();
  // With 400 pixels, minimum 60 and maximum 120, three tabs get 120 (share 133), five get 80, and
  // eight get 60 (share 50), which runs past the available space.
  return share < minimum ? minimum : share >= maximum ? maximum : share;
}

void MTabCtrl::SetItemWidth(int maximum, int minimum, int relayout) {
  // The limits are stored even without items, so that InsertItem and SetControlRect can apply them
  // later.
  max_width_ = maximum;
  min_width_ = minimum;
  if (items_.empty()) return;
  const int w = ComputeSize(maximum, minimum, rect_.Width() - pad_left_ - pad_right_);
  if (w == item_width_) return;
  item_width_ = w;
  if (relayout) RefreshItems();
}

void MTabCtrl::SetItemHeight(int maximum, int minimum, int relayout) {
  max_height_ = maximum;
  min_height_ = minimum;
  if (items_.empty()) return;
  const int h = ComputeSize(maximum, minimum, rect_.Height() - pad_top_ - pad_bottom_);
  if (h == item_height_) return;
  item_height_ = h;
  if (relayout) RefreshItems();
}

void MTabCtrl::Layout(bool gap) {
  int x = rect_.left + pad_left_;
  int y = rect_.top + pad_top_;
  for (TabItemInfo& item : items_) {
    if (!item.visible) {
      // An empty rectangle takes no room and contains no point, so a hidden tab is never hit.
      item.rect = CRect();
      continue;
    }
    if (type_ == TabHorizontal) {
      const int w = item_width_ ? item_width_ : item.rect.Width();
      const int h = tab_height_ ? tab_height_ : item.frame_height;
      item.rect = CRect(x, y, x + w, y + h);
      x += w;
    } else {
      // The common height wins, then the strip's set height, then the icon's own. With a gap and a
      // height of 40, tabs start at offsets 0, 41 and 82 from the top padding.
      const int h = item_height_ ? item_height_ : tab_height_ ? tab_height_ : item.frame_height;
      const int w = tab_width_ ? tab_width_ : item.rect.Width();
      item.rect = CRect(x, y, x + w, y + h);
      y += h + (gap ? 1 : 0);
    }
  }
}

void MTabCtrl::RefreshItems() {
  Layout(true);
  // Happens when the last tab was selected and is deleted: the last visible tab takes over, or
  // none. An index still in range is kept, so deleting a selected middle tab selects its
  // successor.
  if (selected_ >= GetItemCount()) {
    selected_ = -1;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
      if (items_[i].visible) {
        selected_ = i;
        break;
      }
    }
  }
  if (hover_ >= GetItemCount()) hover_ = -1;
  ShowPages();
  UpdateControl(1, 0);
}

void MTabCtrl::ShowPages() {
  for (int i = 0; i < GetItemCount(); ++i) {
    // Pages stay hidden during a slide because DrawSliding paints them; a visible page would also
    // be drawn at its final place by DrawSubControls.
    if (items_[i].page) items_[i].page->SetVisible(i == selected_ && visible_ && !sliding_ ? 1 : 0);
  }
}

void MTabCtrl::SetControlRect(CRect rect) {
  // First, because the shares and the layout below are computed from rect_.
  MControlFont::SetControlRect(rect);
  SetItemWidth(max_width_, min_width_, 0);
  SetItemHeight(max_height_, min_height_, 0);
  RefreshItems();
}

void MTabCtrl::SetControlVisible(int visible) {
  MControlFont::SetControlVisible(visible);
  ShowPages();
}

// ---- selection --------------------------------------------------------------------------

int MTabCtrl::SetSelectItem(int index) {
  // An unchanged or invalid index sends no notification and returns the current selection.
  if (index == selected_ || index < 0 || index >= GetItemCount()) return selected_;
  previous_ = selected_;
  selected_ = index;
  hover_ = -1;
  SendMessageW(NotifyClicked, static_cast<unsigned>(index), 0);
  // The first selection has no previous tab and so appears without a slide. sliding_ must be set
  // before ShowPages, or the new page would show at once.
  if (animate_change_ && previous_ >= 0 && manager_) {
    slide_offset_ = 0;
    sliding_ = 1;
    manager_->SetTimer(this, kSlideTimer, 30);
  }
  ShowPages();
  UpdateControl(0, 0);
  return previous_;
}

long MTabCtrl::AccessibleRole() const { return ROLE_SYSTEM_PAGETABLIST; }

std::wstring MTabCtrl::AccessibleName() const {
  const std::wstring own = MControlFont::AccessibleName();
  return own.empty() ? AccessibleValue() : own;
}

std::wstring MTabCtrl::AccessibleValue() const { return Valid(selected_) ? items_[selected_].text : L""; }

void MTabCtrl::SetTabTooltip(int index, const std::wstring& text) {
  // last_tooltip_ limits the offer to one per visit to a tab; leaving the control resets it to -1.
  if (Valid(index) && index != last_tooltip_) {
    const TabItemInfo& item = items_[index];
    if (item.tooltip || (item.page && item.page->GetTooltip().empty())) MControl::SetTooltip(text, item.rect);
  }
  last_tooltip_ = index;
}

// ---- look ---------------------------------------------------------------------------------

CRect MTabCtrl::StripArea() const {
  CRect area = rect_;
  if (type_ == TabHorizontal) {
    area.bottom = area.top + tab_height_;
  } else {
    area.right = area.left + tab_width_;
  }
  return area;
}

void MTabCtrl::DrawControl(HDC& hdc, CRect) {
  const bool vertical = type_ == TabVertical;
  int strip_h = tab_height_;
  // Icons taller than the set strip height enlarge the looks, so they are not cut off.
  for (const TabItemInfo& item : items_) strip_h = std::max(strip_h, item.frame_height);
  const int look_w = vertical ? tab_width_ : rect_.Width();
  const int look_h = vertical ? rect_.Height() : strip_h;
  const int looks = vertical ? kVerticalLooks : kHorizontalLooks;
  if (look_w <= 0 || look_h <= 0) return;
  const int cx = vertical ? look_w * looks : look_w;
  const int cy = vertical ? look_h : look_h * looks;
  Surface& cache = GetCache();
  // The cache holds every look of the whole strip, side by side when vertical and stacked when
  // horizontal. Hover and selection changes can then be copied from it without drawing the icons
  // again.
  if (!update_ || cache.Width() != cx || cache.Height() != cy) {
    if (!UpdateMemDC(hdc, cx, cy)) return;
    // Each look starts from the window background, which shows through wherever the icons are
    // transparent.
    for (int i = 0; i < looks; ++i) {
      ::BitBlt(cache.DC(), vertical ? i * look_w : 0, vertical ? 0 : i * look_h, look_w, look_h, hdc, rect_.left,
               rect_.top, SRCCOPY);
    }
    SurfaceGraphics canvas(cache);
    if (!canvas.IsValid()) return;
    for (int i = 0; i < looks; ++i) {
      int x = pad_left_;
      for (const TabItemInfo& item : items_) {
        if (!item.visible) continue;
        if (item.image) {
          if (vertical) {
            DrawStripFrameAt(canvas.G(), item.image.get(), item.frame_width, item.frame_height,
                             std::min(i, item.frame_count - 1),
                             i * look_w + pad_left_ + (item.rect.Width() - item.frame_width) / 2,
                             item.rect.top - rect_.top + (item.rect.Height() - item.frame_height) / 2);
          } else {
            // Horizontal strips use frame 1 for the hover look and frame 0 otherwise; the selected
            // tab borrows the hover look below.
            const int frame = i == 1 && item.frame_count > 1 ? 1 : 0;
            DrawStripFrameAt(canvas.G(), item.image.get(), item.frame_width, item.frame_height, frame,
                             x + (item.rect.Width() - item.frame_width) / 2, i * look_h + 10);
          }
        }
        x += item.rect.Width();
      }
    }
  }
  ::BitBlt(hdc, rect_.left, rect_.top, look_w, look_h, cache.DC(), 0, 0, SRCCOPY);
  // The hovered tab from the hover look, then the selected one from its own.
  const auto show = [&](int index, int look) {
    if (!Valid(index) || !items_[index].visible) return;
    const CRect& r = items_[index].rect;
    // A vertical strip 48 wide has its selected look at x = 96 in the cache, at the same height as
    // on the window.
    const int sx = r.left - rect_.left + (vertical ? look * look_w : 0);
    const int sy = r.top - rect_.top + (vertical ? 0 : look * look_h);
    ::BitBlt(hdc, r.left, r.top, r.Width(), r.Height(), cache.DC(), sx, sy, SRCCOPY);
  };
  show(hover_, 1);
  // Copied last, so the selected look wins when that tab is also hovered.
  show(selected_, vertical ? 2 : 1);
}

// ---- input ----------------------------------------------------------------------------------

int MTabCtrl::OnCheckMouseResponse(unsigned, CPoint point) {
  // Points outside the tab band are accepted; inside it only visible tabs are, so the bare part of
  // the band answers 0.
  if (!StripArea().PtInRect(point)) return 1;
  for (const TabItemInfo& item : items_) {
    if (item.visible && item.rect.PtInRect(point)) return 1;
  }
  return 0;
}

int MTabCtrl::OnControlMouseMove(unsigned, CPoint point) {
  const int old = hover_;
  if (rect_.PtInRect(point)) {
    // Still on the same tab: only the tooltip is refreshed. A newly entered tab gets its tooltip
    // here on the next move, since the search below just records the index.
    if (Valid(hover_) && items_[hover_].visible && items_[hover_].rect.PtInRect(point)) {
      const TabItemInfo& item = items_[hover_];
      MControl::SetTooltip(item.text, item.rect);
      if (item.tooltip) {
        SetTabTooltip(hover_, item.text);
      } else if (item.page && item.page->GetTooltip().empty()) {
        SetTabTooltip(hover_, L"");
      }
      return 0;
    }
    hover_ = -1;
    ClearTooltip();
    for (int i = 0; i < GetItemCount(); ++i) {
      if (items_[i].visible && items_[i].rect.PtInRect(point)) {
        hover_ = i;
        break;
      }
    }
  } else {
    hover_ = -1;
    last_tooltip_ = -1;
    // Checked by id so that another control's tooltip is not cleared.
    if (manager_ && manager_->GetTooltipCtrlID() == static_cast<int>(id_)) ClearTooltip();
  }
  if (hover_ == old) return 0;
  UpdateControl(0, 0);
  return 1;
}

int MTabCtrl::OnControlLButtonDown(unsigned, CPoint) { return 0; }

int MTabCtrl::OnControlLButtonUp(unsigned, CPoint point) {
  if (point.x <= 0 || point.y <= 0) return 0;
  // Relies on the hover_ left by the last mouse move. SetSelectItem resets it, so the hover look
  // returns only with a further move.
  if (Valid(hover_) && items_[hover_].rect.PtInRect(point)) SetSelectItem(hover_);
  UpdateControl(0, 0);
  return 0;
}

int MTabCtrl::OnControlScroll(int bar, unsigned down, CPoint point) {
  // The wheel is passed on only while the pointer is over the selected tab itself.
  if (!Valid(selected_) || !items_[selected_].page || !items_[selected_].rect.PtInRect(point)) return 0;
  return items_[selected_].page->OnScroll(bar, down, point);
}

int MTabCtrl::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
  if (!Valid(selected_) || !items_[selected_].page) return 0;
  return items_[selected_].page->OnKeyDown(vk, repeat, modifiers);
}

int MTabCtrl::OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  return OnMessage(id, code, wparam, lparam);
}

int MTabCtrl::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  // Messages arriving through OnBaseMessage come here too and go up unchanged, so the strip's
  // parent receives them.
  return parent_ ? parent_->OnBaseMessage(id, code, wparam, lparam) : 0;
}

// ---- sliding ------------------------------------------------------------------------------------

int MTabCtrl::OnControlTimer() {
  if (!sliding_ || !Valid(selected_) || !items_[selected_].page) {
    sliding_ = 0;
    if (manager_) manager_->KillTimer(this, kSlideTimer);
    return 0;
  }
  const CRect page = items_[selected_].page->GetRect();
  const int size = type_ == TabHorizontal ? page.Width() : page.Height();
  // At least one pixel, so a tiny page still finishes. A page 305 wide moves 30 per tick and ends
  // on the eleventh, at 330.
  const int step = std::max(size / kSlideDivisions, 1);
  // Moving to a later tab counts up from 0 to the page size, moving to an earlier one down to its
  // negative.
  if (selected_ > previous_) {
    slide_offset_ += step;
    if (slide_offset_ >= size) sliding_ = 0;
  } else {
    slide_offset_ -= step;
    if (size + slide_offset_ < 1) sliding_ = 0;
  }
  if (!sliding_) {
    if (manager_) manager_->KillTimer(this, kSlideTimer);
    // Only now, with sliding_ cleared, can the selected page be shown.
    ShowPages();
  }
  CRect area = update_rect_.IsRectEmpty() ? page : update_rect_;
  area = area.Union(page).Union(rect_);
  InvalidateRect(&area, 0);
  return 1;
}

int MTabCtrl::DrawSubControls(HDC& hdc, CRect clip) {
  if (sliding_) DrawSliding(hdc);
  return MControlFont::DrawSubControls(hdc, clip);
}

void MTabCtrl::DrawSliding(HDC& hdc) {
  MControl* old_page = Valid(previous_) ? items_[previous_].page : nullptr;
  MControl* new_page = items_[selected_].page;
  if (!new_page) return;
  const CRect r = new_page->GetRect();
  const int w = r.Width();
  const int h = r.Height();
  // Each page drawn on its own over a copy of the window behind it.
  const auto render = [&](MControl* page, Surface& surface) {
    // Sized to the page's right and bottom edges, since pages draw in window coordinates.
    if (!surface.Create(r.right, r.bottom)) return false;
    ::BitBlt(surface.DC(), r.left, r.top, w, h, hdc, r.left, r.top, SRCCOPY);
    // A tab without a page slides as plain background. A real page is made visible just for this
    // draw, then hidden again until the slide ends.
    if (page) {
      HDC dc = surface.DC();
      page->SetUpdate(0, 0);
      page->SetControlVisible(1);
      page->Draw(dc, r);
      page->SetControlVisible(0);
      page->SetUpdate(0, 0);
    }
    return true;
  };
  Surface before;
  Surface after;
  if (!render(old_page, before) || !render(new_page, after)) return;
  const bool across = type_ == TabHorizontal;
  const int g = slide_offset_;
  const int span = across ? w : h;
  const int shift = std::clamp(g, -span, span);
  const auto blit = [&](HDC src, int dst_from, int src_from, int length) {
    if (length <= 0) return;
    if (across) {
      ::BitBlt(hdc, r.left + dst_from, r.top, length, h, src, r.left + src_from, r.top, SRCCOPY);
    } else {
      ::BitBlt(hdc, r.left, r.top + dst_from, w, length, src, r.left, r.top + src_from, SRCCOPY);
    }
  };
  // With a span of 300 and a shift of 90, the old page's 90-299 land at 0-209 and the new page's
  // 0-89 at 210-299. At -90 the old page's 0-209 move to 90 and the new page's 210-299 fill the
  // start.
  if (shift >= 0) {
    blit(before.DC(), 0, shift, span - shift);
    blit(after.DC(), span - shift, 0, shift);
  } else {
    blit(before.DC(), -shift, 0, span + shift);
    blit(after.DC(), 0, span + shift, -shift);
  }
}
