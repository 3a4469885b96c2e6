// The main window: the title band, the tab strips and the pages, and the
// routing of their notifications. The device worker it owns does the
// device work; the window learns of it only through posted notices.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "lumo/core/mdialog.h"
#include "periconf/app/device_worker.h"
#include "periconf/app/update_actions_win32.h"
#include "periconf/catalogue/device_catalogue.h"
#include "periconf/device/device_notifications_win32.h"
#include "periconf/device/key_filter_client_win32.h"
#include "periconf/ui/dialogs/wait_dialog_slot.h"
#include "periconf/ui/pages/page.h"
#include "periconf/ui/window/tab_strips_win32.h"
#include "periconf/ui/window/text_binder.h"
#include "periconf/ui/window/title_area_win32.h"
#include "periconf/ui/window/tray_icon_win32.h"

class HomePage;

class KeyboardDlg : public MDialog, private PageHost {
 public:
  // With the catalogue of the program folder's config.xml.
  KeyboardDlg();
  // With this catalogue instead (tests and demos of other devices).
  explicit KeyboardDlg(DeviceCatalogue catalogue);
  ~KeyboardDlg() override;

  // Window thread.
  void PostTask(int code) { PostTask(code, false); }
  // Gives every text of the open window the current language's text.
  void ReloadTexts() override;
  // Stops the worker, waiting at most `timeout_ms`; false when a pass was
  // still running (the window must then not be destroyed).
  bool StopWorker(int timeout_ms);
  DeviceWorker* worker() { return worker_.get(); }

 protected:
  // MDialog
  int OnInitDialog() override;
  void InitUI(CRect client) override;
  void UISize(CRect client) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void OnTimer(UINT_PTR id) override;

 private:
  // PageHost
  MDialog& Window() override { return *this; }
  DeviceWorker& Worker() override { return *worker_; }
  TextBinder& Texts() override { return texts_; }
  UpdateActions& Updates() override { return *updates_; }
  void PostTask(int code, bool wait) override;

  void OnWorkerNotices();
  // Shows the link state: home page, indicators and strips.
  void ShowLinkState();
  void OnTabSelected(int strip, int index);
  // Every page but the one with container `shown` (0: the home page) hides.
  void HideOtherPages(int shown);
  // Hides the strips; only the home page shows.
  void ShowHomePage();
  void ShowPanelAreas(bool shown);
  void OnDevicePressed(int row);
  void LoadPages();
  // The close button: asks once how closing should behave, then exits or
  // hides in the tray.
  void OnCloseButton();
  // The close button's tooltip by the stored close behaviour.
  void ShowCloseTooltip();
  void OnTrayIcon(UINT mouse_message);
  // Our own exit: the task in progress gets a bounded time to finish its
  // frames, then the process ends; every setting was stored when made.
  [[noreturn]] void ExitProgram();
  void OpenWebsite();

  DeviceCatalogue catalogue_;
  std::unique_ptr<DeviceWorker> worker_;
  std::unique_ptr<UpdateActions> updates_;
  TextBinder texts_;
  TitleArea title_;
  TabStrips tabs_;
  std::vector<std::unique_ptr<Page>> pages_;
  HomePage* home_ = nullptr;
  int shown_view_updates_ = 0;
  WaitDialogSlot wait_;
  HidNotificationRegistration notifications_;
  KeyFilterClient key_filter_;
  TrayIcon tray_;
};
