#include "periconf/update/archive_platform.h"

unzFile OpenZip(const std::filesystem::path& archive) { return unzOpen64(archive.c_str()); }

std::filesystem::path PathPart(const std::string& utf8) { return std::filesystem::path(utf8); }
