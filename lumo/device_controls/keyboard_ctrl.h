// KeyboardCtrl: the picture of a keyboard whose keys can be hovered,
// selected, checked (one by one or with a selection band), coloured,
// animated from light-frame data and given three-line tips. Where a click
// picks a key (every mode but the animations) it is a tab stop a screen reader
// reads as a list whose value is the selected key: the arrows move the
// selection over the keys, outlined while the picture has the focus, and
// Space and Enter click the selected key. The worker
// thread may set key colours while the window thread paints and hit-tests,
// so every access to the key items holds the control's lock.
//
// Modes: 100 keys as plain blue rectangles with their captions (no
// picture); 101 the picture with checked, hovered and selected keys lit;
// 102 the picture with every key lit by the animation data; 103 every key
// in its own colour; 104 every key in its own colour at the music brightness.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/scoped_handle_win32.h"
#include "lumo/controls/panel.h"

class CKeyboardTips;
struct ImgResInfo;
struct LookColumn;

struct KEY_INFO {
  int index = 0;
  unsigned long key_value = 0;
  std::wstring name;
  std::wstring text;      // caption, and the tip's title
  std::wstring tip_key;   // second line of the tip
  std::wstring tip_text;  // third line of the tip
  CRect rect;             // on the keyboard picture
  int checked = 0;
  unsigned long colour = 0x00E1FF;  // COLORREF
  std::wstring icon_file;           // skin image; empty for none
};

class LUMO_API KeyboardCtrl : public MPanel {
 public:
  enum Mode : int { kPlainKeys = 100, kSelect = 101, kAnimation = 102, kColours = 103, kMusic = 104 };
  static constexpr unsigned long kInsertColour = 0x00E1FF;
  // Colour a click toggles a key to in mode 103 (from 0).
  static constexpr unsigned long kToggleColour = 0xFFFF00;
  // A band must move this far (x or y) before it is updated.
  static constexpr int kBandStep = 20;
  // A band narrower or lower than this checks nothing.
  static constexpr int kBandMinimum = 6;

  KeyboardCtrl(MObject* parent, unsigned id, CRect rect, int visible);
  ~KeyboardCtrl() override;
  const wchar_t* GetClassNameW() const override { return L"KeyboardCtrl"; }

  // ---- keys ------------------------------------------------------------------
  // Appends a key (colour 0x00E1FF, unchecked); `rect` is on the picture.
  // Returns its index.
  int AddKeyItem(const wchar_t* name, const wchar_t* text, unsigned long key, CRect rect,
                 const wchar_t* icon_file = L"");
  void ClearItem();
  // A snapshot of the keys, taken under the lock.
  std::vector<KEY_INFO> GetKeyItems();
  // Per-key operations act on the first key with that value; unknown keys
  // change nothing.
  void SetKeyCheck(unsigned long key, int check);
  void SetKeyDesc(unsigned long key, const wchar_t* text);
  void SetTipKey(unsigned long key, const wchar_t* tip_key, const wchar_t* tip_text);
  void ResetTipKey();
  void SetKeyColor(unsigned long key, unsigned long colour);
  // 0 for an unknown key.
  unsigned long GetKeyColor(unsigned long key);
  // Every checked key takes the colour.
  void SetAllSelectColor(unsigned long colour);
  // Every key back to its colour at insertion.
  void ResetAllItemsColor();
  // flag != 0: every key white; flag 0: every key `colour`.
  void SetLightModeColor(int flag, unsigned long colour);
  // Every key's check ← value; clears the selection.
  void ResetAllItemCheck(int value = 0);
  int GetCheckItemCount();
  // The value of the key last clicked; 0 before any.
  unsigned long GetCurrentKeyValue();

  // ---- look ------------------------------------------------------------------
  void SetKeyboardCtrlMode(int mode);
  int GetKeyboardCtrlMode();
  // Stores the selected index without a repaint.
  void SetSelectItem(int index);
  int GetSelectItem();
  int GetHoverItem();
  // The picture, a skin image; its own size until SetWidthAndHeight.
  void SetKeyboardImage(const wchar_t* file);
  // The picture's size; centres it horizontally at the top of the control.
  void SetWidthAndHeight(int width, int height);
  CPoint GetPictureOffset() const { return offset_; }
  void SetMusicBrightness(int brightness);

  // ---- animation ---------------------------------------------------------------
  // A copy of `length` bytes, one alpha per key per frame; none for
  // length <= 0. Restarts at frame 0.
  void SetLightModeData(const unsigned char* data, int length);
  // Ticks per frame: 0 → 12, 1 → 9, 2 → 6, 3 → 3, else 1.
  void SetLightSpeed(int speed);
  int GetTicksPerFrame();
  int GetLightFrame();
  int GetLightFrameCount();

  // ---- band and tips -----------------------------------------------------------
  void EnableFrameSelect(int enable);
  void EnableKBTips(bool enable);
  // Null until a tip was first shown.
  CKeyboardTips* GetTipsWindow() const { return tips_.get(); }

  void InitControl(PaintManager* manager) override;
  void SetControlRect(CRect rect) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlTimer() override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlRButtonDown(unsigned flags, CPoint point) override;
  int OnControlRButtonUp(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  int SetControlFocus(int focus) override;
  long AccessibleRole() const override;
  std::wstring AccessibleValue() const override;

 private:
  // Under the lock: the first key with the value, null when none.
  KEY_INFO* FindLocked(unsigned long key);
  // Under the lock: the first key holding the window point, -1 when none.
  int HitTest(CPoint point) const;
  // A key's area in window coordinates.
  CRect KeyArea(const KEY_INFO& key) const;
  // Under the lock: the index's item, null out of range.
  const KEY_INFO* ItemLocked(int index) const;
  // Applies `change` to the first key with the value; repaints when found.
  template <typename Change>
  void ChangeKey(unsigned long key, Change change);
  // Applies `change` to every key, then repaints.
  template <typename Change>
  void ChangeAll(Change change);
  // Ticks run only while there is an animation to show.
  void UpdateRunTimer();
  // What releasing the button on the selected key does.
  void ClickSelected();
  void StartBand(CPoint point);
  void MoveBand(CPoint point);
  // True when a band had been drawn.
  bool EndBand();
  void ShowTip(int index);
  void HideTip();
  void RenderKeys(LookColumn& column);
  void RenderPlainKey(Gdiplus::Graphics& g, const Gdiplus::Font& font, const KEY_INFO& key, const CRect& area);

  mutable CriticalSection lock_;
  std::vector<KEY_INFO> items_;
  int hovered_ = -1;
  int selected_ = -1;
  int mode_ = kPlainKeys;
  CPoint offset_{6, 6};
  int picture_width_ = 0;
  int picture_height_ = 0;
  std::wstring picture_file_;
  const ImgResInfo* picture_ = nullptr;  // owned by the window's image cache
  std::vector<unsigned char> light_data_;
  int frame_ = 0;
  int frames_ = 0;
  int ticks_per_frame_ = 1;
  int ticks_ = 0;
  int music_brightness_ = 255;
  unsigned long current_key_ = 0;
  bool tips_enabled_ = false;
  std::unique_ptr<CKeyboardTips> tips_;
  int frame_select_ = 0;
  // The selection was last moved by the arrows: its key is outlined.
  bool keyed_ = false;
  bool band_pressed_ = false;  // a button is down with frame selection on
  bool band_drawn_ = false;    // the band was updated at least once
  CPoint band_start_;
  CPoint band_end_;
};
