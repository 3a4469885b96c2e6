// CEditWindow: the native edit box a list places over a row to rename it.
// Enter, or the box losing the focus, takes the focus from its owner, which
// ends the renaming; each change is copied to the owner's title.
#pragma once
#include <string>

#include "lumo/controls/native_edit.h"

class MControlFont;

class LUMO_API CEditWindow : public NativeEditBox {
 public:
  // rect: window client coordinates (screen coordinates with popup); an
  // empty rect takes a band across the owner.
  CEditWindow(MControlFont* owner, CRect rect, bool popup);
  ~CEditWindow() override;
  bool IsCreated() const { return IsValid(); }

  void SetBackColour(COLORREF colour) { back_ = colour; }
  void SetTextColour(COLORREF colour) { text_ = colour; }

 protected:
  void OnFocusLost() override;
  void OnEnter() override;
  void OnTextChanged() override;
  COLORREF BackColour() const override { return back_; }
  COLORREF TextColour() const override { return text_; }

 private:
  MControlFont* owner_;
  COLORREF back_ = 0x363B3E;
  COLORREF text_ = 0xFFFFFF;
  ScopedFont font_;
};
