// Extraction of a downloaded zip archive into the download folder.
#pragma once
#include <filesystem>

// Writes every entry, in archive order, below `folder` under its stored
// name, creating the folders it names. An entry whose name would lead
// outside `folder` is never written; an entry that cannot be read whole
// (a checksum or data error) leaves nothing behind; neither stops the
// others. Each file is written under a temporary name and renamed when
// complete. False only when the archive cannot be opened.
bool ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);
