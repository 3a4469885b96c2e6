/*
 * Builds the skin and font paths by joining names onto the program folder, without checking that
 * they exist.
 */
#include "lumo/core/render/skin_paths.h"

#include "base/program_folder_win32.h"

std::wstring ExecutableFolder() { return ProgramFolder(); }

std::wstring SkinFolder(const std::wstring& theme) {
  return ExecutableFolder() + L"skins\\" + theme;
}

std::wstring FontFolder() { return ExecutableFolder() + L"font"; }

// Looks the module up by this function's own address. The reference count is left unchanged, so
// the caller has nothing to free.
HINSTANCE ToolkitModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ToolkitModule), &module);
  return module;
}
