#include "periconf/update/archive_extract.h"

#include <fstream>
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

struct EntryInfo {
  std::string name;
  ZPOS64_T size = 0;  // uncompressed, as the archive states it
};

EntryInfo CurrentEntry(unzFile zip) {
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
  EntryInfo entry{std::string(info.size_filename, '\0'), info.uncompressed_size};
  if (entry.name.empty() ||
      unzGetCurrentFileInfo64(zip, &info, entry.name.data(), static_cast<uLong>(entry.name.size()), nullptr, 0, nullptr,
                              0) != UNZ_OK) {
    return {};
  }
  return entry;
}

// The current entry's data into `file`; false on any read, data or checksum
// error, and when the data ends before its stated size (minizip compares
// the checksum only once that size has been read).
bool CopyCurrentEntry(unzFile zip, ZPOS64_T size, const std::filesystem::path& file) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  bool ok = true;
  ZPOS64_T copied = 0;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    ok = static_cast<bool>(out);
    std::vector<char> buffer(kChunk);
    while (ok) {
      const int got = unzReadCurrentFile(zip, buffer.data(), kChunk);
      if (got < 0) ok = false;
      if (got <= 0) break;
      copied += static_cast<ZPOS64_T>(got);
      ok = static_cast<bool>(out.write(buffer.data(), got));
    }
    out.close();
    ok = ok && !out.fail() && copied == size;
  }
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  return ok;
}

void ExtractCurrentEntry(unzFile zip, const std::filesystem::path& folder) {
  const EntryInfo info = CurrentEntry(zip);
  EntryPath entry;
  if (!SafeEntryPath(info.name, &entry)) return;
  std::filesystem::path target = folder;
  for (const std::string& part : entry.parts) target /= PathPart(part);
  std::error_code error;
  if (entry.folder) {
    std::filesystem::create_directories(target, error);
    return;
  }
  std::filesystem::create_directories(target.parent_path(), error);
  std::filesystem::path partial = target;
  partial += ".part";
  if (CopyCurrentEntry(zip, info.size, partial)) {
    std::filesystem::rename(partial, target, error);
    if (!error) return;
  }
  std::filesystem::remove(partial, error);
}

}  // namespace

bool ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  ZipReader reader(OpenZip(archive));
  if (!reader.get()) return false;
  for (int at = unzGoToFirstFile(reader.get()); at == UNZ_OK; at = unzGoToNextFile(reader.get())) {
    ExtractCurrentEntry(reader.get(), folder);
  }
  return true;
}
