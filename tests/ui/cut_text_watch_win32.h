// Watches every text a window draws and keeps those that do not fit where
// they are drawn: the text is measured with the font it is drawn in, by
// the same graphics or DC, so at the window's own pixel scale, laid out as
// it will be (wrapped in the box's width when the format wraps) and placed
// by its alignment; it must lie inside its box and what the surface shows.
// A line may overhang its box by the blank leading around its glyphs.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <map>
#include <string>

#include "lumo/core/render/text_watch.h"

class CutTextWatch : public TextWatcher {
 public:
  CutTextWatch() { WatchText(this); }
  ~CutTextWatch() override { WatchText(nullptr); }
  CutTextWatch(const CutTextWatch&) = delete;
  CutTextWatch& operator=(const CutTextWatch&) = delete;

  // Names what is on screen now, for the findings that follow.
  void Where(const std::string& where) { where_ = where; }
  // For every cut text, once: "text needs W x H at (x, y), shows W x H at
  // (x, y)" and where it was first seen.
  const std::map<std::string, std::string>& Cut() const { return cut_; }
  int Watched() const { return watched_; }

  void OnString(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font,
                const Gdiplus::RectF& box, const Gdiplus::StringFormat& format) override;
  void OnGdiText(HDC dc, const wchar_t* text, const RECT& rect, unsigned format) override;

 private:
  // The text's extent placed in the box, against what may show of the box.
  void Judge(const std::wstring& text, const Gdiplus::RectF& placed, const Gdiplus::RectF& shown, float leading);

  std::string where_;
  std::map<std::string, std::string> cut_;
  int watched_ = 0;
};
