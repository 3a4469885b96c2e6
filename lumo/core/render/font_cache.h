// The fonts of one window: families loaded privately from font files or from
// the toolkit's embedded font, looked up by family name, and memory fonts
// added to the system for this process so GDI text can use them. The
// default faces are loaded once and shared by every window that holds them:
// a pop-up opens for every waiting task and every drop-down, and Wine never
// gives back the memory of a font once loaded.
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumo/core/lumo_api.h"
#include "lumo/core/scoped_handles.h"

class LUMO_API FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Loads the file privately and stores its first family under `family`
  // (replacing an earlier one); null when the file holds no family.
  Gdiplus::FontFamily* AddTempFont(const wchar_t* family, const wchar_t* file);
  // The same from a "ttf" resource of Lumo.dll.
  Gdiplus::FontFamily* AddTempFont(const wchar_t* family, unsigned resId);
  // Adds a "ttf" resource of Lumo.dll to the system's fonts for this process
  // (GDI text); 1 when added.
  int AddGDITempFont(unsigned resId);
  // The stored family, else an installed family of that name (then stored);
  // null when there is none.
  Gdiplus::FontFamily* FindTempFont(const wchar_t* family);
  // Frees every family and removes every memory font; the shared default
  // faces go with the last window that held them.
  void ClearTempFont();
  // The Open Sans faces found in `fontFolder`, then the embedded semibold
  // face for GDI. Missing files are skipped. They replace families of the
  // same names stored before.
  void LoadDefaultFonts(const std::wstring& fontFolder);

 private:
  struct Entry;
  // Keeps the collection's first family; the font's bytes tell its characters.
  Gdiplus::FontFamily* Store(const wchar_t* family, std::unique_ptr<Entry> entry, const void* bytes,
                             size_t size);

  // The default faces of a font folder, loaded now unless a live cache
  // holds them already.
  static std::shared_ptr<const FontCache> SharedDefaults(const std::wstring& fontFolder);
  void LoadFaces(const std::wstring& fontFolder);
  // Own families only.
  Gdiplus::FontFamily* FindStored(const std::wstring& family) const;

  std::map<std::wstring, std::unique_ptr<Entry>> families_;
  std::vector<HANDLE> memoryFonts_;
  std::shared_ptr<const FontCache> defaults_;
};
