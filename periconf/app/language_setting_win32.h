// The interface language: the process-wide identifier and its registry value.
#pragma once
#include <string>

// Windows language identifier of this run (2052, 1033, or on a first run the
// user's own UI language).
extern int CurrentLanguageId;

// The stored identifier; 0 when none is stored, 2052 when the key exists but
// cannot be opened.
int ReadLanguageSetting();
// Stores `id`; does nothing when the key cannot be opened.
void WriteLanguageSetting(int id);
// Start-up: sets CurrentLanguageId from the registry, settling a first run.
void SettleLanguage();

// The same against another key below HKEY_CURRENT_USER, for tests.
int ReadLanguageSettingAt(const std::wstring& subkey);
void WriteLanguageSettingAt(const std::wstring& subkey, int id);
int SettleLanguageAt(const std::wstring& subkey, int user_ui_language);
