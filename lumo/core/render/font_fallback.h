// Which face shows a text when the wanted face lacks some of its glyphs.
// Chinese texts are the reason: the toolkit's Open Sans has no CJK glyphs,
// GDI+ never looks elsewhere, and GDI only does in East Asian code pages.
// The installed faces tried, in order: Microsoft YaHei (Windows),
// WenQuanYi Micro Hei (the face our Wine prefixes get), SimSun.
//
// Character maps are kept per family name for the life of the process:
// privately loaded faces are told here by the font cache (the system cannot
// report them), the rest are read from GDI on first use.
#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "lumo/core/render/character_map.h"
#include "lumo/core/scoped_handles.h"

class FontFallback {
 public:
  // Who draws the text: GDI sees installed and memory fonts only, GDI+
  // also the faces of its private collections.
  enum class Engine { kGdi, kGdiPlus };

  static FontFallback& Instance();

  // The characters of a face loaded into a private collection.
  void AddPrivateFace(const std::wstring& family, CharacterMap map);
  // The installed face to draw `text` in instead of `family`: the one that
  // lacks the fewest of its characters, when that is fewer than `family`
  // lacks. Empty when `family` has them all or its characters are unknown.
  std::wstring FaceFor(const std::wstring& family, const std::wstring& text, Engine engine);

 private:
  FontFallback() = default;
  // Under the lock.
  const CharacterMap& MapOf(const std::wstring& family, Engine engine);
  bool IsInstalled(const std::wstring& family);

  CriticalSection lock_;
  std::map<std::wstring, CharacterMap> private_;
  std::map<std::wstring, CharacterMap> gdi_;
  std::map<std::wstring, bool> installed_;
};

// A GDI font like `font` in the face that shows `text`; null when the face
// already shows it (or `font` is null).
ScopedFont GdiFallbackFont(HFONT font, const std::wstring& text);
