/*
 * Chooses an installed face for a text by counting the characters each candidate lacks.
 * GdiFallbackFont takes the face name out of a font and asks FaceFor, which gets character maps
 * from MapOf and skips candidates that IsInstalled rejects. What these learn is kept in maps
 * guarded by lock_; FaceFor and AddPrivateFace take the lock, and the two helpers rely on it being
 * held.
 */
#include "lumo/core/render/font_fallback.h"

#include <cwchar>
#include <vector>

namespace {

const wchar_t* const kFallbackFaces[] = {L"Microsoft YaHei", L"WenQuanYi Micro Hei", L"SimSun"};

// GetFontData's table tag is the tag's bytes in file order, read little-endian.
constexpr DWORD kCmapTag = 0x70616D63;

LOGFONTW FaceLogFont(const std::wstring& family) {
  LOGFONTW lf{};
  lf.lfHeight = -16;
  lf.lfCharSet = DEFAULT_CHARSET;
  // The zeroed structure keeps a name terminated when it is cut to 31 characters.
  wcsncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
  return lf;
}

// The character map of the face GDI picks for the name (a substitute when
// there is no such face: that is what GDI would draw).
CharacterMap GdiCharacterMap(const std::wstring& family) {
  ScopedDC dc(::CreateCompatibleDC(nullptr));
  LOGFONTW lf = FaceLogFont(family);
  ScopedFont font(::CreateFontIndirectW(&lf));
  if (!dc.Get() || !font.Get()) return CharacterMap();
  // Declared after the DC and the font, so it goes out of scope before either of them.
  ScopedSelectObject select(dc.Get(), font.Get());
  // Without a buffer the call returns the table's size; the second call fetches the bytes.
  const DWORD size = ::GetFontData(dc.Get(), kCmapTag, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0) return CharacterMap();
  std::vector<unsigned char> table(size);
  if (::GetFontData(dc.Get(), kCmapTag, 0, table.data(), size) != size) return CharacterMap();
  return CharacterMap::FromTable(table.data(), table.size());
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 ends the enumeration, as one match is enough.
  return 0;
}

}  // namespace

FontFallback& FontFallback::Instance() {
  static FontFallback instance;
  return instance;
}

void FontFallback::AddPrivateFace(const std::wstring& family, CharacterMap map) {
  if (family.empty() || map.Empty()) return;
  ScopedLock hold(lock_);
  private_[family] = std::move(map);
}

const CharacterMap& FontFallback::MapOf(const std::wstring& family, Engine engine) {
  // GDI cannot draw with a private collection, so for GDI the same name must be judged by the face
  // GDI picks.
  if (engine == Engine::kGdiPlus) {
    const auto found = private_.find(family);
    if (found != private_.end()) return found->second;
  }
  auto found = gdi_.find(family);
  // Empty maps are kept too. Inserting does not move the other elements, so the reference FaceFor
  // holds stays valid while candidates are added.
  if (found == gdi_.end()) found = gdi_.emplace(family, GdiCharacterMap(family)).first;
  return found->second;
}

// Enumerated under its own name, not merely substituted for it.
bool FontFallback::IsInstalled(const std::wstring& family) {
  auto found = installed_.find(family);
  // Absence is remembered as well, so a face installed later is not noticed by this process.
  if (found != installed_.end()) return found->second;
  bool present = false;
  ScopedDC dc(::CreateCompatibleDC(nullptr));
  LOGFONTW lf = FaceLogFont(family);
  if (dc.Get()) ::EnumFontFamiliesExW(dc.Get(), &lf, NoteFamily, reinterpret_cast<LPARAM>(&present), 0);
  return installed_[family] = present;
}

std::wstring FontFallback::FaceFor(const std::wstring& family, const std::wstring& text, Engine engine) {
  ScopedLock hold(lock_);
  const CharacterMap& wanted = MapOf(family, engine);
  if (wanted.Empty()) return std::wstring();
  size_t fewest = wanted.CountMissing(text);
  std::wstring face;
  for (const wchar_t* candidate : kFallbackFaces) {
    if (fewest == 0) break;
    if (!IsInstalled(candidate)) continue;
    const size_t missing = MapOf(candidate, Engine::kGdi).CountMissing(text);
    // Strictly fewer, so a tie goes to the earlier face: if the family lacks 5 and two candidates
    // lack 2 each, the first is taken.
    if (missing < fewest) {
      fewest = missing;
      face = candidate;
    }
  }
  return face;
}

ScopedFont GdiFallbackFont(HFONT font, const std::wstring& text) {
  LOGFONTW lf{};
  if (!font || !::GetObjectW(font, sizeof(lf), &lf)) return ScopedFont();
  const std::wstring face = FontFallback::Instance().FaceFor(lf.lfFaceName, text, FontFallback::Engine::kGdi);
  if (face.empty()) return ScopedFont();
  // Only the name changes; height, weight and the rest stay as in the given font. wcsncpy adds no
  // terminator when the name fills the space, hence the next line.
  wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return ScopedFont(::CreateFontIndirectW(&lf));
}
