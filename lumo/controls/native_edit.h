// NativeEditBox: the platform's single-line (or multi-line) edit box that
// an edit control places over its text area while the user types. It is a
// superclass of the system "Edit" class named "FSEditWindow"; its owner
// learns of focus loss, Enter and text changes through the hooks below and
// chooses its colours.
#pragma once
#include <windows.h>

#include <string>

#include "lumo/core/mwindow.h"
#include "lumo/core/scoped_handles.h"

class PaintManager;

class LUMO_API NativeEditBox : public MWindow {
 public:
  // The window hands a child's own notifications back to it at this offset.
  static constexpr UINT kReflected = 0x2000;

  NativeEditBox();
  ~NativeEditBox() override;

  const wchar_t* GetWindowClassName() const override { return L"FSEditWindow"; }
  const wchar_t* GetSuperClassName() const override { return L"Edit"; }
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

  // Creates the box owned by `owner` at rect (window client coordinates,
  // or screen coordinates for a pop-up box); false when it cannot be made.
  bool CreateBox(HWND owner, const CRect& rect, DWORD edit_style, bool popup);
  std::wstring GetText() const;
  void SetText(const std::wstring& text);
  // Shows the box at rect (as for CreateBox) with the caret after the text
  // and the keyboard focus.
  void ShowAt(const CRect& rect);
  // Where a box over `units` of the manager's window goes: those units for
  // a child box; for a pop-up box over a layered window, its screen position
  // in pixels with its size in units, as a top-level window is placed.
  static CRect Placement(PaintManager& manager, const CRect& units);
  void Hide();
  bool IsShown() const { return IsValid() && IsWindowVisible(); }
  bool HasFocus() const { return IsShown() && ::GetFocus() == window_; }
  // While inactive (being hidden) the box reports nothing.
  void SetActive(bool active) { active_ = active; }
  bool IsActive() const { return active_; }

 protected:
  virtual void OnFocusLost() = 0;
  virtual void OnEnter() = 0;
  virtual void OnTextChanged() = 0;
  // Typed characters are swallowed while this is false.
  virtual bool AcceptsChars() const { return true; }
  // Colours as references; the background 0xFFFFFFFF keeps the box's own.
  virtual COLORREF BackColour() const = 0;
  virtual COLORREF TextColour() const = 0;
  virtual void OnBoxDestroyed() {}
  // The print message is refused while the owner paints as a layered window.
  virtual bool RefusesPrint() const { return false; }

 private:
  bool active_ = false;
  ScopedBrush brush_;
};
