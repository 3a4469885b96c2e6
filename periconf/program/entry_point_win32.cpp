// Periconf.exe: one copy per logon, language settled, then the main window
// runs until the program ends.
#include <windows.h>

#include <memory>

#include "lumo/core/manager.h"
#include "lumo/core/scoped_handles.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/debug_privilege_win32.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/product.h"
#include "periconf/app/single_instance_win32.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/keyboard_dlg.h"
#include "periconf/ui/lang_text_win32.h"

namespace {

constexpr DWORD kMainWindowStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kClosedFromOutside = 1;
constexpr int kNoDataFolder = 2;
constexpr int kNoDocumentsText = 940;
// How long a second start waits for the running copy's window to answer.
constexpr DWORD kRunningCopyWaitMs = 5000;
constexpr int kNotAnsweringText = 395;
constexpr int kAlreadyRunningText = 396;

// The lock is held, but no window came forward: ending without a word
// would leave the user guessing.
void SayRunningCopyDoesNotAnswer(HINSTANCE instance) {
  ScopedGdiplus gdiplus;
  // Only read: the running copy owns the setting.
  const int stored = ReadLanguageSetting();
  const bool chinese = stored == language::kChinese || (stored == 0 && GetUserDefaultUILanguage() == language::kChinese);
  CurrentLanguageId = chinese ? language::kChinese : language::kEnglish;
  Manager::SetInstance(instance);
  ShowMessageBox(GetLangText(kNotAnsweringText), nullptr, GetLangText(kAlreadyRunningText), CUIMessageBox::kOneButton);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  if (!AcquireSingleInstance(kProductTitle)) {
    if (!ActivateRunningCopy(kProductTitle, kRunningCopyWaitMs)) SayRunningCopyDoesNotAnswer(instance);
    return 0;
  }
  EnableDebugPrivilege();

  ScopedGdiplus gdiplus;
  SettleLanguage();
  Manager::SetInstance(instance);
  ScopedOle ole;
  const std::wstring data_folder = GetDataFolder();
  if (data_folder.empty()) {
    ShowMessageBox(GetLangText(kNoDocumentsText), nullptr, kProductTitle, CUIMessageBox::kOneButton);
    return kNoDataFolder;
  }
  CreateFolderTree(data_folder + L"db");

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
