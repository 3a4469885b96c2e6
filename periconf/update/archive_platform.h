// What extraction needs from the platform: opening the archive by its
// path and turning a stored UTF-8 name part into a path part.
#pragma once
#include <minizip/unzip.h>

#include <filesystem>
#include <string>

// Null when the file is missing or no zip archive.
unzFile OpenZip(const std::filesystem::path& archive);
std::filesystem::path PathPart(const std::string& utf8);
