// Every text the toolkit draws goes through MRender's two text routines. A
// watcher set here sees each one as it is drawn, with what it is drawn with,
// so a check can measure whether the text fits where it goes.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "lumo/core/lumo_api.h"

class TextWatcher {
 public:
  virtual ~TextWatcher() = default;
  // GDI+ text; the graphics' transform maps layout units to pixels, the
  // font is the one the text shows in (a fallback face for CJK).
  virtual void OnString(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font,
                        const Gdiplus::RectF& box, const Gdiplus::StringFormat& format) = 0;
  // GDI text; the DC maps units to pixels and has the font it shows in selected.
  virtual void OnGdiText(HDC dc, const wchar_t* text, const RECT& rect, unsigned format) = 0;
};

// Null stops watching. One watcher at a time, on the toolkit's thread.
LUMO_API void WatchText(TextWatcher* watcher);
TextWatcher* CurrentTextWatcher();
