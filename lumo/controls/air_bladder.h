// MAirBladder: the speech-bubble hint of a skinned window, created by the
// window's manager on first use. It places itself beside, below or above
// its anchor point, draws its skin frame, an arrow towards the anchor and
// the text into a per-pixel-alpha window, and hides itself after five
// seconds unless it is of the persistent type.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/airbladder.h"
#include "lumo/core/mwindow.h"
#include "lumo/core/surface.h"

class PaintManager;
struct ImgResInfo;

class LUMO_API MAirBladder : public MWindow, public IAirBladder {
 public:
  static constexpr UINT_PTR kHideTimer = 10;
  static constexpr UINT kHideMs = 5000;

  explicit MAirBladder(PaintManager* manager);
  ~MAirBladder() override;
  const wchar_t* GetWindowClassName() const override { return L"MAirBladder"; }

  int SetAirBladderMsg(const wchar_t* text, POINT screen_point, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode) override;
  void ShowBubble(int show) override;
  // Skin files of the frame and the three arrows.
  bool LoadBKImage(const wchar_t* file);
  bool LoadArrowLImage(const wchar_t* file);
  bool LoadArrowRImage(const wchar_t* file);
  bool LoadArrowTImage(const wchar_t* file);
  const std::wstring& GetText() const { return text_; }
  int GetLineCount() const { return lines_; }

  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  struct Picture {
    const ImgResInfo* info = nullptr;  // owned by the window's image cache
  };
  bool Load(Picture& picture, const wchar_t* file);
  // The bubble's screen rectangle for the text's size; empty for an unknown mode.
  CRect Place(int text_width, int text_height) const;
  void Paint(const CRect& screen);

  PaintManager* manager_;
  std::wstring text_;
  POINT anchor_{0, 0};
  AIRBLADDER_TYPE type_ = AirBladderTypeNormal;
  AIRBLADDER_MODE mode_ = AirBladderModeBelow;
  int lines_ = 1;
  std::unique_ptr<Gdiplus::PrivateFontCollection> fonts_;
  Gdiplus::FontFamily family_;
  bool has_family_ = false;
  Picture back_;
  Picture arrow_left_;
  Picture arrow_right_;
  Picture arrow_top_;
  Surface image_;
};
