// Scroll bars: MScroll holds range, position, page and step and moves its
// thumb along one axis; CScrollVertical and CScrollHorizontal give it an
// axis and a look. Every panel owns one of each (ids 1 and 2).
//
// Geometry (vertical; horizontal uses x): L = bar length; an automatic page
// is L (or range / 10 when L × 10 < range); thumb length T = page / range × L,
// at least 100 (or L − 50 on short bars); thumb start = top + position /
// range × (L − T).
#pragma once
#include "lumo/core/mcontrol_font.h"

class LUMO_API MScroll : public MControlFont {
 public:
  MScroll(MObject* parent, unsigned id, CRect rect, int visible);

  int SetScrollCurrentPos(int position);
  // The same, with the position scaled against range − length.
  int SetScrollCurrentPosEx(int position);
  // A new range; an automatic page is recomputed.
  int SetScrollMaxRange(int range);
  // A nonzero page turns the automatic page off; a zero step keeps the step.
  int SetScrollSize(int page, int step);
  int SetScrollInfo(int range, int position, int page, int step);
  // Moves by n steps within 0 … range; 1 when the position changed.
  int ScrollRow(int rows);
  void SetScrollFinalPos() { position_ = range_; }
  int GetScrollMaxRange() const { return range_; }
  int GetScrollCurrentPos() const { return position_; }
  int GetScrollPage() const { return page_; }
  int GetScrollStep() const { return step_; }
  int IsScrollable() const { return scrollable_; }
  // 1 while a mouse-driven move is being reported to the parent.
  int IsChangeing() const { return changing_; }
  CRect GetThumbRect() const { return thumb_; }
  int GetThumbState() const { return thumb_state_; }

  // Moves the thumb by pixels (kept inside the bar), derives the position
  // and notifies the parent; returns the pixels applied.
  virtual int MoveRange(int pixels);
  // Lays the thumb out from range, page and position; returns the position.
  virtual int SetRange();
  virtual int SetRangeEx();

  void SetControlRect(CRect rect) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;

 protected:
  // The concrete bars draw the track and the thumb of the current state.
  virtual void DrawBar(Gdiplus::Graphics& g, const CRect& box) = 0;
  // Coordinates along the bar's axis.
  virtual bool IsVertical() const = 0;
  int Along(const CPoint& p) const { return IsVertical() ? p.y : p.x; }
  int Start(const RECT& r) const { return IsVertical() ? r.top : r.left; }
  int End(const RECT& r) const { return IsVertical() ? r.bottom : r.right; }
  void SetThumb(int start, int length);
  int Layout(int position_scale);

  int thumb_state_ = 0;
  int over_ = 0;
  int scrollable_ = 0;
  int range_ = 1000;
  int position_ = 0;
  int page_ = 0;
  int step_ = 10;
  CRect thumb_;
  int auto_page_ = 0;
  int changing_ = 0;
  int anchor_ = -1;
};

class LUMO_API CScrollVertical : public MScroll {
 public:
  CScrollVertical(MObject* parent, unsigned id, CRect rect, int visible);
  // Takes the window's vertical strip (resource) or "img_scroll_v.png".
  void InitControl(PaintManager* manager) override;

 protected:
  bool IsVertical() const override { return true; }
  void DrawBar(Gdiplus::Graphics& g, const CRect& box) override;
};

class LUMO_API CScrollHorizontal : public MScroll {
 public:
  CScrollHorizontal(MObject* parent, unsigned id, CRect rect, int visible);
  // Takes the window's horizontal strip (resource) or "img_scroll_h.png".
  void InitControl(PaintManager* manager) override;

 protected:
  bool IsVertical() const override { return false; }
  void DrawBar(Gdiplus::Graphics& g, const CRect& box) override;
};
