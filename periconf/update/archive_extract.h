// Taking the one program an update starts out of its downloaded zip
// archive, within bounds no installer comes near, so a crafted archive
// (a zip bomb, a swarm of entries) is refused before it fills the disk.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

struct ArchiveLimits {
  std::uint64_t max_entry_size = 256ull << 20;  // stated uncompressed size
  std::uint64_t max_entries = 64;
  // Uncompressed to compressed; only entries larger than ratio_from_size
  // are held to it, small files of one repeated byte are harmless.
  std::uint64_t max_ratio = 200;
  std::uint64_t ratio_from_size = 1ull << 20;
};

// Writes the entry stored under exactly `name` to `file`. False, with
// nothing at `file`, when the archive cannot be opened, holds more entries
// than allowed, holds no such entry or two of them, when `name` is no safe
// entry name, when the entry's stated size or ratio is over the limits,
// or when its data is damaged, ends early or runs past its stated size.
bool ExtractEntry(const std::filesystem::path& archive, std::string_view name, const std::filesystem::path& file,
                  const ArchiveLimits& limits = {});
