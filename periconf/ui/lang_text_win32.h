// Looks up a numbered text of the interface language in
// <AppFolder>language\<CurrentLanguageId>.lan.
#pragma once
#include <string>

inline constexpr wchar_t kTextSection[] = L"KB.DIALOG";

std::wstring GetLangText(int number, const wchar_t* section = kTextSection);

// The same in the files of another program folder, for tests.
std::wstring GetLangTextIn(const std::wstring& app_folder, int language_id, int number,
                           const wchar_t* section = kTextSection);
