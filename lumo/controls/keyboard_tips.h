// CKeyboardTips: a fixed-size three-line tip (title, and two lines below
// it) shown above a point, for keys of the keyboard view and icon buttons.
#pragma once
#include <windows.h>

#include <string>

#include "lumo/core/airbladder.h"
#include "lumo/core/mwindow.h"
#include "lumo/core/scoped_handles.h"

class LUMO_API CKeyboardTips : public MWindow {
 public:
  static constexpr int kWidth = 190;
  static constexpr int kHeight = 100;

  CKeyboardTips();
  ~CKeyboardTips() override;
  const wchar_t* GetWindowClassName() const override { return L"CKeyboardTips"; }

  // The tip window ("KeyboardTip Window"), hidden until the first message.
  bool CreateTips(HWND owner);
  // Stores the texts; with a title, moves the tip centred above pt and
  // repaints it. Returns 1.
  int SetAirBladderMsg(const wchar_t* title, const wchar_t* line2, const wchar_t* line3, POINT screen_point);
  // Shows the tip when it has a title, without taking the activation.
  void Show();
  void Hide();
  const std::wstring& GetTitle() const { return title_; }
  const std::wstring& GetLine2() const { return line2_; }
  const std::wstring& GetLine3() const { return line3_; }

  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  void Paint(HDC dc);

  std::wstring title_;
  std::wstring line2_;
  std::wstring line3_;
  POINT anchor_{0, 0};
  AIRBLADDER_MODE mode_ = AirBladderModeBelow;
  ScopedFont small_;
  ScopedFont large_;
};
