// MPanel: the container control. It creates children by class name (the
// panel's table), owns a vertical and a horizontal scroll bar (ids 1 and 2),
// shifts mouse points into its scrolled content, passes its children's
// notifications to its own parent unchanged and turns their repaint
// requests into one invalidation of the whole panel.
#pragma once
#include "lumo/core/mcontrol_font.h"

class CScrollHorizontal;
class CScrollVertical;

class LUMO_API MPanel : public MControlFont {
 public:
  static constexpr int kBarThickness = 5;

  MPanel(MObject* parent, unsigned id, CRect rect, int visible);
  ~MPanel() override;

  CScrollVertical* GetScrollVertical() const { return vertical_; }
  CScrollHorizontal* GetScrollHorizontal() const { return horizontal_; }
  void SetVirtualHeight(int height) { virtual_height_ = height; }
  void SetVirtualWidth(int width) { virtual_width_ = width; }
  int GetVirtualHeight() const { return virtual_height_; }
  int GetVirtualWidth() const { return virtual_width_; }
  void SetEnableScroll(int enable) { scroll_enabled_ = enable; }
  int GetEnableScroll() const { return scroll_enabled_; }
  // The content offset of the scrolled children.
  CPoint GetScrollOffset() const;

  virtual MControl* CreateArea(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title, int p1,
                               int p2);
  // Kind 1 lists the new control among the children, 0 among the areas.
  virtual MControl* CreateControl(unsigned kind, MObject* parent, const wchar_t* class_name, unsigned id,
                                  CRect rect, const wchar_t* title, int p1, int p2);
  virtual MControl* CreateControl(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title,
                                  int p1, int p2);
  // Lists a control built by its constructor as a child, attached to the
  // panel's manager; the panel owns it from now on.
  void AddControl(MControl* control);
  // The same for a control drawn beneath the children.
  void AddArea(MControl* control);

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  void SetControlVisible(int visible) override;
  void SetControlEnabled(int enabled) override;
  void DrawControl(HDC& hdc, CRect clip) override {}
  int DrawSubControls(HDC& hdc, CRect clip) override;
  int OnMousePointChange(CPoint& point) override;
  int OnControlScroll(int bar, unsigned down, CPoint point) override;
  int OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  int OnControlUpdate(CRect rect, int redraw, MControl* control) override;
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

 protected:
  // Content extent from the children, bar placement and visibility.
  void LayoutBars();
  // Whether the content is scrolled at all (scrolling on, content too big).
  bool IsScrolling() const;

  int virtual_height_ = 0;
  int virtual_width_ = 0;
  CScrollVertical* vertical_ = nullptr;
  CScrollHorizontal* horizontal_ = nullptr;
  int scroll_enabled_ = 1;
  int attached_ = 0;
};
