/*
 * Works out the data and installation folders from environment variables or the program's own
 * location, and creates folders on request. An empty path means that no folder could be
 * determined, so callers test for it before appending names.
 */
#include "periconf/cli/cli_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/file_path.h"
#include "base/utf8_text.h"

namespace {

// Normalising removes "..": /usr/bin/../share/periconf becomes /usr/share/periconf/. Callers
// append file names directly and rely on the final separator.
std::wstring WithSeparator(std::filesystem::path path) {
  std::wstring text = WideFromUtf8(path.lexically_normal().string());
  if (text.empty() || text.back() != L'/') text += L'/';
  return text;
}

// A variable that is set but empty counts as unset.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::wstring CliDataFolder() {
  if (const char* data = Variable("XDG_DATA_HOME")) return WithSeparator(std::filesystem::path(data) / "periconf");
  if (const char* home = Variable("HOME")) {
    return WithSeparator(std::filesystem::path(home) / ".local" / "share" / "periconf");
  }
  return {};
}

std::wstring CliInstallFolder() {
  if (const char* chosen = Variable("PERICONF_INSTALL_DIR")) return WithSeparator(chosen);
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return WithSeparator(self.parent_path() / ".." / "share" / "periconf");
}

bool CreateFolders(const std::wstring& path) {
  std::error_code error;
  std::filesystem::create_directories(NativePath(path), error);
  // The final check decides, not the result of the creation, so a folder that already existed
  // counts as success.
  return std::filesystem::is_directory(NativePath(path), error);
}
