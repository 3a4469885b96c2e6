#include "periconf/update/archive_extract.h"

#include <fstream>
#include <string>
#include <vector>

#include "periconf/update/archive_platform.h"
#include "periconf/update/zip_entry_name.h"

namespace {

constexpr int kChunk = 64 * 1024;

class ZipReader {
 public:
  explicit ZipReader(unzFile zip) : zip_(zip) {}
  ~ZipReader() {
    if (zip_) unzClose(zip_);
  }
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  unzFile get() const { return zip_; }

 private:
  unzFile zip_;
};

// The current entry's stored name; empty when it cannot be read.
std::string CurrentName(unzFile zip, unz_file_info64* info) {
  if (unzGetCurrentFileInfo64(zip, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
  std::string name(info->size_filename, '\0');
  if (name.empty() || unzGetCurrentFileInfo64(zip, info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                              nullptr, 0) != UNZ_OK) {
    return {};
  }
  return name;
}

// Finds the one entry named `name` and leaves the reader on it. Every entry
// is counted, whatever the archive's own count claims.
bool GoToOnlyEntry(unzFile zip, std::string_view name, const ArchiveLimits& limits, unz_file_info64* found) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK || global.number_entry > limits.max_entries) return false;
  std::uint64_t entries = 0;
  unz64_file_pos position{};
  bool seen = false;
  int at = unzGoToFirstFile(zip);
  for (; at == UNZ_OK; at = unzGoToNextFile(zip)) {
    if (++entries > limits.max_entries) return false;
    unz_file_info64 info{};
    if (CurrentName(zip, &info) != name) continue;
    if (seen) return false;
    seen = true;
    *found = info;
    if (unzGetFilePos64(zip, &position) != UNZ_OK) return false;
  }
  return at == UNZ_END_OF_LIST_OF_FILE && seen && unzGoToFilePos64(zip, &position) == UNZ_OK;
}

bool WithinLimits(const unz_file_info64& info, const ArchiveLimits& limits) {
  if (info.uncompressed_size > limits.max_entry_size) return false;
  if (info.uncompressed_size <= limits.ratio_from_size) return true;
  return info.compressed_size > 0 && info.uncompressed_size / info.compressed_size < limits.max_ratio;
}

// The current entry's data into `file`; false on any read, data or checksum
// error, and unless exactly the stated size arrived (minizip compares the
// checksum only once that size has been read).
bool CopyCurrentEntry(unzFile zip, std::uint64_t size, const std::filesystem::path& file) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  bool ok = true;
  std::uint64_t copied = 0;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    ok = static_cast<bool>(out);
    std::vector<char> buffer(kChunk);
    while (ok) {
      const int got = unzReadCurrentFile(zip, buffer.data(), kChunk);
      if (got < 0) ok = false;
      if (got <= 0) break;
      copied += static_cast<std::uint64_t>(got);
      // Never more than the size the limits were checked against.
      if (copied > size) ok = false;
      ok = ok && static_cast<bool>(out.write(buffer.data(), got));
    }
    out.close();
    ok = ok && !out.fail() && copied == size;
  }
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  return ok;
}

}  // namespace

bool ExtractEntry(const std::filesystem::path& archive, std::string_view name, const std::filesystem::path& file,
                  const ArchiveLimits& limits) {
  if (!IsSafeEntryName(name)) return false;
  ZipReader reader(OpenZip(archive));
  unz_file_info64 info{};
  if (!reader.get() || !GoToOnlyEntry(reader.get(), name, limits, &info) || !WithinLimits(info, limits)) return false;
  if (CopyCurrentEntry(reader.get(), info.uncompressed_size, file)) return true;
  std::error_code error;
  std::filesystem::remove(file, error);
  return false;
}
