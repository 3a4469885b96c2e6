// MTabCtrl: a strip of icon tabs, horizontal or vertical, each bound to a
// page control that is shown while its tab is selected. The tabs show no
// text; a tab's text is its tooltip. A page change can slide the old page
// out and the new one in.
//
// Sections: items · layout · selection · look · input · sliding
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "lumo/core/mcontrol_font.h"
#include "lumo/core/render/owned_skin_image.h"

class MTabLayout;

enum TAB_TYPE : int { TabHorizontal = 0, TabVertical = 1 };

struct TabItemInfo {
  int visible = 1;
  OwnedSkinImage image;  // the tab's icon strip, owned
  int frame_width = 0;
  int frame_height = 0;
  int frame_count = 3;
  CRect rect;  // window coordinates; callers may adjust it
  std::wstring text;
  unsigned id = 0;
  int tooltip = 0;  // nonzero: the text is offered again through SetTabTooltip
  MControl* page = nullptr;  // not owned
};

class LUMO_API MTabCtrl : public MControlFont {
 public:
  MTabCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  ~MTabCtrl() override;

  // ---- items ---------------------------------------------------------------------
  // frame_count -1 means 3; width 0 takes the icon's frame width.
  int InsertItem(unsigned id, const wchar_t* text, const wchar_t* image_file, MControl* page, int frame_count,
                 int width);
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  TabItemInfo* GetItemInfo(int index);
  unsigned GetItemID(int index) const;
  int GetItemVisible(int index) const;
  // Stores and lays out.
  void SetItemVisible(int index, int visible);
  // The tooltip text; 0 outside the items.
  int SetItemText(int index, const wchar_t* text);
  // A page that is one of the strip's own children goes with its tab.
  void DeleteItem(int index);
  // Only "MTabLayout": a visible page owned by the strip; null otherwise.
  MTabLayout* CreatePanel(const wchar_t* class_name, unsigned id, CRect rect);

  // ---- layout ----------------------------------------------------------------------
  void SetTabType(TAB_TYPE type) { type_ = type; }
  void SetTabCtrlWidth(int width) { tab_width_ = width; }
  void SetTabCtrlHeight(int height) { tab_height_ = height; }
  int GetCtrlWidth() const { return tab_width_; }
  int GetCtrlHeight() const { return tab_height_; }
  void SetLeftRightPading(int left, int right) { pad_left_ = left, pad_right_ = right; }
  void SetTopBottomPading(int top, int bottom) { pad_top_ = top, pad_bottom_ = bottom; }
  void SetItemWidth(int maximum, int minimum, int relayout);
  void SetItemHeight(int maximum, int minimum, int relayout);
  void RefreshItems();

  // ---- selection ---------------------------------------------------------------------
  // Selects, notifies (before the pages change) and returns the previous selection.
  int SetSelectItem(int index);
  long AccessibleRole() const override;
  // The tab strip is named by its selected item; its value is that item too.
  std::wstring AccessibleName() const override;
  std::wstring AccessibleValue() const override;
  int GetSelectItem() const { return selected_; }
  int GetHoverItem() const { return hover_; }

  // ---- tooltips and sliding ------------------------------------------------------------
  void SetTabTooltip(int index, const std::wstring& text);
  void ClearTabTooltip() {}
  void EnableAnimateChangeTab(int on) { animate_change_ = on; }
  void SetUpdataRect(CRect rect) { update_rect_ = rect; }
  int IsSliding() const { return sliding_; }

  // ---- control overrides -----------------------------------------------------------------
  void SetControlRect(CRect rect) override;
  void SetControlVisible(int visible) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int DrawSubControls(HDC& hdc, CRect clip) override;
  int OnCheckMouseResponse(unsigned flags, CPoint point) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  int OnControlTimer() override;
  int OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;

 private:
  static constexpr unsigned kSlideTimer = 100;

  bool Valid(int index) const { return index >= 0 && index < GetItemCount(); }
  // Lays the items out; gap adds one pixel between vertical tabs.
  void Layout(bool gap);
  // Shows exactly the selected tab's page (none while sliding).
  void ShowPages();
  int ComputeSize(int maximum, int minimum, int available) const;
  CRect StripArea() const;
  void DrawSliding(HDC& hdc);

  TAB_TYPE type_ = TabHorizontal;
  std::vector<TabItemInfo> items_;
  int item_width_ = 0;
  int item_height_ = 0;
  int max_width_ = 0;
  int min_width_ = 0;
  int max_height_ = 0;
  int min_height_ = 0;
  int tab_height_ = 0;
  int tab_width_ = 0;
  int hover_ = -1;
  int selected_ = -1;
  int previous_ = -1;
  int animate_change_ = 0;
  int slide_offset_ = 0;
  int pad_left_ = 0;
  int pad_right_ = 0;
  int pad_top_ = 0;
  int pad_bottom_ = 0;
  int last_tooltip_ = -1;
  CRect update_rect_;
  int sliding_ = 0;
};
