/*
 * Holds the table of dialogs that tests open one after another. Each entry's function gets an
 * owner window, supplies fixed arguments and calls the same routine the program uses to show that
 * dialog. The list is built once, on the first call, and later calls return the same one.
 */
#include "tests/support/main_dialogs_win32.h"

#include <memory>

#include "periconf/app/language_setting_win32.h"
#include "periconf/settings/custom_key.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/close_window_tip_dlg.h"
#include "periconf/ui/dialogs/custom_key_dlg.h"
#include "periconf/ui/dialogs/mouse_palette_dlg.h"
#include "periconf/ui/dialogs/ui_message_box.h"
#include "periconf/ui/lang_text_win32.h"

namespace {
constexpr int kShortcutMode = 7;
}  // namespace

const std::vector<DialogOpening>& MainDialogs() {
  // Two entries share the title "MessageBox", so a running one is found by title but only `name`
  // tells them apart. Texts are fetched when a dialog opens, not when the list is built, so they
  // follow the language set by then.
  static const std::vector<DialogOpening> dialogs = {
      {L"CloseWindowTipDlg", "close behaviour", [](HWND owner) { ShowCloseBehaviourDialog(owner); }},
      {L"MessageBox", "question",
       [](HWND owner) { ShowMessageBox(GetLangText(167), owner, GetLangText(168), CUIMessageBox::kTwoButtons); }},
      {L"MessageBox", "notice",
       [](HWND owner) { ShowMessageBox(GetLangText(395), owner, GetLangText(396), CUIMessageBox::kOneButton); }},
      {L"Mouse PaletteDlg", "colour chooser",
       [](HWND owner) {
         // Receives the chooser's preset; the result is not used.
         int preset = 0;
         ShowMousePalette(owner, 0xC76EFF, &preset);
       }},
      {L"CustomKeyDlg", "custom key",
       [](HWND owner) {
         // The shortcut mode lists fixed texts: it needs no stored data.
         ConfigDatabase none(DatabaseKind::kConfiguration);
         // The database object is never opened, and it stays alive until this call returns.
         ShowCustomKeyDialog(owner, std::make_unique<CustomKeyChoice>(
                                        none, 4, 1, kShortcutMode, [](int n) { return GetLangText(n); },
                                        CurrentLanguageId));
       }},
  };
  return dialogs;
}
