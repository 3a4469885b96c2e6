/*
 * Draws coloured rectangles through DrawLookColumns, using a single look. The setters store values
 * and request an update; DrawControl reads them when it paints. CArea either fills directly or
 * blends a temporary solid surface along a ramp, while CTextArea fills directly and puts its title
 * on top.
 */
#include "lumo/controls/area.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(CArea, MakePlainControl);

namespace {

// The red byte is the lowest in this colour order, so 0x0000FF is red; GDI+ takes the channels
// separately.
Gdiplus::Color FromColorRef(unsigned long colour, BYTE alpha) {
  return Gdiplus::Color(alpha, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A solid fill, or with a frame: the frame colour all over and the fill
// inset by one pixel.
void FillArea(Gdiplus::Graphics& g, const CRect& box, Gdiplus::Color fill, bool frame, Gdiplus::Color frame_colour) {
  CRect inner = box;
  if (frame) {
    Gdiplus::SolidBrush outer(frame_colour);
    g.FillRectangle(&outer, box.left, box.top, box.Width(), box.Height());
    // The inset leaves the frame colour visible as a ring: a 10 by 10 box gets an 8 by 8 fill.
    inner.DeflateRect(1, 1);
  }
  Gdiplus::SolidBrush brush(fill);
  g.FillRectangle(&brush, inner.left, inner.top, inner.Width(), inner.Height());
}

}  // namespace

CArea::CArea(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControl(parent, id, rect, visible, enabled, 1) {}

void CArea::SetTransparent(int from, int to, unsigned long colour) {
  from_ = from;
  to_ = to;
  colour_ = colour;
  UpdateControl(1, 0);
}

void CArea::SetFrame(int on, Gdiplus::Color colour, int) {
  frame_ = on;
  frame_colour_ = colour;
  UpdateControl(1, 0);
}

void CArea::SetDirection(int vertical) {
  direction_ = vertical ? 1 : 0;
  UpdateControl(1, 0);
}

void CArea::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    const Gdiplus::Color fill = FromColorRef(colour_, 0xFE);
    // The frame is drawn on this path alone. The initial 80 and 80 take the ramp, so SetFrame
    // shows nothing until SetTransparent sets both to 0.
    if (from_ == 0 && to_ == 0) {
      FillArea(column.g, column.box, fill, frame_ != 0, frame_colour_);
      return;
    }
    // The solid colour blended over the background along the ramp.
    Surface solid;
    // If the surface cannot be created, the column gets no colour in this pass.
    if (!solid.Create(column.box.Width(), column.box.Height())) return;
    const CRect source(0, 0, column.box.Width(), column.box.Height());
    // The mask drops anything above the 24 colour bits, so the alpha comes from the second
    // argument alone.
    solid.Fill(source, PremultipliedFromColorRef(colour_ & 0xFFFFFF, 0xFE));
    HDC dst = column.dc;
    HDC src = solid.DC();
    // Both directions share the same source and percentages; from_ applies at the top or left, to_
    // at the bottom or right.
    if (direction_) {
      MRender::DrawVerticalTransition(dst, src, column.box, source, from_, to_);
    } else {
      MRender::DrawHorizontalTransition(dst, src, column.box, source, from_, to_);
    }
  });
}

// ---- CTextArea ------------------------------------------------------------------

CTextArea::CTextArea(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
    : MControlFont(parent, id, rect, title, visible, enabled, 1) {}

// The percentages are accepted to match CArea's call and ignored.
void CTextArea::SetTransparent(int, int, unsigned long colour) {
  colour_ = colour;
  UpdateControl(1, 0);
}

void CTextArea::SetFrame(int on, Gdiplus::Color colour, int) {
  frame_ = on;
  frame_colour_ = colour;
  UpdateControl(1, 0);
}

void CTextArea::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    // The fill comes first because it covers the whole box; the title is then centred both ways
    // over it.
    FillArea(column.g, column.box, FromColorRef(colour_, 0xFF), frame_ != 0, frame_colour_);
    DrawControlText(column.g, *this, title_, ToRectF(column.box), text_colour_, Gdiplus::StringAlignmentCenter,
                    Gdiplus::StringAlignmentCenter);
  });
}
