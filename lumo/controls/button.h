// MButton, the skinned push button, and CImageButton, its image-only form.
// Both keep four looks (normal, hover, pressed, disabled) side by side in
// their cache and copy the one of the current state. The push-button state
// machine here is shared by the other push buttons (text, timer, icon,
// help and colour buttons), which change only their looks.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "lumo/core/airbladder.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/render/owned_skin_image.h"

struct LookColumn;

class LUMO_API MButton : public MControlFont {
 public:
  enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

  MButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  ~MButton() override;

  // Icon strip from the skin folder (the button's own copy); 1 when loaded.
  int SetIconImage(const wchar_t* file, int count);
  // Corner size of the nine-sliced background.
  void SetFrameSize(int corner);
  // Box of the title relative to the control; empty means the whole control.
  void SetTextRect(CRect rect);
  int GetState() const { return state_; }
  // The text drawn as the title.
  virtual std::wstring DisplayTitle() const { return title_; }

  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  void SetControlEnabled(int enabled) override;
  // Space or Enter on the focused button clicks it.
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;

 protected:
  // One of the four looks; the default is the nine-sliced strip frame and
  // the title.
  virtual void RenderLook(LookColumn& column);
  // The look copied to the window.
  virtual int ShownLook() const { return state_; }
  // Hooks of the state machine: a hover change from a mouse move, a press
  // inside, and a release (clicked: inside after a press).
  virtual void OnHoverChanged() {}
  virtual void OnPressed() {}
  virtual void OnReleased(bool clicked) {}
  // Sets the state; repaints (copying another look) when it changed.
  bool ChangeState(int state);
  // Icon frame `frame` (the last one when beyond the strip) centred in the
  // column, moved by (dx, dy).
  void DrawIcon(LookColumn& column, int frame, int dx, int dy);

  int state_ = kNormal;
  OwnedSkinImage icon_;
  int icon_width_ = 0;
  int icon_height_ = 0;
  int icon_count_ = 4;
  int corner_ = 8;
  CRect text_rect_;
};

class LUMO_API CImageButton : public MButton {
 public:
  CImageButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled);
  // None, or the title in a bubble at the right (AirBladderModeRight) or
  // left (AirBladderModeLeft) edge while the button is hovered.
  void SetAlrBladderMode(AIRBLADDER_MODE mode) { bubble_mode_ = mode; }

 protected:
  void RenderLook(LookColumn& column) override;
  void OnHoverChanged() override;

 private:
  AIRBLADDER_MODE bubble_mode_ = AirBladderModeNone;
};
