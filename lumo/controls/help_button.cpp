/*
 * Draws one image frame as the button's whole look and turns hover changes into calls on the
 * window's bubble. The text and anchor are set before the bubble is shown, and the button's id
 * goes with both showing and hiding.
 */
#include "lumo/controls/help_button.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(CHelpButton, MakeTitledControl);

CHelpButton::CHelpButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                         int enabled)
    : MButton(parent, id, rect, title, visible, enabled) {}

void CHelpButton::RenderLook(LookColumn& column) {
  if (!image_) return;
  const CRect& box = column.box;
  MRender::DrawImagePart(column.g, image_, Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()), 0, 0,
                         frame_width_, frame_height_);
}

void CHelpButton::OnHoverChanged() {
  if (!manager_) return;
  const int owner = static_cast<int>(id_);
  // Leaving for whatever other state, pressed included, hides the bubble.
  if (state_ != kHover) {
    manager_->ShowAirBladder(0, owner);
    return;
  }
  // A button at (40, 100) gives the client point (40, 125), converted to screen coordinates below.
  POINT anchor{rect_.left, rect_.top + 25};
  ::ClientToScreen(manager_->GetPaintWnd(), &anchor);
  manager_->SetAirBladderMsg(title_.c_str(), anchor, AirBladderTypeButton, AirBladderModeLeft);
  manager_->ShowAirBladder(1, owner);
}
