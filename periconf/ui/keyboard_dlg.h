// The main window. It is also the device worker: the window thread posts
// task codes, the worker runs them one pass at a time.
#pragma once
#include <windows.h>

#include "periconf/app/thread_basic.h"
#include "periconf/app/worker_pass.h"

class KeyboardDlg : public CThreadBasic, public WorkerHost {
 public:
  KeyboardDlg();
  ~KeyboardDlg() override;

  bool Create(HWND parent, const wchar_t* title, DWORD style, DWORD ex_style, int x, int y, int width,
              int height);
  void CenterWindow();
  // Runs the window until it is closed from outside; returns its result.
  int ShowModal();
  HWND GetHWND() const { return window_; }

  // Window thread only.
  void PostTask(int code) { pass_.PostTask(code); }

 protected:
  void Run() override;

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

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnInitDialog();
  void OnTimer(UINT_PTR id);
  void OnPaint();

  HWND window_ = nullptr;
  WorkerPass pass_;
};
