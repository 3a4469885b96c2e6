// Windows language identifiers of the two interface languages.
#pragma once

namespace language {
constexpr int kChinese = 2052;
constexpr int kEnglish = 1033;
}  // namespace language
