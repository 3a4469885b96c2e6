#include "periconf/update/update_run_folder_win32.h"

#include <windows.h>
#include <bcrypt.h>

#include <filesystem>

#include "periconf/update/hex_text.h"

namespace {

constexpr wchar_t kPrefix[] = L"update-";
constexpr int kRandomBytes = 16;

// Hexadecimal digits from the system's random source; empty when it fails.
std::wstring RandomHex() {
  unsigned char bytes[kRandomBytes] = {};
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof(bytes), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) return {};
  return LowerHex(bytes, sizeof(bytes));
}

bool IsRunFolderName(const std::wstring& name) {
  const std::size_t prefix = std::size(kPrefix) - 1;
  if (name.size() != prefix + 2 * kRandomBytes || name.compare(0, prefix, kPrefix) != 0) return false;
  return name.find_first_not_of(L"0123456789abcdef", prefix) == std::wstring::npos;
}

// Each file on its own: one a running program holds must not keep the
// others; the folder goes only once it is empty.
void RemoveRunFolder(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    std::error_code ignored;
    std::filesystem::remove(item.path(), ignored);
  }
  std::filesystem::remove(folder, error);
}

}  // namespace

UpdateRunFolder::UpdateRunFolder(const std::wstring& root) {
  const std::wstring hex = RandomHex();
  if (root.empty() || hex.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(root, error);
  const std::wstring folder = root + kPrefix + hex;
  // Fails when the name exists: the folder is ours alone or not at all.
  if (CreateDirectoryW(folder.c_str(), nullptr)) path_ = folder + L"\\";
}

UpdateRunFolder::~UpdateRunFolder() {
  if (IsValid()) RemoveRunFolder(std::filesystem::path(path_.substr(0, path_.size() - 1)));
}

void RemoveEndedRuns(const std::wstring& root) {
  if (root.empty()) return;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(root, error)) {
    if (item.is_directory(error) && IsRunFolderName(item.path().filename().wstring())) RemoveRunFolder(item.path());
  }
}
