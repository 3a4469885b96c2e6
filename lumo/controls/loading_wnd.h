// LoadingWnd: a stand-alone loading splash: an emblem and an animation
// (a GIF's frames, or the frames of an image strip) advanced on a timer,
// laid out in 96-DPI units and drawn at the window's scale.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/mwindow.h"
#include "lumo/core/render/owned_skin_image.h"

class LUMO_API LoadingWnd : public MWindow {
 public:
  static constexpr UINT_PTR kFrameTimer = 100;
  static constexpr UINT kFrameMs = 50;

  LoadingWnd();
  ~LoadingWnd() override;
  const wchar_t* GetWindowClassName() const override { return L"LoadingWnd"; }

  // Loads "loading\loading.gif" and "logo\logo_loading.png" and shows the
  // window ("Loading Window") over rect; false when it cannot be created.
  bool CreateDlg(HWND owner, CRect rect);
  // The emblem, a skin file.
  bool LoadBKImage(const std::wstring& file);
  // An animated GIF from the skin folder.
  bool LoadGifImage(const std::wstring& file);
  // An image strip of `count` frames from the skin folder.
  bool LoadAnimateImage(const std::wstring& file, int count);
  int GetFrameCount() const { return frames_; }
  int GetCurrentFrame() const { return current_; }

  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  void Paint(HDC dc);

  OwnedSkinImage emblem_;
  OwnedSkinImage animation_;
  bool strip_ = false;  // frames side by side rather than a GIF's frames
  int frames_ = 0;
  int current_ = 0;
};
