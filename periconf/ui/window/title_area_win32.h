// The window's frame and title band: background and frame lines, the title,
// the page icon and title, the home emblem, the system buttons, the battery
// gauge, the connection icon and the mouse picture beside the pages.
#pragma once
#include <array>
#include <string>

#include "lumo/core/geometry.h"

class BatteryCtrl;
class CArea;
class CImageButton;
class MDialog;
class MPicture;
class MText;
class TextBinder;

class TitleArea {
 public:
  TitleArea(MDialog& window, TextBinder& texts) : window_(window), texts_(texts) {}

  void Build(const std::wstring& caption, int close_tooltip);
  void Size(CRect client);

  // The header of the page that shows: its title text number (0: none) and
  // icon (null: none); the home page shows the emblem instead.
  void ShowPageHeader(int title_text, const wchar_t* icon, bool mouse_picture);
  void ShowHomeHeader();
  // The dark areas beside the pages, hidden on the home page.
  void ShowSideAreas(bool shown);
  void SetCloseTooltip(int text_number);
  void SetBattery(int level);
  void ShowIndicators(bool shown);
  void SetConnectionIcon(const wchar_t* icon);
  void SetMousePicture(const std::wstring& image);

 private:
  MDialog& window_;
  TextBinder& texts_;
  int page_title_ = 0;
  int close_tooltip_ = 0;
  std::array<CArea*, 2> side_areas_{};
  MText* page_title_text_ = nullptr;
  MPicture* page_icon_ = nullptr;
  MPicture* emblem_ = nullptr;
  CImageButton* close_ = nullptr;
  BatteryCtrl* battery_ = nullptr;
  MPicture* connection_icon_ = nullptr;
  MPicture* mouse_picture_ = nullptr;
};
