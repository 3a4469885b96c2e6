// MouseKeyCtrl: one row per button, the name at the left and the assigned
// function from the name column's end.
#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/manager.h"
#include "lumo/device_controls/button_map_ctrl.h"

LUMO_REGISTER_CONTROL(MouseKeyCtrl, MakePlainVisibleControl);

namespace {
constexpr Gdiplus::ARGB kRowFill = 0xFF6D6D6D;
constexpr Gdiplus::ARGB kDarkText = 0xFF050505;
constexpr Gdiplus::ARGB kLightText = 0xFFFFFFFF;
// Both bounds are in unscaled layout units and multiplied by scale_ when drawn: at scale 1.5 the
// name's box runs from 15 to 120, where the description starts.
constexpr float kNameLeft = 10.0f;
constexpr float kNameRight = 80.0f;
}  // namespace

MouseKeyCtrl::MouseKeyCtrl(MObject* parent, unsigned id, CRect rect, int visible)
    : ButtonMapCtrl(parent, id, rect, visible) {
  tab_stop_ = 1;
}

int MouseKeyCtrl::AddItem(const wchar_t* name, const wchar_t* description, int key_value) {
  auto item = std::make_unique<ButtonMapItem>();
  // A null pointer becomes an empty string, because constructing a std::wstring from null is
  // undefined.
  item->name = name ? name : L"";
  item->text = description ? description : L"";
  item->key_value = key_value;
  return Append(std::move(item));
}

// Changes only the first row with the value, so a later duplicate keeps its text. An unknown value
// changes nothing, yet the repaint and the result 1 are the same. A null description empties the
// text, and DrawControl then shows the name alone.
int MouseKeyCtrl::SetItemKeyDesc(int key_value, const wchar_t* description) {
  for (auto& item : items_) {
    if (item->key_value != key_value) continue;
    item->text = description ? description : L"";
    break;
  }
  UpdateControl(1, 0);
  return 1;
}

void MouseKeyCtrl::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    const Gdiplus::Color select(Manager::GetSelectColor());
    const float s = scale_;
    // Truncated once, before the loop, so every row has the same whole height and rounding does
    // not build up down the list.
    const int height = static_cast<int>(kRowHeight * s);
    const int width = column.box.Width();
    int y = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      ButtonMapItem& item = *items_[i];
      // Rows get their place only here, while painting. The stored area is relative to the
      // control's corner; column.box is added just for drawing.
      item.rect = CRect(0, y, width, y + height);
      const bool selected = static_cast<int>(i) == selected_;
      const float top = static_cast<float>(column.box.top + y);
      const float left = static_cast<float>(column.box.left);
      Gdiplus::SolidBrush fill(selected ? select : Gdiplus::Color(kRowFill));
      column.g.FillRectangle(&fill, left, top, static_cast<float>(width), static_cast<float>(height));
      // Selection wins over hover: a selected row is filled and never outlined.
      if (!selected && static_cast<int>(i) == hovered_) {
        Gdiplus::Pen outline(select, 2.0f);
        // The pen is centred on its path, so the sides are inset to stay within the row: at width
        // 200 the right side lies at left + 198 and reaches left + 199.
        column.g.DrawRectangle(&outline, left + 1, top, static_cast<float>(width - 3), static_cast<float>(height));
      }
      const Gdiplus::Color ink(selected ? kDarkText : kLightText);
      DrawControlText(column.g, *this, item.name,
                      Gdiplus::RectF(left + kNameLeft * s, top, (kNameRight - kNameLeft) * s, static_cast<float>(height)),
                      ink, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
      if (!item.text.empty()) {
        DrawControlText(column.g, *this, item.text,
                        Gdiplus::RectF(left + kNameRight * s, top, width - kNameRight, static_cast<float>(height)), ink,
                        Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter);
      }
      y += height + kRowGap;
    }
  });
}
