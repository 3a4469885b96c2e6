// The mouse button page: the profile list with profile import and export,
// the mouse picture with a callout per button, the button list, and the
// type, value and key boxes with the apply button. Its logic lives in
// ButtonPageLogic; this page mirrors the view into its controls and runs
// the worker tasks of the profile switch and the button transfers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "periconf/settings/button_page.h"
#include "periconf/storage/profiles.h"
#include "periconf/ui/key_monitor_win32.h"
#include "periconf/ui/message_window_win32.h"
#include "periconf/ui/pages/page.h"

class ButtonPage : public Page {
 public:
  explicit ButtonPage(PageHost& host);
  ~ButtonPage() override;

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;
  void EndCapture() override { monitor_.reset(); }

 private:
  void ShowProfiles();
  void ShowButtons();
  void ShowChoice();
  void OnProfileSelected();
  void OnButtonPicked(unsigned from, int index);
  void OnApply();
  void OnKeyBox(unsigned code);
  LRESULT OnHookedKey(LPARAM delivery);
  void ImportProfile();
  void ExportProfile();
  void Notify(int title_text, int message_text);
  int CurrentProfile() const;

  PageHost& host_;
  MPanel* container_ = nullptr;
  std::unique_ptr<ButtonPageLogic> logic_;
  std::vector<LayoutKey> keys_;
  ProfileList profiles_;
  // Receives the hooked keys while the key box captures.
  MessageWindow sink_;
  std::unique_ptr<KeyMonitor> monitor_;
};
