// Periconf.exe: one copy per logon, language settled, then the main window
// runs until the program ends.
#include <windows.h>
#include <gdiplus.h>
#include <ole2.h>

#include "lumo/core/manager.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/debug_privilege_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/app/product.h"
#include "periconf/app/single_instance_win32.h"
#include "periconf/ui/keyboard_dlg.h"

namespace {

constexpr DWORD kMainWindowStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kClosedFromOutside = 1;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  if (!AcquireSingleInstance(kProductTitle)) {
    ActivateRunningCopy(kProductTitle);
    return 0;
  }
  EnableDebugPrivilege();

  Gdiplus::GdiplusStartupInput gdiplus_input;
  ULONG_PTR gdiplus_token = 0;
  Gdiplus::GdiplusStartup(&gdiplus_token, &gdiplus_input, nullptr);

  SettleLanguage();
  Manager::SetInstance(instance);
  CreateFolderTree(GetDataFolder() + L"db");
  CoInitialize(nullptr);
  OleInitialize(nullptr);

  auto* dialog = new KeyboardDlg();
  dialog->Create(nullptr, kProductTitle, kMainWindowStyle, 0, CRect(0, 0, 1200, 720));
  dialog->CenterWindow();
  dialog->ShowModal(SW_SHOW);

  // Only a close from outside reaches here; our own exit commands end the
  // process directly.
  // A task still running must not see its window destroyed; one that has
  // not ended after a generous wait is abandoned with the process.
  if (!dialog->Stop(1000) && !dialog->Stop(10000)) ExitProcess(kClosedFromOutside);
  CoUninitialize();
  OleUninitialize();
  Gdiplus::GdiplusShutdown(gdiplus_token);
  delete dialog;
  return kClosedFromOutside;
}
