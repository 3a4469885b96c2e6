// The main window. It is also the device worker: the window thread posts
// task codes, the worker runs them one pass at a time.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "lumo/core/mdialog.h"
#include "periconf/app/catalogue_item.h"
#include "periconf/app/device_catalogue.h"
#include "periconf/app/device_layout.h"
#include "periconf/app/thread_basic.h"
#include "periconf/app/worker_pass.h"
#include "periconf/device/device_link.h"
#include "periconf/device/device_notifications_win32.h"
#include "periconf/device/key_filter_client_win32.h"
#include "periconf/ui/home_view.h"

class KeyboardDlg : public MDialog, public CThreadBasic, public WorkerHost, public DeviceSelectionHost {
 public:
  KeyboardDlg();
  ~KeyboardDlg() override;

  // Queued for the worker; posted from the window thread, and by the worker
  // itself when one task leads to another.
  void PostTask(int code) override { pass_.PostTask(code); }

 protected:
  // CThreadBasic
  void Run() override;

  // MDialog
  int OnInitDialog() override;
  void InitUI(CRect client) override;
  void UISize(CRect client) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void OnTimer(UINT_PTR id) override;

  // WorkerHost
  void PollDevice() override;
  LiveLightingState GetLiveLightingState() override;
  void SendMusicFrame() override;
  void SendScreenFrame() override;
  void StartAudio() override;
  void DiscoverDevices() override;
  bool DevicePresent() override;
  void EnableMainWindow(bool enable) override;
  void CloseWaitDialog() override;
  void Sleep(int milliseconds) override;

  // DeviceSelectionHost
  void CloseDatabase() override;
  void ReadLayout(const std::wstring& layout_name) override;
  void OpenDatabase() override;
  void ResetPageSelection() override;

 private:
  void ReadCatalogue();
  void RegisterTaskRoutines();
  // Window thread: shows the link state the worker left in home_.
  void ShowHomeState();

  WorkerPass pass_;

  DeviceCatalogue catalogue_;
  // Discovery marks these connected; hot-plug clears them.
  std::vector<CatalogueItem> items_;
  DeviceLayout layout_;
  HomeView home_;
  std::unique_ptr<DeviceLink> link_;
  HidNotificationRegistration notifications_;
  KeyFilterClient key_filter_;

  // Page selection (worker writes, pages read).
  int current_profile_ = 1;
  int current_layer_ = 0;
  int selected_key_ = 0;
};
