// CSwitchButton: an on/off switch drawn from two strips (one per position),
// each with the looks normal, hover-or-pressed, (unused), disabled.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "lumo/core/mcontrol_font.h"
#include "lumo/core/render/owned_skin_image.h"

class LUMO_API CSwitchButton : public MControlFont {
 public:
  CSwitchButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  ~CSwitchButton() override;

  // Both strips from the skin folder (the switch's own copies); a file that
  // cannot be loaded leaves that strip empty.
  void SetImage(const wchar_t* on_file, const wchar_t* off_file, int count);
  using MControlFont::SetImage;
  int GetCheck() const { return check_; }
  // No notification.
  void SetCheck(int check);
  int GetState() const { return state_; }

  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  void SetControlEnabled(int enabled) override;

 private:
  struct Strip {
    OwnedSkinImage image;
    int frame_width = 0;
    int frame_height = 0;
  };
  static void Load(Strip& strip, const wchar_t* file, int count);
  void ChangeState(int state);

  Strip on_;
  Strip off_;
  int count_ = 4;
  int check_ = 0;
  int state_ = 0;
  int pressing_ = 0;
};
