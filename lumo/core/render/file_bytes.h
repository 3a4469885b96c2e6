// Reading a whole file, for the decoders that want its bytes in memory.
#pragma once
#include <string>
#include <vector>

#include "lumo/core/lumo_api.h"

// Empty when the file cannot be read (or is larger than 256 MiB).
LUMO_API std::vector<char> ReadFileBytes(const std::wstring& path);
