/*
 * A button whose look is a photo with a skin frame laid over it. The setters change photo_ and ask
 * for a repaint; RenderLook then draws the photo first and the overlay on top.
 */
#include "lumo/controls/photo_frame.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"

LUMO_REGISTER_CONTROL(CPhotoFrame, MakePlainControl);

namespace {
constexpr int kOverlayCorner = 12;
}

CPhotoFrame::CPhotoFrame(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MButton(parent, id, rect, L"", visible, enabled) {}

// The count divides the photo into frames and leaves the overlay's frame_count_ alone. The repaint
// also follows a failed load, because the old photo is gone by then.
int CPhotoFrame::SetPhotoFrame(const wchar_t* file, int count) {
  const bool ok = photo_.LoadFile(file, count);
  UpdateControl(1, 0);
  return ok ? 1 : 0;
}

int CPhotoFrame::SetPhotoFrame(unsigned res_id, const std::wstring& type, int count) {
  const bool ok = photo_.LoadResource(res_id, type, count);
  UpdateControl(1, 0);
  return ok ? 1 : 0;
}

int CPhotoFrame::SetShowMode(enumShowMode mode, int corner) {
  if (!photo_.SetShowMode(mode, corner)) return 0;
  UpdateControl(1, 0);
  return 1;
}

int CPhotoFrame::SetShowModeMID(int left, int top, int right, int bottom) {
  photo_.SetShowModeMID(left, top, right, bottom);
  UpdateControl(1, 0);
  return 1;
}

void CPhotoFrame::RenderLook(LookColumn& column) {
  photo_.Draw(column.g, column.box, h_align_, v_align_);
  if (column.index < kDisabled) {
    // Looks beyond the strip reuse its last frame: with two frames, look 2 shows frame 1.
    const int frame = column.index < frame_count_ ? column.index : frame_count_ - 1;
    DrawStripFrame(column.g, image_, frame_width_, frame_height_, frame, column.box, kOverlayCorner);
  }
}
