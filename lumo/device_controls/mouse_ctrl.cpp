// MouseCtrl: per button a line from a point on the mouse to a label box
// that shows the assignment, drawn with the control's two-frame strip.
#include <algorithm>
#include <memory>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/render/render.h"
#include "lumo/device_controls/button_map_ctrl.h"

LUMO_REGISTER_CONTROL(MouseCtrl, MakePlainVisibleControl);

namespace {
constexpr Gdiplus::ARGB kQuiet = 0xFF6D6D6D;
constexpr Gdiplus::ARGB kBright = 0xFFFFFFFF;
constexpr Gdiplus::ARGB kDarkText = 0xFF050505;
constexpr float kDotDiameter = 4.0f;
constexpr int kLabelCorner = 4;
// A long assignment widens its label up to this, away from the mouse.
constexpr int kLabelMaxWidth = 150;
constexpr int kLabelPadding = 12;
}  // namespace

// Its labels are clicked to pick a button: the keyboard reaches it too.
MouseCtrl::MouseCtrl(MObject* parent, unsigned id, CRect rect, int visible) : ButtonMapCtrl(parent, id, rect, visible) {
  tab_stop_ = 1;
}

int MouseCtrl::AddItem(const wchar_t* text, int key_value, int direction, CPoint start, CPoint end) {
  auto item = std::make_unique<ButtonMapItem>();
  item->text = text ? text : L"";
  item->key_value = key_value;
  item->direction = direction;
  item->start = start;
  item->end = end;
  return Append(std::move(item));
}

void MouseCtrl::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    column.g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const std::unique_ptr<Gdiplus::Font> font = MakeControlFont(*this);
    const float s = scale_;
    const auto scaled = [s](int v) { return static_cast<int>(v * s); };
    for (size_t i = 0; i < items_.size(); ++i) {
      ButtonMapItem& item = *items_[i];
      const bool lit = Highlighted(static_cast<int>(i));
      const CPoint start(scaled(item.start.x), scaled(item.start.y));
      const CPoint end(scaled(item.end.x), scaled(item.end.y));
      const CPoint origin(column.box.left, column.box.top);
      const Gdiplus::Color line(lit ? kBright : kQuiet);
      Gdiplus::Pen pen(line, 1.0f);
      column.g.DrawLine(&pen, static_cast<INT>(origin.x + start.x), static_cast<INT>(origin.y + start.y),
                        static_cast<INT>(origin.x + end.x), static_cast<INT>(origin.y + end.y));

      const bool right = item.direction == 1;
      const CPoint dot = right ? start : end;
      const int half = scaled(kLabelHalfHeight);
      // A long assignment widens its label away from the mouse, as far as
      // the control reaches; what still does not fit ends in an ellipsis.
      const int room = right ? rect_.Width() - end.x - scaled(2) : start.x - scaled(2);
      const int widest = std::max(scaled(kLabelWidth), std::min(room, scaled(kLabelMaxWidth)));
      const std::wstring shown = FittedText(*font, item.text, widest - scaled(kLabelPadding));
      const int width = std::clamp(TextWidth(*font, shown) + scaled(kLabelPadding),
                                   scaled(kLabelWidth), widest);
      item.rect = right ? CRect(end.x + scaled(1), end.y - half, end.x + scaled(1) + width, end.y + half)
                        : CRect(start.x - scaled(1) - width, start.y - half, start.x - scaled(1), start.y + half);
      Gdiplus::SolidBrush dot_fill(line);
      const float d = kDotDiameter * s;
      column.g.FillEllipse(&dot_fill, origin.x + dot.x - d / 2, origin.y + dot.y - d / 2, d, d);

      CRect box = item.rect;
      box.OffsetRect(origin.x, origin.y);
      DrawStripFrame(column.g, image_, frame_width_, frame_height_, lit ? 1 : 0, box, kLabelCorner);
      // Labels naming a button sit a pixel higher to look centred.
      if (item.text.find(L"Button") != std::wstring::npos) box.OffsetRect(0, -1);
      DrawControlText(column.g, *this, shown, ToRectF(box), Gdiplus::Color(lit ? kDarkText : kBright),
                      Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
    }
  });
}
