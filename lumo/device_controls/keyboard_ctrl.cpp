// KeyboardCtrl: key items, their looks per mode, hover with tips, clicks,
// the selection band and the light animation.
//
// Sections: keys · look · animation · band and tips · drawing · input
#include "lumo/device_controls/keyboard_ctrl.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "lumo/controls/control_canvas.h"
#include "lumo/controls/keyboard_tips.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/render.h"
#include "lumo/device_controls/key_beside.h"

LUMO_REGISTER_CONTROL(KeyboardCtrl, MakePlainVisibleControl);

namespace {
constexpr Gdiplus::ARGB kPlainKeyFill = 0xFF007ACC;
constexpr Gdiplus::ARGB kTextLight = 0xFFF5F5F5;
constexpr Gdiplus::ARGB kTextShadow = 0xFF505050;
constexpr COLORREF kLitKey = RGB(0x10, 0xA8, 0xFD);
constexpr Gdiplus::ARGB kBandColour = 0xFF4CFF29;
// The toolkit's focus mark colour, for the key chosen by the arrows.
constexpr Gdiplus::ARGB kKeyOutline = 0xFFFFAA00;
constexpr Gdiplus::ARGB kInkOnLight = 0xFF0E1116;
constexpr COLORREF kAnimationColour = RGB(0x00, 0xFF, 0xFF);
constexpr int kKeyCorner = 12;
constexpr int kCaptionSize = 10;
// Below a key's caption, room for its icon.
constexpr int kIconBand = 20;

Gdiplus::Color FromColorRef(COLORREF colour, int alpha) {
  // The clamp matters because a cast to a byte would wrap: 256 would turn into 0, fully
  // transparent.
  return Gdiplus::Color(static_cast<BYTE>(std::clamp(alpha, 0, 255)), GetRValue(colour), GetGValue(colour),
                        GetBValue(colour));
}

// Keys are rounded with corners of kKeyCorner (diameter), less on small keys.
void FillKey(Gdiplus::Graphics& g, const CRect& r, Gdiplus::Color colour) {
  if (r.IsRectEmpty()) return;
  const float d = static_cast<float>(std::min({kKeyCorner, r.Width(), r.Height()}));
  const auto x = static_cast<float>(r.left), y = static_cast<float>(r.top);
  const auto right = static_cast<float>(r.right), bottom = static_cast<float>(r.bottom);
  Gdiplus::GraphicsPath path;
  // The arcs run clockwise from the top left corner, and the path joins their ends with the
  // straight edges.
  path.AddArc(x, y, d, d, 180, 90);
  path.AddArc(right - d, y, d, d, 270, 90);
  path.AddArc(right - d, bottom - d, d, d, 0, 90);
  path.AddArc(x, bottom - d, d, d, 90, 90);
  path.CloseFigure();
  Gdiplus::SolidBrush brush(colour);
  g.FillPath(&brush, &path);
}

// Below this alpha the picture's own legend shows through a key's fill,
// and a caption drawn over it would double it.
constexpr int kCaptionAlpha = 200;

// A caption that stays readable on the key's fill: dark ink on bright
// fills, light text on dark ones.
Gdiplus::Color CaptionOn(COLORREF fill) {
  // The weights add up to 1000, so the result stays within 0 to 255. The lit blue (16, 168, 253)
  // gives 132 and gets dark ink; pure red gives 76 and gets light text.
  const int luma = (GetRValue(fill) * 299 + GetGValue(fill) * 587 + GetBValue(fill) * 114) / 1000;
  return luma >= 128 ? Gdiplus::Color(kInkOnLight) : Gdiplus::Color(kTextLight);
}

// The user may drag in any direction, so the corners are sorted to keep width and height from
// going negative.
CRect NormalisedBand(CPoint a, CPoint b) {
  return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

KeyboardCtrl::KeyboardCtrl(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {
  scroll_enabled_ = 0;
  // Quick presses on two keys (cells) are two presses, never a double click.
  dbl_clk_ = 0;
  SetTabStop(1);
}

KeyboardCtrl::~KeyboardCtrl() = default;

void KeyboardCtrl::InitControl(PaintManager* manager) {
  MPanel::InitControl(manager);
  if (!manager) return;
  manager->AddMTimer(this);
  // Loads a picture that was named before there was a manager; SetKeyboardImage could then only
  // keep the file name.
  if (!picture_file_.empty()) picture_ = manager->AddImgResInfo(picture_file_.c_str(), 1);
}

// ---- keys ----------------------------------------------------------------------------

// Repaint requests are made after the lock is let go, and only on the window
// thread: another thread may change the items, never the control.
int KeyboardCtrl::AddKeyItem(const wchar_t* name, const wchar_t* text, unsigned long key, CRect rect,
                             const wchar_t* icon_file) {
  int index = 0;
  {
    ScopedLock hold(lock_);
    KEY_INFO item;
    // Read under the same hold as the push, so the index matches the item's place even when two
    // threads add keys.
    index = static_cast<int>(items_.size());
    item.index = index;
    item.key_value = key;
    item.name = name ? name : L"";
    item.text = text ? text : L"";
    item.rect = rect;
    item.icon_file = icon_file ? icon_file : L"";
    items_.push_back(std::move(item));
  }
  UpdateControl(1, 0);
  return index;
}

void KeyboardCtrl::ClearItem() {
  {
    ScopedLock hold(lock_);
    items_.clear();
    hovered_ = -1;
    selected_ = -1;
    // Frames are counted only in SetLightModeData, so after a clear the light data must be set
    // again once the new keys are in.
    frames_ = 0;
    frame_ = 0;
  }
  HideTip();
  UpdateRunTimer();
  UpdateControl(1, 0);
}

std::vector<KEY_INFO> KeyboardCtrl::GetKeyItems() {
  ScopedLock hold(lock_);
  // The caller gets a copy made under the lock and can read it while other threads change the
  // keys.
  return items_;
}

// The caller must hold lock_ and drop the pointer before letting go, since adding a key may move
// the items in memory. If two items share a key value, the first one is found.
KEY_INFO* KeyboardCtrl::FindLocked(unsigned long key) {
  for (KEY_INFO& item : items_) {
    if (item.key_value == key) return &item;
  }
  return nullptr;
}

// Returns null for -1 and for an index past the end, so hovered_ and selected_ may be passed in
// unchecked. The caller holds lock_, as for FindLocked.
const KEY_INFO* KeyboardCtrl::ItemLocked(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) ? &items_[index] : nullptr;
}

// Runs the change on the item while the lock is held and asks for the repaint after it is
// released. An unknown key changes nothing and causes no repaint.
template <typename Change>
void KeyboardCtrl::ChangeKey(unsigned long key, Change change) {
  {
    ScopedLock hold(lock_);
    KEY_INFO* item = FindLocked(key);
    if (!item) return;
    change(*item);
  }
  UpdateControl(1, 0);
}

// One hold covers the whole pass. RenderKeys takes the same lock, so a paint shows the change on
// all keys or on none.
template <typename Change>
void KeyboardCtrl::ChangeAll(Change change) {
  {
    ScopedLock hold(lock_);
    for (KEY_INFO& item : items_) change(item);
  }
  UpdateControl(1, 0);
}

void KeyboardCtrl::SetKeyCheck(unsigned long key, int check) {
  ChangeKey(key, [check](KEY_INFO& item) { item.checked = check ? 1 : 0; });
}

void KeyboardCtrl::SetKeyDesc(unsigned long key, const wchar_t* text) {
  const std::wstring value = text ? text : L"";
  ChangeKey(key, [&value](KEY_INFO& item) { item.text = value; });
}

// The tip lines are not part of the drawing, so no repaint is asked for; ShowTip reads them the
// next time it runs.
void KeyboardCtrl::SetTipKey(unsigned long key, const wchar_t* tip_key, const wchar_t* tip_text) {
  const std::wstring line2 = tip_key ? tip_key : L"";
  const std::wstring line3 = tip_text ? tip_text : L"";
  ScopedLock hold(lock_);
  if (KEY_INFO* item = FindLocked(key)) {
    item->tip_key = line2;
    item->tip_text = line3;
  }
}

void KeyboardCtrl::ResetTipKey() {
  ScopedLock hold(lock_);
  for (KEY_INFO& item : items_) {
    item.tip_key.clear();
    item.tip_text.clear();
  }
}

void KeyboardCtrl::SetKeyColor(unsigned long key, unsigned long colour) {
  ChangeKey(key, [colour](KEY_INFO& item) { item.colour = colour; });
}

unsigned long KeyboardCtrl::GetKeyColor(unsigned long key) {
  ScopedLock hold(lock_);
  const KEY_INFO* item = FindLocked(key);
  // An unknown key also gives 0, so the result alone does not tell it from a key whose colour is
  // 0.
  return item ? item->colour : 0;
}

void KeyboardCtrl::SetAllSelectColor(unsigned long colour) {
  ChangeAll([colour](KEY_INFO& item) {
    if (item.checked) item.colour = colour;
  });
}

void KeyboardCtrl::ResetAllItemsColor() {
  ChangeAll([](KEY_INFO& item) { item.colour = kInsertColour; });
}

void KeyboardCtrl::SetLightModeColor(int flag, unsigned long colour) {
  // With the flag set every key turns white and the colour passed in is ignored.
  const unsigned long value = flag ? 0xFFFFFF : colour;
  ChangeAll([value](KEY_INFO& item) { item.colour = value; });
}

void KeyboardCtrl::ResetAllItemCheck(int value) {
  {
    ScopedLock hold(lock_);
    // In kSelect mode the selected key is lit like a checked one, so it would stay lit if only the
    // checks were cleared.
    selected_ = -1;
  }
  ChangeAll([value](KEY_INFO& item) { item.checked = value ? 1 : 0; });
}

int KeyboardCtrl::GetCheckItemCount() {
  ScopedLock hold(lock_);
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const KEY_INFO& i) { return i.checked; }));
}

unsigned long KeyboardCtrl::GetCurrentKeyValue() {
  ScopedLock hold(lock_);
  // Set by ClickSelected alone: the arrows do not change it, and a click beside the keys makes it
  // 0.
  return current_key_;
}

// ---- look ------------------------------------------------------------------------------

void KeyboardCtrl::SetKeyboardCtrlMode(int mode) {
  {
    ScopedLock hold(lock_);
    mode_ = mode;
  }
  // The animations only show light: nothing there to pick from the keyboard.
  SetTabStop(mode != kAnimation && mode != kMusic ? 1 : 0);
  // Must follow the mode change, because the timer's need is worked out from mode_.
  UpdateRunTimer();
  UpdateControl(1, 0);
}

int KeyboardCtrl::GetKeyboardCtrlMode() {
  ScopedLock hold(lock_);
  return mode_;
}

void KeyboardCtrl::SetSelectItem(int index) {
  ScopedLock hold(lock_);
  // Stored without a range check. The places that use it to reach an item test it first, so a bad
  // index acts as no selection.
  selected_ = index;
}

int KeyboardCtrl::GetSelectItem() {
  ScopedLock hold(lock_);
  return selected_;
}

int KeyboardCtrl::GetHoverItem() {
  ScopedLock hold(lock_);
  return hovered_;
}

void KeyboardCtrl::SetKeyboardImage(const wchar_t* file) {
  picture_file_ = file ? file : L"";
  // Without a manager the picture stays null and InitControl loads it later from the stored name.
  picture_ = manager_ && !picture_file_.empty() ? manager_->AddImgResInfo(picture_file_.c_str(), 1) : nullptr;
  UpdateControl(1, 0);
}

void KeyboardCtrl::SetWidthAndHeight(int width, int height) {
  picture_width_ = width;
  picture_height_ = height;
  // Centres the picture across the control and keeps it at the top: 600 in a control of 800 gives
  // an offset of 100. KeyArea adds the same offset, so the keys move with the picture.
  offset_ = CPoint((rect_.Width() - width) / 2, 0);
  UpdateControl(1, 0);
}

void KeyboardCtrl::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  // Until SetWidthAndHeight has given a width there is nothing to centre by, and the offset stays
  // as it is.
  if (picture_width_ > 0) offset_ = CPoint((rect.Width() - picture_width_) / 2, 0);
  UpdateControl(1, 0);
}

void KeyboardCtrl::SetMusicBrightness(int brightness) {
  {
    ScopedLock hold(lock_);
    // Used as the alpha of the keys in kMusic mode. Below kCaptionAlpha the captions are left out
    // as well.
    music_brightness_ = std::clamp(brightness, 0, 255);
  }
  UpdateControl(1, 0);
}

// ---- animation -------------------------------------------------------------------------

void KeyboardCtrl::SetLightModeData(const unsigned char* data, int length) {
  {
    ScopedLock hold(lock_);
    if (data && length > 0) {
      light_data_.assign(data, data + length);
    } else {
      light_data_.clear();
    }
    frame_ = 0;
    ticks_ = 0;
    // The data holds one byte per key, frame after frame: 1040 bytes for 104 keys make 10 frames,
    // and a remainder is not counted as a frame. The keys must be in place before this call, since
    // with none the count is 0 and nothing runs.
    frames_ = items_.empty() ? 0 : static_cast<int>(light_data_.size() / items_.size());
  }
  UpdateRunTimer();
  UpdateControl(1, 0);
}

void KeyboardCtrl::SetLightSpeed(int speed) {
  static constexpr int kTicks[] = {12, 9, 6, 3};
  ScopedLock hold(lock_);
  // Speeds 0 to 3 go from slow to fast. Any other value gives 1, a new frame on every tick, which
  // is faster than speed 3.
  ticks_per_frame_ = speed >= 0 && speed < 4 ? kTicks[speed] : 1;
}

int KeyboardCtrl::GetTicksPerFrame() {
  ScopedLock hold(lock_);
  return ticks_per_frame_;
}

int KeyboardCtrl::GetLightFrame() {
  ScopedLock hold(lock_);
  return frame_;
}

int KeyboardCtrl::GetLightFrameCount() {
  ScopedLock hold(lock_);
  return frames_;
}

// To be called after a change to mode_ or frames_, and with the lock free, as it takes the lock
// itself. The answer is worked out under the lock and the timer is switched after its release.
void KeyboardCtrl::UpdateRunTimer() {
  bool animating = false;
  {
    ScopedLock hold(lock_);
    animating = mode_ == kAnimation && frames_ > 0;
  }
  SetRunTimer(animating ? 1 : 0);
}

int KeyboardCtrl::OnControlTimer() {
  {
    ScopedLock hold(lock_);
    // Tested again here because another thread may have changed the mode or the keys since the
    // timer was set. It also keeps frames_ from being 0 in the modulo below.
    if (mode_ != kAnimation || frames_ <= 0) return 0;
    // With 3 ticks per frame, two ticks return here and the third moves on.
    if (++ticks_ < ticks_per_frame_) return 0;
    ticks_ = 0;
    frame_ = (frame_ + 1) % frames_;
  }
  UpdateControl(1, 0);
  return 1;
}

// ---- band and tips -----------------------------------------------------------------------

void KeyboardCtrl::EnableFrameSelect(int enable) { frame_select_ = enable ? 1 : 0; }

void KeyboardCtrl::EnableKBTips(bool enable) {
  tips_enabled_ = enable;
  if (!enable) HideTip();
}

// Only notes the press. The band counts as drawn once MoveBand sees a large enough move, which is
// how EndBand tells a drag from a plain click.
void KeyboardCtrl::StartBand(CPoint point) {
  band_pressed_ = true;
  band_drawn_ = false;
  band_start_ = point;
  band_end_ = point;
}

void KeyboardCtrl::MoveBand(CPoint point) {
  // Small moves are measured from the last point taken, not from the start, and skipping them
  // saves a pass over all the keys.
  if (std::abs(point.x - band_end_.x) <= kBandStep && std::abs(point.y - band_end_.y) <= kBandStep) return;
  band_end_ = point;
  band_drawn_ = true;
  const CRect band = NormalisedBand(band_start_, band_end_);
  const bool empty = band.Width() < kBandMinimum || band.Height() < kBandMinimum;
  // Checks are rebuilt on each move: a key the band touches, even in part, is checked, and one it
  // no longer reaches is unchecked. A band too thin in either direction unchecks them all,
  // including those checked before the drag.
  ChangeAll([&](KEY_INFO& item) { item.checked = !empty && KeyArea(item).Intersects(band) ? 1 : 0; });
}

// Returns whether a band was really drawn. The right button's release uses this to choose its
// notice.
bool KeyboardCtrl::EndBand() {
  const bool drawn = band_pressed_ && band_drawn_;
  band_pressed_ = false;
  band_drawn_ = false;
  if (drawn) UpdateControl(1, 0);
  return drawn;
}

void KeyboardCtrl::ShowTip(int index) {
  if (!tips_enabled_ || !manager_ || !manager_->GetPaintWnd()) return;
  std::wstring title, line2, line3;
  POINT anchor{};
  {
    // The texts are copied so that the lock is free again before the tip window is created and
    // shown.
    ScopedLock hold(lock_);
    const KEY_INFO* item = ItemLocked(index);
    if (!item) return;
    // One of the two lines is enough to count as the key's own; the other may then be empty.
    const bool own = !item->tip_key.empty() || !item->tip_text.empty();
    title = item->text;
    line2 = own ? item->tip_key : L"Keyboard";
    line3 = own ? item->tip_text : item->text;
    const CRect area = KeyArea(*item);
    // The tip points at the middle of the key's top edge, here in window coordinates; it is turned
    // into screen coordinates below.
    anchor = POINT{(area.left + area.right) / 2, area.top};
  }
  if (!tips_) {
    tips_ = std::make_unique<CKeyboardTips>();
    if (!tips_->CreateTips(manager_->GetPaintWnd())) {
      // Dropping the failed window lets the next hover try again.
      tips_.reset();
      return;
    }
  }
  ::ClientToScreen(manager_->GetPaintWnd(), &anchor);
  tips_->SetAirBladderMsg(title.c_str(), line2.c_str(), line3.c_str(), anchor);
  tips_->Show();
}

void KeyboardCtrl::HideTip() {
  if (tips_) tips_->Hide();
}

// ---- drawing -------------------------------------------------------------------------------

CRect KeyboardCtrl::KeyArea(const KEY_INFO& key) const {
  // Item rectangles are relative to the picture's corner. With the control at (20, 30) and an
  // offset of 100, a key at (5, 5) lands at (125, 35) in the window.
  CRect area = key.rect;
  area.OffsetRect(rect_.left + offset_.x, rect_.top + offset_.y);
  return area;
}

// The caller holds lock_. Where keys overlap, the one added first is hit.
int KeyboardCtrl::HitTest(CPoint point) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (KeyArea(items_[i]).PtInRect(point)) return static_cast<int>(i);
  }
  return -1;
}

void KeyboardCtrl::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) { RenderKeys(column); });
}

void KeyboardCtrl::RenderKeys(LookColumn& column) {
  Gdiplus::Graphics& g = column.g;
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // Key areas are in window coordinates; the cache column starts at box.
  const int dx = column.box.left - rect_.left;
  const int dy = column.box.top - rect_.top;
  const std::unique_ptr<Gdiplus::Font> font = MakeControlFont(*this, kCaptionSize);
  // A lit key in colour `fill` at `alpha`: rounded, with its caption when it hides the picture's.
  const auto lit = [&](const KEY_INFO& key, const CRect& r, COLORREF fill, int alpha) {
    FillKey(g, r, FromColorRef(fill, alpha));
    if (alpha < kCaptionAlpha) return;
    DrawFontText(g, *font, GetTextRenderingHint(), key.text, ToRectF(r), CaptionOn(fill),
                 Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
  };
  // Held until the drawing ends, because the keys, the frame number and the light data must belong
  // together.
  ScopedLock hold(lock_);
  if (mode_ != kPlainKeys && picture_ && picture_->image) {
    // A size that was set stretches the picture to it; otherwise the picture keeps its frame's own
    // size.
    const int w = picture_width_ > 0 ? picture_width_ : picture_->frameWidth;
    const int h = picture_height_ > 0 ? picture_height_ : picture_->frameHeight;
    MRender::DrawImagePart(g, picture_->image.get(),
                           Gdiplus::Rect(column.box.left + offset_.x, column.box.top + offset_.y, w, h), 0, 0,
                           picture_->frameWidth, picture_->frameHeight);
  }
  const size_t count = items_.size();
  for (size_t i = 0; i < count; ++i) {
    const KEY_INFO& key = items_[i];
    CRect area = KeyArea(key);
    area.OffsetRect(dx, dy);
    const int index = static_cast<int>(i);
    switch (mode_) {
      case kPlainKeys:
        RenderPlainKey(g, *font, key, area);
        break;
      case kSelect:
        if (key.checked || index == hovered_ || index == selected_) lit(key, area, kLitKey, 255);
        break;
      case kAnimation: {
        // Frame 2 of 104 keys starts at byte 208, so key 5 reads byte 213 as its alpha. A key with
        // no byte is fully lit, as can happen when keys were added after the data.
        const size_t at = static_cast<size_t>(frame_) * count + i;
        lit(key, area, kAnimationColour, light_data_.empty() || at >= light_data_.size() ? 255 : light_data_[at]);
        break;
      }
      case kColours:
        lit(key, area, key.colour, 255);
        break;
      case kMusic:
        lit(key, area, key.colour, music_brightness_);
        break;
      default:
        break;
    }
  }
  // The outline is for keyboard use: a mouse press clears keyed_, and the mark also needs the
  // focus. ItemLocked covers a selection that no longer names a key.
  if (const KEY_INFO* chosen = keyed_ && IsFocusControl() ? ItemLocked(selected_) : nullptr) {
    CRect area = KeyArea(*chosen);
    area.OffsetRect(dx, dy);
    area.InflateRect(2, 2);
    // Straight lines come out sharp without smoothing.
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    Gdiplus::Pen pen(Gdiplus::Color(kKeyOutline), 2.0f);
    g.DrawRectangle(&pen, area.left, area.top, area.Width(), area.Height());
  }
  if (mode_ == kSelect && band_pressed_ && band_drawn_) {
    CRect band = NormalisedBand(band_start_, band_end_);
    band.OffsetRect(dx, dy);
    Gdiplus::Pen pen(Gdiplus::Color(kBandColour), 2.0f);
    pen.SetDashStyle(Gdiplus::DashStyleDot);
    g.DrawRectangle(&pen, band.left, band.top, band.Width(), band.Height());
  }
}

void KeyboardCtrl::RenderPlainKey(Gdiplus::Graphics& g, const Gdiplus::Font& font, const KEY_INFO& key,
                                  const CRect& area) {
  CRect face = area;
  face.DeflateRect(1, 1);
  Gdiplus::SolidBrush fill{Gdiplus::Color(kPlainKeyFill)};
  g.FillRectangle(&fill, face.left, face.top, face.Width(), face.Height());
  const ImgResInfo* icon =
      key.icon_file.empty() || !manager_ ? nullptr : manager_->AddImgResInfo(key.icon_file.c_str(), 1);
  const bool has_icon = icon && icon->image;
  CRect text_box = face;
  // Space is set aside only when a caption and an icon share the key: a face 60 high then leaves
  // 40 for the text.
  if (has_icon && !key.text.empty()) text_box.bottom -= kIconBand;
  // A shadow first, the light text a pixel up and left of it.
  for (const auto& [shift, colour] : {std::pair{0, kTextShadow}, std::pair{-1, kTextLight}}) {
    CRect box = text_box;
    box.OffsetRect(shift, shift);
    DrawFontText(g, font, GetTextRenderingHint(), key.text, ToRectF(box), Gdiplus::Color(colour),
                 Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
  }
  if (!has_icon) return;
  const int x = face.left + (face.Width() - icon->frameWidth) / 2;
  // An icon alone is centred; below a caption it starts where the text box ends.
  const int y = key.text.empty() ? face.top + (face.Height() - icon->frameHeight) / 2 : text_box.bottom;
  DrawStripFrameAt(g, icon->image.get(), icon->frameWidth, icon->frameHeight, 0, x, y);
}

// ---- input -----------------------------------------------------------------------------------

int KeyboardCtrl::OnControlMouseMove(unsigned flags, CPoint point) {
  if (band_pressed_) {
    // The release may have happened over another control.
    if (!(flags & (MK_LBUTTON | MK_RBUTTON))) {
      // The move then goes on to the hover code as an ordinary one.
      EndBand();
    } else {
      MoveBand(point);
      // During a drag neither the hover nor the tip is updated.
      return 1;
    }
  }
  int still = -1;
  bool changed = false;
  {
    ScopedLock hold(lock_);
    const KEY_INFO* current = ItemLocked(hovered_);
    if (current && rect_.PtInRect(point) && KeyArea(*current).PtInRect(point)) {
      still = hovered_;
    } else {
      const int hovered = rect_.PtInRect(point) ? HitTest(point) : -1;
      changed = hovered != hovered_;
      hovered_ = hovered;
    }
  }
  // The move that enters a key only changes the hover and hides the old tip; the tip appears with
  // the next move inside the same key. No repaint is needed then.
  if (still >= 0) {
    ShowTip(still);
    return 0;
  }
  HideTip();
  if (changed) UpdateControl(1, 0);
  return changed ? 1 : 0;
}

int KeyboardCtrl::OnControlLButtonDown(unsigned, CPoint point) {
  if (!rect_.PtInRect(point)) return 0;
  keyed_ = false;
  {
    ScopedLock hold(lock_);
    hovered_ = HitTest(point);
    // A press beside the keys clears the selection, unlike a right press.
    selected_ = hovered_;
  }
  if (frame_select_) StartBand(point);
  UpdateControl(1, 0);
  return 1;
}

int KeyboardCtrl::OnControlLButtonUp(unsigned, CPoint point) {
  // Comes before the bounds test, so a release outside the control still ends the band. The result
  // is not used: a left drag that ends inside counts as a click as well.
  EndBand();
  if (!rect_.PtInRect(point)) return 0;
  ClickSelected();
  return 1;
}

// Shared by the mouse release and Space or Enter. With no key selected it still notifies, with -1
// cast to unsigned as the index and 0 as the value.
void KeyboardCtrl::ClickSelected() {
  int selected = -1;
  unsigned long value = 0;
  {
    ScopedLock hold(lock_);
    selected = selected_;
    if (selected >= 0 && selected < static_cast<int>(items_.size())) {
      KEY_INFO& item = items_[selected];
      value = item.key_value;
      // In this mode a click switches the key's light: a key with any colour goes to 0, and a key
      // at 0 gets kToggleColour.
      if (mode_ == kColours) item.colour = item.colour ? 0 : kToggleColour;
    }
    current_key_ = value;
  }
  UpdateControl(1, 0);
  // Sent after the lock is released and current_key_ is set, so a handler can ask for the key that
  // was clicked.
  SendMessageW(NotifyClicked, static_cast<unsigned>(selected), static_cast<long>(value));
}

int KeyboardCtrl::OnControlRButtonDown(unsigned, CPoint point) {
  if (!rect_.PtInRect(point)) return 0;
  keyed_ = false;
  // The menu of a right click is the clicked key's, not the one selected
  // before; a click beside the keys keeps the selection.
  {
    ScopedLock hold(lock_);
    const int hit = HitTest(point);
    if (hit >= 0) hovered_ = selected_ = hit;
  }
  if (frame_select_) StartBand(point);
  UpdateControl(1, 0);
  return 1;
}

int KeyboardCtrl::OnControlRButtonUp(unsigned, CPoint point) {
  // A finished band reports NotifyRightReleased, even when released outside the control, and never
  // a click on a key.
  if (EndBand()) {
    SendMessageW(NotifyRightReleased, 0, 0);
    return 1;
  }
  if (!rect_.PtInRect(point)) return 0;
  int selected = -1;
  unsigned long value = 0;
  {
    ScopedLock hold(lock_);
    selected = selected_;
    if (const KEY_INFO* item = ItemLocked(selected)) value = item->key_value;
  }
  SendMessageW(NotifyRightClicked, static_cast<unsigned>(selected), static_cast<long>(value));
  return 1;
}

int KeyboardCtrl::OnControlKeyDown(unsigned vk, unsigned, unsigned modifiers) {
  // tab_stop_ is off in the two light modes, which therefore take no keys.
  if (!enabled_ || !tab_stop_ || modifiers != 0 || !IsFocusControl()) return 0;
  if (vk == VK_SPACE || vk == VK_RETURN) {
    if (GetSelectItem() >= 0) ClickSelected();
    return 1;
  }
  if (vk != VK_LEFT && vk != VK_RIGHT && vk != VK_UP && vk != VK_DOWN) return 0;
  {
    ScopedLock hold(lock_);
    if (items_.empty()) return 1;
    std::vector<CRect> keys;
    keys.reserve(items_.size());
    // The rectangles are used without the picture's offset; it shifts all keys alike and does not
    // change which one is nearest.
    for (const KEY_INFO& item : items_) keys.push_back(item.rect);
    // Without a selection any arrow takes the first key.
    const int next = ItemLocked(selected_) ? KeyBeside(keys, selected_, vk) : 0;
    // At the edge of the keyboard the arrow is still taken, but the selection stays.
    if (next < 0) return 1;
    selected_ = next;
  }
  // Turns the outline on. Arrows only move the selection and send no NotifyClicked; that takes
  // Space or Enter.
  keyed_ = true;
  UpdateControl(1, 0);
  NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
  return 1;
}

int KeyboardCtrl::SetControlFocus(int focus) {
  if (!focus && keyed_) {
    // Cleared so that the outline does not come back when the focus returns by other means than
    // the arrows.
    keyed_ = false;
    UpdateControl(1, 0);
  }
  return MPanel::SetControlFocus(focus);
}

long KeyboardCtrl::AccessibleRole() const { return tab_stop_ ? ROLE_SYSTEM_LIST : 0; }

std::wstring KeyboardCtrl::AccessibleValue() const {
  ScopedLock hold(lock_);
  const KEY_INFO* item = ItemLocked(selected_);
  return item ? item->text : L"";
}
