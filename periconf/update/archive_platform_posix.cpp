/*
 * Opens the archive with minizip's default file functions, using the path's native narrow string.
 */
#include "periconf/update/archive_platform.h"

unzFile OpenZip(const std::filesystem::path& archive) { return unzOpen64(archive.c_str()); }
