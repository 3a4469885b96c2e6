// CPhotoFrame: a clickable picture. The photo is the frame's own image,
// drawn by show mode; the skin strip (from the window's cache) is an overlay
// nine-sliced over it in the normal, hover and pressed looks.
#pragma once
#include "lumo/controls/button.h"
#include "lumo/controls/picture_image.h"

class LUMO_API CPhotoFrame : public MButton {
 public:
  CPhotoFrame(MObject* parent, unsigned id, CRect rect, int visible, int enabled);

  int SetPhotoFrame(const wchar_t* file, int count);
  int SetPhotoFrame(unsigned res_id, const std::wstring& type, int count);
  // Modes 0-4 for the photo; 0 when unchanged.
  int SetShowMode(enumShowMode mode, int corner);
  int SetShowModeMID(int left, int top, int right, int bottom);

 protected:
  void RenderLook(LookColumn& column) override;

 private:
  PictureImage photo_;
};
