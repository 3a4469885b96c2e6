// The mouse settings of the DPI page as rows of t_configdata for one
// profile: report rate, debounce time, active stage, and each stage's DPI,
// indicator colour (COLORREF) and the preset colour last chosen for it.
#pragma once
#include <optional>
#include <string>

class ConfigDatabase;

// Stages the database keeps per profile (0..7).
constexpr int kStoredStageCount = 8;

// Ranges the mouse accepts.
constexpr int kReportRateMax = 3;  // 0 = 125 Hz ... 3 = 1000 Hz
constexpr int kDebounceMin = 1;    // milliseconds
constexpr int kDebounceMax = 64;

namespace setting_key {
inline constexpr wchar_t kReportRate[] = L"report_rate";
inline constexpr wchar_t kAntishakeTime[] = L"antishake_time";
inline constexpr wchar_t kDpiIndex[] = L"dpi_index";
}  // namespace setting_key

// dpi_group<stage>_value, dpi_group<stage>_rgb, dpi_color<stage>_value.
std::wstring DpiValueKey(int stage);
std::wstring DpiRgbKey(int stage);
std::wstring DpiColorIndexKey(int stage);

// The stored value as a whole decimal number; nothing when the row is
// missing or holds anything else (a hand-edited or damaged file).
std::optional<int> ReadIntSetting(ConfigDatabase& db, int profile, const std::wstring& key);
// Writes "%d" into the existing row.
bool StoreIntSetting(ConfigDatabase& db, int profile, const std::wstring& key, int value);
