// dialog-shots: opens each auxiliary dialog of the program over a stand-in
// main window, in English and then in Chinese, and saves what the screen
// shows of it as <folder>\<dialog>-<language>.bmp. Usage:
//   dialog-shots.exe <folder>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "lumo/core/manager.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/render/render.h"
#include "lumo/core/scoped_handles.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/product.h"
#include "periconf/settings/custom_key.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/close_window_tip_dlg.h"
#include "periconf/ui/dialogs/custom_key_dlg.h"
#include "periconf/ui/dialogs/mouse_palette_dlg.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/dialogs/wait_dialog_slot.h"
#include "periconf/ui/lang_text_win32.h"

namespace {

// Ticks of 40 ms before a picture is taken: the window has painted and the
// wait animation has moved on.
constexpr int kSettleTicks = 15;

// Shared by wWinMain, which sets title and file before opening a dialog, and Tick, which a timer
// calls without any argument of ours. The title is borrowed from the shot table.
struct Capture {
  const wchar_t* title = nullptr;
  std::wstring file;
  int ticks = 0;
};
Capture capture;

// Copies from the screen at the window's place, frame included, so anything lying over the dialog
// would be in the picture too.
void SaveWindow(HWND window, const std::wstring& file) {
  CRect rect;
  ::GetWindowRect(window, &rect);
  ScopedGetDC screen(nullptr);
  ScopedDC memory(::CreateCompatibleDC(screen.Get()));
  // Made compatible with the screen, not the memory DC: a new memory DC holds a monochrome bitmap
  // and would give a black-and-white picture.
  ScopedBitmap picture(::CreateCompatibleBitmap(screen.Get(), rect.Width(), rect.Height()));
  {
    // The inner block takes the bitmap out of the DC before it is saved, as GDI wants for reading
    // a bitmap's bits.
    ScopedSelectObject select(memory.Get(), picture.Get());
    ::BitBlt(memory.Get(), 0, 0, rect.Width(), rect.Height(), screen.Get(), rect.left, rect.top, SRCCOPY);
  }
  MRender::SaveBitmapToFile(picture.Get(), file);
}

// Runs from the message loop of the open dialog, finds it by class and title, and after 15 ticks
// (about 600 ms) saves it and posts WM_CLOSE, which lets the blocked open call return.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  HWND window = ::FindWindowW(L"MDialog", capture.title);
  // The count advances only while the window exists, so a dialog that is slow to appear still gets
  // its full settling time.
  if (!window || ++capture.ticks < kSettleTicks) return;
  SaveWindow(window, capture.file);
  // Reset here so that the next dialog starts its own wait from zero.
  capture.ticks = 0;
  ::PostMessageW(window, WM_CLOSE, 0, 0);
}

// The title must match the dialog's caption exactly or Tick never finds it. Five shots share
// "MessageBox", which works because one dialog is open at a time; the name keeps their files
// apart.
struct Shot {
  const wchar_t* title;
  const wchar_t* name;
  std::function<void(HWND owner)> open;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
  // Declared first, so GDI+ and OLE are released after the owner window and everything else below.
  ScopedGdiplus gdiplus;
  ScopedOle ole;
  if (!gdiplus.Ok() || !command_line || !*command_line) return 1;
  Manager::SetInstance(instance);
  const std::wstring folder = command_line;

  const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
  MDialog owner;
  // Centred on the screen: at 1920 × 1080 it covers 360,180 to 1560,900.
  if (!owner.Create(nullptr, L"Main window stand-in", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                    CRect(w / 2 - 600, h / 2 - 360, w / 2 + 600, h / 2 + 360))) {
    return 1;
  }
  WaitDialogSlot wait;
  const Shot shots[] = {
      {L"CloseWindowTipDlg", L"close-window-tip", [](HWND parent) { ShowCloseBehaviourDialog(parent); }},
      {L"MessageBox", L"message-box-question",
       [](HWND parent) { ShowMessageBox(GetLangText(167), parent, GetLangText(168), CUIMessageBox::kTwoButtons); }},
      {L"MessageBox", L"message-box-notice",
       [](HWND parent) { ShowMessageBox(GetLangText(175), parent, GetLangText(156), CUIMessageBox::kOneButton); }},
      {L"MessageBox", L"message-box-no-documents",
       [](HWND parent) { ShowMessageBox(GetLangText(940), parent, kProductTitle, CUIMessageBox::kOneButton); }},
      {L"MessageBox", L"message-box-not-answering",
       [](HWND parent) { ShowMessageBox(GetLangText(395), parent, GetLangText(396), CUIMessageBox::kOneButton); }},
      {L"MessageBox", L"message-box-export-failed",
       [](HWND parent) { ShowMessageBox(GetLangText(542), parent, GetLangText(541), CUIMessageBox::kOneButton); }},
      {L"WaitDlg", L"wait", [&wait](HWND parent) { wait.Show(parent, wait.EndCount()); }},
      {L"Mouse PaletteDlg", L"mouse-palette",
       [](HWND parent) {
         int preset = 0;
         ShowMousePalette(parent, 0xC76EFF, &preset);
       }},
      // The shortcut mode lists fixed texts: it needs no stored data.
      {L"CustomKeyDlg", L"custom-key",
       [](HWND parent) {
         ConfigDatabase none(DatabaseKind::kConfiguration);
         ShowCustomKeyDialog(parent, std::make_unique<CustomKeyChoice>(
                                         none, 4, 1, 7, [](int n) { return GetLangText(n); }, CurrentLanguageId));
       }},
  };
  // Without a window the system picks the timer's id, and KillTimer needs that returned value.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 40, &Tick);
  for (int language : {1033, 2052}) {
    // The texts are looked up inside each open call, not when the table is built, so one table
    // serves both languages. Nine shots in two languages give 18 files.
    CurrentLanguageId = language;
    for (const Shot& shot : shots) {
      // Title and file must be in place before open, because Tick reads them while open is still
      // running.
      capture.title = shot.title;
      capture.file = folder + L"\\" + shot.name + L"-" + std::to_wstring(language) + L".bmp";
      shot.open(owner.GetSafeHwnd());
    }
  }
  ::KillTimer(nullptr, timer);
  return 0;
}
