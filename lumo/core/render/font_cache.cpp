/*
 * Holds GDI+ families by name, and memory fonts for GDI, on behalf of one owner. Both AddTempFont
 * overloads fill an Entry and pass it to Store, which also tells FontFallback which characters the
 * face has. The default faces live in a separate FontCache that SharedDefaults creates and fills
 * through LoadFaces; holding a pointer to it keeps them alive. Family pointers handed out stay
 * owned by the cache that stores them.
 */
#include "lumo/core/render/font_cache.h"

#include "lumo/core/render/file_bytes.h"
#include "lumo/core/render/font_fallback.h"
#include "lumo/core/render/memory_tally.h"
#include "lumo/core/render/resource_ids.h"
#include "lumo/core/render/skin_paths.h"

// A family and the private collection it lives in (null for installed ones).
struct FontCache::Entry {
  // Declared before the family so that it is destroyed after it.
  std::unique_ptr<Gdiplus::PrivateFontCollection> collection;
  std::unique_ptr<Gdiplus::FontFamily> family;
  TalliedBytes bytes;
};

namespace {

// Bytes of a "ttf" resource of the toolkit; the module keeps them alive.
bool FontResource(unsigned resId, const void** bytes, DWORD* size) {
  HINSTANCE module = ToolkitModule();
  HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(resId), L"ttf");
  HGLOBAL loaded = info ? ::LoadResource(module, info) : nullptr;
  *bytes = loaded ? ::LockResource(loaded) : nullptr;
  *size = info ? ::SizeofResource(module, info) : 0;
  return *bytes && *size;
}

}  // namespace

FontCache::FontCache() = default;

// The memory fonts are plain handles, which would not be removed by destroying the vector.
FontCache::~FontCache() { ClearTempFont(); }

// Takes over the entry, whose collection must be set. On failure the entry dies here, and a family
// stored earlier under the name stays.
Gdiplus::FontFamily* FontCache::Store(const wchar_t* family, std::unique_ptr<Entry> entry,
                                      const void* bytes, size_t size) {
  int found = 0;
  auto first = std::make_unique<Gdiplus::FontFamily>();
  if (entry->collection->GetFamilyCount() < 1 ||
      entry->collection->GetFamilies(1, first.get(), &found) != Gdiplus::Ok || found < 1) {
    return nullptr;
  }
  // The system cannot tell which characters a private face has; text
  // drawing needs to know to fall back for the others.
  wchar_t name[LF_FACESIZE] = {};
  // This is the name the font gives itself, which can differ from the `family` key used for lookup
  // here.
  if (first->GetFamilyName(name) == Gdiplus::Ok) {
    FontFallback::Instance().AddPrivateFace(
        name, CharacterMap::FromFontFile(static_cast<const unsigned char*>(bytes), size));
  }
  entry->family = std::move(first);
  entry->bytes.Set(TallyKind::kFontFile, static_cast<long long>(size));
  // Replacing an entry destroys the old one, so earlier pointers to that family become invalid.
  return (families_[family] = std::move(entry))->family.get();
}

Gdiplus::FontFamily* FontCache::AddTempFont(const wchar_t* family, const wchar_t* file) {
  if (!family || !file) return nullptr;
  auto entry = std::make_unique<Entry>();
  entry->collection = std::make_unique<Gdiplus::PrivateFontCollection>();
  if (entry->collection->AddFontFile(file) != Gdiplus::Ok) return nullptr;
  // These bytes serve just the character map and the tally. If they cannot be read, the family is
  // still stored, but its characters stay unknown to the fallback.
  const std::vector<char> bytes = ReadFileBytes(file);
  return Store(family, std::move(entry), bytes.data(), bytes.size());
}

Gdiplus::FontFamily* FontCache::AddTempFont(const wchar_t* family, unsigned resId) {
  const void* bytes = nullptr;
  DWORD size = 0;
  if (!family || !FontResource(resId, &bytes, &size)) return nullptr;
  auto entry = std::make_unique<Entry>();
  entry->collection = std::make_unique<Gdiplus::PrivateFontCollection>();
  if (entry->collection->AddMemoryFont(bytes, static_cast<INT>(size)) != Gdiplus::Ok) {
    return nullptr;
  }
  return Store(family, std::move(entry), bytes, size);
}

int FontCache::AddGDITempFont(unsigned resId) {
  const void* bytes = nullptr;
  DWORD size = 0;
  if (!FontResource(resId, &bytes, &size)) return 0;
  DWORD installed = 0;
  HANDLE font = ::AddFontMemResourceEx(const_cast<void*>(bytes), size, nullptr, &installed);
  if (!font) return 0;
  // Kept because removing the font later needs this handle.
  memoryFonts_.push_back(font);
  return 1;
}

// Does not look in defaults_ and changes nothing, so it can be called on the shared const cache as
// well.
Gdiplus::FontFamily* FontCache::FindStored(const std::wstring& family) const {
  auto found = families_.find(family);
  return found != families_.end() ? found->second->family.get() : nullptr;
}

Gdiplus::FontFamily* FontCache::FindTempFont(const wchar_t* family) {
  if (!family) return nullptr;
  // A window's own family wins over a shared default, and both win over an installed font.
  if (Gdiplus::FontFamily* stored = FindStored(family)) return stored;
  // The shared defaults never change once loaded.
  if (Gdiplus::FontFamily* shared = defaults_ ? defaults_->FindStored(family) : nullptr) return shared;
  auto installed = std::make_unique<Gdiplus::FontFamily>(family);
  if (installed->GetLastStatus() != Gdiplus::Ok || !installed->IsAvailable()) return nullptr;
  // An installed family has no collection and no bytes to tally. Storing it gives later calls the
  // same pointer; a failed lookup is not remembered.
  auto entry = std::make_unique<Entry>();
  entry->family = std::move(installed);
  return (families_[family] = std::move(entry))->family.get();
}

// Pointers to this cache's own families end here. The shared faces are merely released and live on
// while another cache holds them.
void FontCache::ClearTempFont() {
  families_.clear();
  for (HANDLE font : memoryFonts_) ::RemoveFontMemResourceEx(font);
  memoryFonts_.clear();
  defaults_.reset();
}

std::shared_ptr<const FontCache> FontCache::SharedDefaults(const std::wstring& fontFolder) {
  // Process-wide, and windows may each have a thread of their own.
  static struct {
    CriticalSection lock;
    std::wstring folder;
    // Weak, so this record does not itself keep the fonts loaded after the last holder lets go.
    std::weak_ptr<const FontCache> fonts;
  } shared;
  // Held during the loading too, so two threads cannot both load the same folder.
  ScopedLock hold(shared.lock);
  std::shared_ptr<const FontCache> held = shared.fonts.lock();
  // Only the folder loaded last is remembered. Asking for another one replaces the record, while
  // present holders keep their faces.
  if (held && shared.folder == fontFolder) return held;
  auto loaded = std::make_shared<FontCache>();
  loaded->LoadFaces(fontFolder);
  shared.folder = fontFolder;
  shared.fonts = loaded;
  return loaded;
}

void FontCache::LoadDefaultFonts(const std::wstring& fontFolder) {
  // The old defaults_ is still held during this call, so asking again for the same folder can find
  // it alive.
  std::shared_ptr<const FontCache> defaults = SharedDefaults(fontFolder);
  // FindTempFont asks the own families first, so one of the same name would hide the new default.
  // Names whose files were missing are left alone.
  for (const auto& face : defaults->families_) families_.erase(face.first);
  defaults_ = std::move(defaults);
}

void FontCache::LoadFaces(const std::wstring& fontFolder) {
  static const struct {
    const wchar_t* file;
    const wchar_t* family;
  } kFaces[] = {
      {L"OpenSans-Regular.ttf", L"Open Sans"},
      {L"OpenSans-Light.ttf", L"Open Sans Light"},
      {L"OpenSans-Semibold.ttf", L"Open Sans Semibold"},
      {L"OpenSans-ExtraBold.ttf", L"Open Sans Extrabold"},
  };
  for (const auto& face : kFaces) {
    const std::wstring path = fontFolder + L"\\" + face.file;
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      AddTempFont(face.family, path.c_str());
    }
  }
  // The handle belongs to the cache being filled, so the embedded face is removed when that shared
  // cache goes.
  AddGDITempFont(LUMO_RES_FONT_SEMIBOLD);
}
