/*
 * Finds the state folder on Windows: the environment variable first, then the folder of the module
 * containing this code, and last a path relative to the current directory.
 */
#include <windows.h>

#include <string>

#include "tools/mouse-sim/sim_control.h"
#include "tools/mouse-sim/state_folder_location.h"

namespace mousesim {
namespace {

// Widens byte by byte, which is enough for the ASCII variable name.
std::wstring Widen(const char* text) {
  std::wstring wide;
  while (*text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text++));
  return wide;
}

}  // namespace

std::filesystem::path StateFolderLocation() {
  constexpr DWORD kCapacity = 32768;
  std::wstring buffer(kCapacity, L'\0');
  const std::wstring variable = Widen(kStateFolderVariable);
  DWORD length = GetEnvironmentVariableW(variable.c_str(), &buffer[0], kCapacity);
  // Zero means unset or empty; a length at or above the capacity means the value did not fit.
  if (length > 0 && length < kCapacity) {
    std::wstring named = buffer.substr(0, length);
    // Under Wine the variable usually carries a Unix path; drive Z: is the
    // Unix root there.
    if (named[0] == L'/') {
      // For example, /home/sim becomes Z:\home\sim.
      named = L"Z:" + named;
      for (wchar_t& c : named) {
        if (c == L'/') c = L'\\';
      }
    }
    return named;
  }
  HMODULE self = nullptr;
  // The reference count stays unchanged, so the handle needs no FreeLibrary.
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&StateFolderLocation), &self)) {
    length = GetModuleFileNameW(self, &buffer[0], kCapacity);
    if (length > 0 && length < kCapacity) {
      return std::filesystem::path(buffer.substr(0, length)).parent_path() / L"mouse-sim";
    }
  }
  return L"mouse-sim";
}

}  // namespace mousesim
