// MEdit, the skinned edit field, and CEditWnd, the native edit box placed
// over its text area while the user types. The field draws its frame
// (normal, hover, editing, disabled), its text or grey tip and an optional
// icon; the typed text lives in the box, and the title follows it at every
// change (code 26) and is final when editing ends (code 29).
//
// Sections: MEdit text · settings · editing · control overrides · CEditWnd
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/controls/native_edit.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/render/owned_skin_image.h"

class CEditWnd;

class LUMO_API MEdit : public MControlFont {
 public:
  enum State { kNormal = 0, kHover = 1, kEditing = 2, kDisabled = 3 };

  MEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* tip, int visible, int enabled);
  ~MEdit() override;

  // ---- text ----------------------------------------------------------------------
  // The box's text while it is shown, else the title; editing goes on.
  std::wstring GetEditText() const;
  // Replaces the title when different; no repaint, the box is not updated.
  void SetEditText(const wchar_t* text);
  // The title without ending editing.
  const std::wstring& GetTitleEx() const { return title_; }
  void SetTipInfo(const wchar_t* tip) { tip_ = tip ? tip : L""; }
  const std::wstring& GetTipInfo() const { return tip_; }

  // ---- settings (they take effect when the box is created) ------------------------
  int SetIconImage(const wchar_t* file, int count);
  void SetTextRect(CRect rect);
  // The fixed text rect, or the one computed from the control and its font.
  CRect GetTextRect() const;
  void SetEditFont();
  void SetEditFont(const wchar_t* face, int size, int bold, int underline, int italic);
  HFONT GetDefaultFont();
  COLORREF GetEditTextColor() const;
  int IsEditFocused() const;
  void EnablePassWord(int on) { password_ = on; }
  int IsPassWordMode() const { return password_; }
  void EnableMultLine(int on) { multi_line_ = on; }
  int IsMultLineMode() const { return multi_line_; }
  void SetReadOnly(int on) { read_only_ = on; }
  int IsReadOnly() const { return read_only_; }
  void SetNumberOnly(int on) { number_only_ = on; }
  int IsNumberOnly() const { return number_only_; }
  void EnableCharMessage(int on) { char_messages_ = on; }
  int GetCharMessage() const { return char_messages_; }
  void SetLimitText(int limit) { limit_ = limit; }
  int GetLimitText() const { return limit_; }
  void SetPassWordChar(wchar_t c) { password_char_ = c; }
  wchar_t GetPassWordChar() const { return password_char_; }
  void SetEditBKColor(COLORREF colour) { edit_back_ = colour; }
  COLORREF GetEditBKColor() const { return edit_back_; }
  int GetState() const { return state_; }
  int GetIconState() const { return icon_state_; }
  CRect GetIconRect() const { return icon_rect_; }
  CEditWnd* GetEditWindow() const { return box_.get(); }

  // ---- editing -------------------------------------------------------------------
  // Opens the native box over the text (not while read-only or disabled).
  void ShowEdit();
  // Takes the box's text as title, hides the box and reports code 29.
  void HideEdit();

  // ---- control overrides ---------------------------------------------------------------
  // Ends editing first, then returns the title.
  std::wstring GetControlTitle() override;
  // Stores the text, also into the box when there is one.
  void SetControlTitle(const wchar_t* title) override;
  void SetControlRect(CRect rect) override;
  void SetControlEnabled(int enabled) override;
  int SetControlFocus(int focus) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnControlMouseMove(unsigned flags, CPoint point) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  long AccessibleRole() const override;
  // The title is the typed text, its value: the name comes from the tooltip or the label.
  std::wstring AccessibleName() const override;
  long AccessibleState() const override;
  std::wstring AccessibleValue() const override;

 private:
  friend class CEditWnd;
  bool OnIcon(CPoint point) const { return icon_ && icon_rect_.PtInRect(point); }
  void PlaceIcon();
  bool ChangeState(int state, int icon_state);
  CRect BoxRect() const;
  bool CreateBox();

  std::wstring tip_;
  int state_ = kNormal;
  int icon_state_ = 0;
  int password_ = 0;
  int multi_line_ = 0;
  int read_only_ = 0;
  int number_only_ = 0;
  int char_messages_ = 1;
  int limit_ = 120;
  wchar_t password_char_ = 0x2022;
  COLORREF edit_back_ = 0x222527;
  int corner_ = 4;
  std::unique_ptr<CEditWnd> box_;
  ScopedFont edit_font_;
  OwnedSkinImage icon_;
  int icon_width_ = 0;
  int icon_height_ = 0;
  int icon_count_ = 4;
  CRect icon_rect_;
  CRect text_rect_;
  int fixed_text_rect_ = 0;
};

class LUMO_API CEditWnd : public NativeEditBox {
 public:
  explicit CEditWnd(MEdit* edit) : edit_(edit) {}
  ~CEditWnd() override;

 protected:
  void OnFocusLost() override;
  void OnEnter() override;
  void OnTextChanged() override;
  bool AcceptsChars() const override { return edit_->char_messages_ != 0; }
  COLORREF BackColour() const override { return edit_->edit_back_; }
  COLORREF TextColour() const override { return edit_->GetEditTextColor(); }
  bool RefusesPrint() const override;

 private:
  MEdit* edit_;
};
