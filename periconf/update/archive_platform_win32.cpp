#include "periconf/update/archive_platform.h"

// After unzip.h: it declares its functions with zlib's macros.
#include <minizip/iowin32.h>

unzFile OpenZip(const std::filesystem::path& archive) {
  // The wide file functions: the folder may hold any character.
  zlib_filefunc64_def functions;
  fill_win32_filefunc64W(&functions);
  return unzOpen2_64(archive.wstring().c_str(), &functions);
}
