// PaintManager: dragging a control's image out of the window, receiving
// drops, and rendering a control off screen as its drag image.
#include <cstdlib>

#include "lumo/core/drag_source.h"
#include "lumo/core/drop_target.h"
#include "lumo/core/dropped_bitmap.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/paint_manager.h"

bool PaintManager::InitDragDrop() {
  if (drop_target_ || !window_) return drop_target_ != nullptr;
  auto* target = new CIDropTarget(this);
  if (FAILED(RegisterDragDrop(window_, target))) {
    target->Release();
    return false;
  }
  drop_target_ = target;
  return true;
}

void PaintManager::StartDrag(CPoint point) {
  const int dx = std::abs(point.x - drag_point_.x);
  const int dy = std::abs(point.y - drag_point_.y);
  drag_point_ = point;
  if (dx > 2 && dy > 2) return;
  HBITMAP image = drag_bitmap_.Get();
  drag_armed_ = false;
  if (!image) return;
  CRect bounds;
  GetWindowRect(bounds);
  ClipCursor(&bounds);
  captured_ = 0;
  ::ReleaseCapture();
  RunBitmapDrag(image);
  drag_bitmap_.Reset();
  ClipCursor(nullptr);
  // A drop outside the window sends no button-up: end the gesture here.
  if (left_pressed_) {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(window_, &cursor);
    OnButtonUp(false, 0, CPoint(cursor));
  }
}

bool PaintManager::OnDrop(IDataObject* data, POINTL screen_point) {
  if (!window_ || !IsWindow(window_)) return false;
  // The drag swallowed the button release: deliver it where the drop happened.
  POINT client{screen_point.x, screen_point.y};
  ScreenToClient(window_, &client);
  ::SendMessageW(window_, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  HBITMAP bitmap = BitmapFromDataObject(data);
  if (!bitmap) return false;
  auto replaced = reinterpret_cast<HGDIOBJ>(
      ::SendMessageW(window_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (replaced && replaced != bitmap) DeleteObject(replaced);
  return true;
}

HBITMAP PaintManager::GetDropBitmap(MControl* control, const CRect& rect, unsigned long) {
  if (!control || rect.IsRectEmpty()) return nullptr;
  CRect client;
  GetClientRect(client);
  Surface scratch;
  if (!scratch.Create(client.Width(), client.Height())) return nullptr;
  // The window as last painted is the background of partly transparent skins.
  if (buffer_.Width() == scratch.Width() && buffer_.Height() == scratch.Height()) {
    scratch.CopyFrom(buffer_, control->GetRect());
  }
  HDC dc = scratch.DC();
  control->Draw(dc, control->GetRect());
  GdiFlush();
  Surface part;
  if (!part.Create(rect.Width(), rect.Height())) return nullptr;
  ::BitBlt(part.DC(), 0, 0, rect.Width(), rect.Height(), dc, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  return static_cast<HBITMAP>(CopyImage(part.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}
