// DListBox: the program's list of named entries (macros, profiles, lighting
// modes): a list box whose rows carry an icon strip (frame 1 on the
// selected row), whose renaming is opened by the program only (ShowEdit),
// and which reports presses (1), releases (2) and right releases (5).
#pragma once
#include "lumo/controls/list_box.h"

struct ImgResInfo;

class LUMO_API DListBox : public MListBox {
 public:
  DListBox(MObject* parent, unsigned id, CRect rect, int visible);

  void EnableShowEdit(int on) { EnableEdit(on); }
  // Data of the selected entry; 0 with none.
  long GetCurData() const;
  // The image drawn behind the rename editor.
  int SetEditImage(const wchar_t* file, int count);

  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
  int OnControlRButtonUp(unsigned flags, CPoint point) override;

 protected:
  CRect EditRect() const override;
  void DrawRow(Gdiplus::Graphics& g, int index, const ListItem& item, const CRect& box) override;

 private:
  int TextLeft() const { return images_ ? 2 * kIconColumn : kIconColumn; }

  const ImgResInfo* edit_image_ = nullptr;  // owned by the window's image cache
};
