#include "periconf/ui/lang_text_win32.h"

#include <windows.h>

#include <string>

#include "periconf/app/app_paths_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"

namespace {

std::wstring LanguageFile(const std::wstring& app_folder, int language_id) {
  return app_folder + L"language\\" + std::to_wstring(language_id) + L".lan";
}

}  // namespace

std::wstring GetLangTextIn(const std::wstring& app_folder, int language_id, int number,
                           const wchar_t* section) {
  std::wstring path = LanguageFile(app_folder, language_id);
  // A first run under a language we ship no file for would otherwise show
  // an empty window: read English instead.
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) path = LanguageFile(app_folder, language::kEnglish);

  wchar_t text[260] = {};
  GetPrivateProfileStringW(section, std::to_wstring(number).c_str(), L"", text, 260, path.c_str());
  return text;
}

std::wstring GetLangText(int number, const wchar_t* section) {
  static const std::wstring app_folder = GetAppFolder();
  return GetLangTextIn(app_folder, CurrentLanguageId, number, section);
}
