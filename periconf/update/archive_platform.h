// What extraction needs from the platform: opening the archive by its path.
#pragma once
#include <minizip/unzip.h>

#include <filesystem>

// Null when the file is missing or no zip archive.
unzFile OpenZip(const std::filesystem::path& archive);
