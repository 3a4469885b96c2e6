// MPicture, an image drawn in one of six show modes, and CSliderPicture,
// a picture revealed edge first by an animation.
#pragma once
#include "lumo/controls/picture_image.h"
#include "lumo/core/mcontrol_font.h"

class LUMO_API MPicture : public MControlFont {
 public:
  MPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled);
  ~MPicture() override;

  // Replace the picture's own image (not the window's shared cache); the
  // picture repaints either way and has no image after a failure.
  int SetImage(const wchar_t* file, int count) override;
  int SetImage(unsigned res_id, const std::wstring& type, int count) override;
  // 0 when unchanged; else repaints and returns 1.
  int SetShowMode(enumShowMode mode, int corner);
  int SetShowModeMID(int left, int top, int right, int bottom);
  void SetCustomRect(CRect rect);
  bool HasPicture() const { return picture_.HasImage(); }

  void DrawControl(HDC& hdc, CRect clip) override;
  // A picture without a title or tooltip only decorates: hidden from readers.
  long AccessibleRole() const override;

 protected:
  PictureImage picture_;
};

// Which edge the picture grows from.
enum SLIDER_MODE : int { SliderNone = 0, SliderFromLeft = 1, SliderFromTop = 2, SliderFromRight = 3 };

class LUMO_API CSliderPicture : public MPicture {
 public:
  CSliderPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  // Starts revealing the picture from the given edge (or stops).
  void SetRun(int run, SLIDER_MODE mode);
  int IsRun() const { return running_; }
  // Percent of the picture revealed.
  int GetProgress() const { return progress_; }

  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlTimer() override;

 private:
  int running_ = 0;
  SLIDER_MODE mode_ = SliderNone;
  int progress_ = 100;
};
