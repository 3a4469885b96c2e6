/*
 * Gives the base list box its own row painting, mouse reports and placement of the rename editor.
 * A left press stores the row under the mouse in hover_ and selection_, and the release reports
 * hover_ as it stands, without another hit test. EditRect and DrawRow compute the same editor
 * band, one for the editor and one for the image behind it, so a change to one calculation must be
 * made in the other.
 */
#include "lumo/device_controls/dlist_box.h"

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/edit_window.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/image_list.h"

LUMO_REGISTER_CONTROL(DListBox, MakePlainVisibleControl);

namespace {
constexpr int kEditRightGap = 10;
constexpr int kEditCorner = 4;
constexpr COLORREF kEditorBack = 0x080808;

// Editor height for a font size, and how far above centre it sits.
struct EditBand {
  int height;
  int raise;
};
// Size 14 gives a height of 20 raised by 1, while size 12 takes the default and gives 18 with no
// raise.
EditBand EditBandFor(int fontSize) {
  switch (fontSize) {
    case 8:
      return {fontSize + 4, 0};
    case 14:
      return {fontSize + 6, 1};
    case 16:
      return {fontSize + 8, 1};
    default:
      return {fontSize + 6, 0};
  }
}
}  // namespace

DListBox::DListBox(MObject* parent, unsigned id, CRect rect, int visible) : MListBox(parent, id, rect, visible) {
  text_colour_ = Gdiplus::Color(0xFFE6E6E6);
  editor_back_ = kEditorBack;
}

long DListBox::GetCurData() const { return GetItemData(selection_); }

int DListBox::SetEditImage(const wchar_t* file, int count) {
  // The image comes from the manager's cache, so the call fails with 0 until the control has a
  // manager.
  if (!manager_ || !file) return 0;
  edit_image_ = manager_->AddImgResInfo(file, count);
  return edit_image_ ? 1 : 0;
}

int DListBox::OnControlLButtonDown(unsigned, CPoint point) {
  if (!enabled_) return 1;
  if (!rect_.PtInRect(point)) return 0;
  hover_ = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  // A press below the last row keeps the selection and an open editor, and sends nothing; the
  // negative hover_ then silences the release too.
  if (hover_ >= 0) {
    // Set before the notification, so a handler that calls GetCurData reads the pressed row's
    // data.
    selection_ = hover_;
    SendMessageW(NotifyPressed, static_cast<unsigned>(selection_), 0);
    HideEdit(0);
  }
  UpdateControl(1, 0);
  return 1;
}

int DListBox::OnControlLButtonUp(unsigned, CPoint point) {
  if (!enabled_ || !rect_.PtInRect(point) || hover_ < 0) return 0;
  selection_ = hover_;
  SendMessageW(NotifyClicked, static_cast<unsigned>(selection_), 0);
  UpdateControl(1, 0);
  return 1;
}

// A quick second press is a press like any other: renaming opens only on request.
int DListBox::OnControlLButtonDblClk(unsigned flags, CPoint point) { return OnControlLButtonDown(flags, point); }

int DListBox::OnControlRButtonUp(unsigned, CPoint point) {
  hover_ = RowAt(rect_, Rows(), row_height_, GetItemCount(), point);
  // Unlike a left press, a right release on no row clears the selection, because the negative
  // index is stored as well.
  selection_ = hover_;
  UpdateControl(1, 0);
  if (rect_.PtInRect(point)) SendMessageW(NotifyRightClicked, static_cast<unsigned>(hover_), 0);
  return 1;
}

CRect DListBox::EditRect() const {
  CRect r = GetItemRect(editing_);
  const EditBand band = EditBandFor(font_size_);
  // In a row 30 high with its top at 100, font size 14 gives 100 + (30 - 20) / 2 - 1 = 104, so the
  // editor spans 104 to 124.
  const int top = r.top + (r.Height() - band.height) / 2 - band.raise;
  r = CRect(r.left + TextLeft(), top, r.right - kEditRightGap, top + band.height);
  // With a layered window the rectangle is returned in screen coordinates. Each corner is
  // converted as a POINT, which works because left and top, and right and bottom, are neighbours
  // in the structure.
  if (manager_ && manager_->IsLayered()) {
    ::ClientToScreen(manager_->GetPaintWnd(), reinterpret_cast<POINT*>(&r.left));
    ::ClientToScreen(manager_->GetPaintWnd(), reinterpret_cast<POINT*>(&r.right));
  }
  return r;
}

void DListBox::DrawRow(Gdiplus::Graphics& g, int index, const ListItem& item, const CRect& box) {
  const bool selected = index == selection_;
  // Selected and hovered rows share one fill; the strip frame below tells them apart.
  if (selected || index == hover_) {
    Gdiplus::SolidBrush fill(selection_fill_);
    g.FillRectangle(&fill, box.left, box.top, box.Width(), box.Height());
  }
  if (image_ && frame_width_ > 0) {
    const int x = box.left + (kIconColumn - frame_width_) / 2;
    const int y = box.top + (box.Height() - frame_height_) / 2;
    DrawStripFrameAt(g, image_, frame_width_, frame_height_, selected ? 1 : 0, x, y);
  }
  // An entry without an icon leaves this column blank. TextLeft depends on images_ alone, so the
  // captions stay aligned.
  if (images_ && item.image >= 0) {
    const SIZE icon = images_->GetIconSize();
    const int x = box.left + kIconColumn + (kIconColumn - icon.cx) / 2;
    const int y = box.top + (box.Height() - icon.cy) / 2;
    images_->DrawItemIcon(g, CRect(x, y, x + icon.cx, y + icon.cy), item.image);
  }
  if (index == editing_) {
    if (edit_image_) {
      const EditBand band = EditBandFor(font_size_);
      const int top = box.top + (box.Height() - band.height) / 2 - band.raise;
      // Reaches 2 pixels beyond the editor band on every side, so the image shows as a border
      // around the editor. The row's own text is skipped while it is being edited.
      const CRect behind(box.left + TextLeft() - 2, top - 2, box.right - kEditRightGap + 2, top + band.height + 2);
      DrawStripFrame(g, edit_image_->image.get(), edit_image_->frameWidth, edit_image_->frameHeight, 0, behind,
                     kEditCorner);
    }
    return;
  }
  const Gdiplus::RectF text(static_cast<Gdiplus::REAL>(box.left + TextLeft()), static_cast<Gdiplus::REAL>(box.top),
                            static_cast<Gdiplus::REAL>(box.Width() - TextLeft()),
                            static_cast<Gdiplus::REAL>(box.Height()));
  DrawControlText(g, *this, item.text, text, text_colour_, Gdiplus::StringAlignmentNear,
                  Gdiplus::StringAlignmentCenter);
}
