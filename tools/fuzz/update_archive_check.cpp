/*
 * Puts the input through two checks: first all of it as an entry name, then, if it begins with
 * "PK", as an archive. For the archive, ListArchive reads the directory through minizip on its
 * own, and the outcome of ExtractEntry is held against that listing. The scratch folder is emptied
 * before each extraction, so whatever is found there afterwards came from the current input.
 */
#include "tools/fuzz/update_archive_check.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "periconf/update/archive_extract.h"
#include "periconf/update/zip_entry_name.h"
#include "tools/fuzz/fuzz_scratch.h"

namespace {

// Small enough that a run stays fast, large enough that every check bites.
ArchiveLimits FuzzLimits() {
  // Only these two limits are lowered, to 1 MiB and 64 KiB; the entry count and the ratio keep the
  // defaults of ArchiveLimits.
  ArchiveLimits limits;
  limits.max_entry_size = 1u << 20;
  limits.ratio_from_size = 64u << 10;
  return limits;
}

// Held in upper case, so a stem must be upper-cased before it is looked up.
const std::set<std::string>& DeviceNames() {
  static const std::set<std::string> names = [] {
    std::set<std::string> all = {"CON", "PRN", "AUX", "NUL"};
    for (char digit = '1'; digit <= '9'; ++digit) {
      all.insert(std::string("COM") + digit);
      all.insert(std::string("LPT") + digit);
    }
    return all;
  }();
  return names;
}

// Windows name rules, written out once more: what an accepted name must not be.
std::string CheckName(std::string_view stored) {
  // A refused name passes: this finds names wrongly accepted, not names wrongly refused.
  if (!IsSafeEntryName(stored)) return {};
  const std::string shown(stored.substr(0, 200));
  if (stored.empty()) return "accepted an empty name";
  for (char c : stored) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    if (!plain) return "accepted a character outside letters, digits and . _ -: " + shown;
  }
  if (stored.back() == '.' || stored.back() == ' ') return "accepted a name ending in a dot or a space: " + shown;
  // The stem ends at the first dot, so "con.tar.gz" is looked up as "CON" and counts as a device
  // name. Without a dot, find gives npos and the whole name is taken.
  std::string stem(stored.substr(0, stored.find('.')));
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (DeviceNames().count(stem)) return "accepted a device name: " + shown;
  return {};
}

struct Stated {
  int count = 0;  // entries stored under the name
  std::uint64_t size = 0;
  std::uint64_t compressed = 0;
};

// What the archive's central directory states, per entry name, and how
// many entries it holds; the first name for the extraction to look for.
struct Listing {
  std::map<std::string, Stated> names;
  std::uint64_t entries = 0;
  std::string first;
};

Listing ListArchive(const std::filesystem::path& archive) {
  Listing listing;
  unzFile zip = unzOpen64(archive.c_str());
  if (!zip) return listing;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    // Counted before the name is read, so entries skipped below still count towards the entry
    // limit.
    ++listing.entries;
    char name[1024] = {};
    unz_file_info64 info{};
    // The buffer holds 1023 bytes besides its closing zero. Names of 1023 bytes or more are
    // skipped, since they may have been cut, and the length used below therefore stays inside the
    // buffer.
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename >= sizeof name - 1) {
      continue;
    }
    // Built with its length, so a zero byte inside the name does not shorten it and make two names
    // look the same.
    const std::string stored(name, info.size_filename);
    if (listing.first.empty()) listing.first = stored;
    Stated& stated = listing.names[stored];
    ++stated.count;
    // A repeated name overwrites the sizes of the earlier entry. CheckExtraction uses them only
    // when the count is 1.
    stated.size = info.uncompressed_size;
    stated.compressed = info.compressed_size;
  }
  unzClose(zip);
  return listing;
}

std::string CheckExtraction(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path scratch = ScratchFolder("archive");
  std::error_code error;
  // A program left by the previous input would otherwise look like one written by this extraction.
  std::filesystem::remove_all(scratch, error);
  const std::filesystem::path folder = scratch / "run";
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path archive = scratch / "update.zip";
  WriteBytes(archive, data, size);
  const Listing listing = ListArchive(archive);
  // When no name could be listed, a fixed one is asked for. Success would then be a fault, because
  // the listing does not hold it.
  const std::string wanted = listing.first.empty() ? "Mouse-Software-1.0.1.exe" : listing.first;
  const std::filesystem::path program = folder / "program";
  const ArchiveLimits limits = FuzzLimits();

  const bool extracted = ExtractEntry(archive, wanted, program, limits);

  for (const auto& item : std::filesystem::directory_iterator(scratch, error)) {
    if (item.path() != folder && item.path() != archive) return "written outside the folder: " + item.path().string();
  }
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    if (item.path() != program) return "written beside the program: " + item.path().string();
  }
  const bool written = std::filesystem::exists(program, error);
  // The return value and the file must agree: true needs the program to exist, false needs it to
  // be gone, even after a partly done extraction.
  if (written != extracted) return extracted ? "reported a program it did not write" : "left a refused program";
  if (!extracted) return {};
  const auto stated = listing.names.find(wanted);
  if (!IsSafeEntryName(wanted)) return "extracted under an unsafe name";
  if (stated == listing.names.end() || stated->second.count != 1) return "extracted a name stored other than once";
  if (listing.entries > limits.max_entries) return "extracted from an archive over the entry limit";
  const std::uint64_t bytes = std::filesystem::file_size(program, error);
  if (bytes != stated->second.size) return "wrote other than the entry's stated size";
  if (bytes > limits.max_entry_size) return "wrote more than the size limit";
  // The ratio counts only above 64 KiB; a file of exactly 65536 bytes is exempt. A stated
  // compressed size of 0 is taken as 1 to avoid dividing by zero, so 200000 bytes would give a
  // ratio of 200000.
  if (bytes > limits.ratio_from_size && bytes / std::max<std::uint64_t>(stated->second.compressed, 1) >= limits.max_ratio) {
    return "wrote an entry over the ratio limit";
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
