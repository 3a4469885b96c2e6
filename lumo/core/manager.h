// Manager: process-wide toolkit settings (application module, theme,
// default font), optional GDI+/COM/OLE start-up for hosts that do not do it
// themselves, the set of open windows and a plain message loop.
#pragma once
#include <windows.h>

#include <string>

#include "lumo/core/lumo_api.h"

class MWindow;

class LUMO_API Manager {
 public:
  // The application's module: application resource images and shadow windows.
  static void SetInstance(HINSTANCE instance);
  static HINSTANCE GetInstance();
  // Theme folder appended to the skin folder: always "theme1\".
  static std::wstring GetTheme();
  // Default family of every new titled control ("Open Sans Semibold").
  static std::wstring GetFontName();
  static void SetFontName(const std::wstring& name);
  static void SetFont(const std::wstring& name, int size);
  // Default font size in pixels (18).
  static int GetFontWidth();
  // Selection colour of lists and palettes (ARGB).
  static unsigned long GetSelectColor();

  // GDI+ version 1, COM and OLE on this thread; shut down in the same order.
  static bool InitGdiplus();
  static void UnInitGdiplus();

  static void AddWnd(MWindow* window);
  static void DeleteWnd(MWindow* window);
  static bool HasWnd(MWindow* window);

  // Get/translate/dispatch until the quit message; skips Alt+F4.
  static void MessageLoop();
  // 1 (swallow) while Alt and F4 are both held.
  static int PreTranslateMessage(MSG* msg);
};
