// Periconf.exe: one copy per logon, language settled, then the main window
// runs until the program ends.
#include <windows.h>

#include <memory>

#include "lumo/core/manager.h"
#include "lumo/core/scoped_handles.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/debug_privilege_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/product.h"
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

  ScopedGdiplus gdiplus;
  SettleLanguage();
  Manager::SetInstance(instance);
  CreateFolderTree(GetDataFolder() + L"db");
  ScopedOle ole;

  auto dialog = std::make_unique<KeyboardDlg>();
  dialog->Create(nullptr, kProductTitle, kMainWindowStyle, 0, CRect(0, 0, 1200, 720));
  dialog->CenterWindow();
  dialog->ShowModal(SW_SHOW);

  // Only a close from outside reaches here; our own exit commands end the
  // process directly.
  // A task still running must not see its window destroyed; one that has
  // not ended after a generous wait is abandoned with the process.
  if (!dialog->StopWorker(1000) && !dialog->StopWorker(10000)) ExitProcess(kClosedFromOutside);
  dialog.reset();
  return kClosedFromOutside;
}
