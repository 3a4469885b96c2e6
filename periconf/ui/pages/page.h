// One page of the main window: it builds its controls inside its own
// container, lays them out, answers the notifications of its controls and
// loads the selected device's stored settings. Pages register in
// page_list_win32.cpp; the window's core knows none of them by name.
#pragma once
#include <windows.h>

#include <vector>

#include "lumo/core/geometry.h"

class DeviceWorker;
class MDialog;
class UpdateActions;
class MPanel;
class TextBinder;

// What a page may use of the window.
class PageHost {
 public:
  virtual ~PageHost() = default;
  virtual MDialog& Window() = 0;
  virtual DeviceWorker& Worker() = 0;
  virtual TextBinder& Texts() = 0;
  // Gives every text of the window the current language's text.
  virtual void ReloadTexts() = 0;
  // The update tasks behind the settings page's update buttons.
  virtual UpdateActions& Updates() = 0;
  // Posts a task for the worker; with `wait`, the busy dialog shows until
  // the task has run.
  virtual void PostTask(int code, bool wait) = 0;
  // Tells every page that a profile import stored these new macros.
  virtual void AnnounceMacrosAdded(const std::vector<int>& macro_ids) = 0;
};

class Page {
 public:
  virtual ~Page() = default;
  // The id of the page's container (an MTabLayout of the window).
  virtual int ContainerId() const = 0;
  virtual void Build(MPanel& container) = 0;
  // `client` is the window's client rectangle; the only place that sets
  // the page's rectangles.
  virtual void Size(CRect client) = 0;
  // 1 when the notification was the page's.
  virtual int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) { return 0; }
  // The selected device's stored settings (after a device selection, a
  // profile switch or a factory reset).
  virtual void Load() {}
  // The page no longer has the user: another page shows, or the window was
  // hidden, minimised, sent to the tray or lost the activation. A capture of
  // the keyboard ends here, so keys typed elsewhere reach their program.
  virtual void EndCapture() {}
  // New macros stored by another page (a profile import), in their order.
  virtual void OnMacrosAdded(const std::vector<int>& macro_ids) {}
  // The worker's notices (notice:: bits) the window has just taken.
  virtual void OnWorkerNotices(unsigned notices) {}
  // A window message none of the window's own parts handle; true when it
  // was the page's.
  virtual bool OnWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) { return false; }
};
