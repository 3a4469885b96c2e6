#include "tools/fuzz/update_archive_check.h"

#include <minizip/unzip.h>

#include <map>
#include <set>
#include <string_view>

#include "periconf/update/archive_extract.h"
#include "periconf/update/zip_entry_name.h"
#include "tools/fuzz/fuzz_scratch.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A stored name the extraction must never follow: rooted, with a drive or a
// stream, or with a step up.
bool Escapes(std::string_view stored) {
  if (!stored.empty() && IsSeparator(stored.front())) return true;
  std::size_t start = 0;
  while (start <= stored.size()) {
    std::size_t end = start;
    while (end < stored.size() && !IsSeparator(stored[end])) ++end;
    const std::string_view part = stored.substr(start, end - start);
    if (part == ".." || part.find(':') != std::string_view::npos) return true;
    start = end + 1;
  }
  return false;
}

std::string CheckName(std::string_view stored) {
  EntryPath entry;
  const bool accepted = SafeEntryPath(stored, &entry);
  if (!accepted) return {};
  if (Escapes(stored)) return "accepted an escaping name: " + std::string(stored.substr(0, 200));
  if (entry.parts.empty()) return "accepted a name without parts";
  if (entry.folder != IsSeparator(stored.back())) return "folder mark differs from the stored name";
  std::filesystem::path inside = "folder";
  for (const std::string& part : entry.parts) {
    if (part.empty() || part == "." || part == "..") return "accepted a part \"" + part + "\"";
    for (char c : part) {
      if (IsSeparator(c) || c == ':' || static_cast<unsigned char>(c) < 0x20) return "accepted a part holding a separator, colon or control: " + part;
    }
    inside /= part;
  }
  const std::filesystem::path relative = inside.lexically_normal().lexically_relative("folder");
  if (relative.empty() || *relative.begin() == "..") return "resolves outside the folder: " + std::string(stored.substr(0, 200));
  return {};
}

// What extraction may leave: for each entry name the sizes of the entries
// stored under it, and every folder those names lie in.
struct Allowed {
  std::map<std::filesystem::path, std::set<std::uint64_t>> files;
  std::set<std::filesystem::path> folders;
};

Allowed AllowedPaths(const std::filesystem::path& archive) {
  Allowed allowed;
  unzFile zip = unzOpen64(archive.c_str());
  if (!zip) return allowed;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    char name[1024] = {};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
    EntryPath entry;
    if (info.size_filename >= sizeof name - 1 || !SafeEntryPath(std::string_view(name, info.size_filename), &entry)) continue;
    std::filesystem::path path;
    for (const std::string& part : entry.parts) {
      if (!path.empty()) allowed.folders.insert(path);
      path /= part;
    }
    if (entry.folder) {
      allowed.folders.insert(path);
    } else {
      allowed.files[path].insert(info.uncompressed_size);
    }
  }
  unzClose(zip);
  return allowed;
}

std::string CheckExtraction(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path scratch = ScratchFolder("archive");
  std::error_code error;
  std::filesystem::remove_all(scratch, error);
  const std::filesystem::path folder = scratch / "download";
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path archive = scratch / "update.zip";
  WriteBytes(archive, data, size);

  ExtractArchive(archive, folder);

  for (const auto& item : std::filesystem::directory_iterator(scratch, error)) {
    if (item.path() != folder && item.path() != archive) return "written outside the folder: " + item.path().string();
  }
  const Allowed allowed = AllowedPaths(archive);
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_symlink()) return "extraction made a link: " + it->path().string();
    const std::filesystem::path name = it->path().lexically_relative(folder);
    if (it->is_directory()) {
      if (!allowed.folders.count(name)) return "a folder no entry names: " + name.string();
      continue;
    }
    const auto file = allowed.files.find(name);
    if (file == allowed.files.end()) return "a file no entry names: " + name.string();
    if (!file->second.count(it->file_size(error))) return "a file that is not a whole entry: " + name.string();
  }
  return {};
}

}  // namespace

std::string CheckUpdateArchive(const std::uint8_t* data, std::size_t size) {
  std::string fault = CheckName(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) return fault;
  if (size >= 2 && data[0] == 'P' && data[1] == 'K') return CheckExtraction(data, size);
  return {};
}
