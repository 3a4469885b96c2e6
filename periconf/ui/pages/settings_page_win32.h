// The settings page: the interface language, starting with Windows,
// restoring the defaults and, through the receiver, how the mouse wakes up.
// The update buttons live here too; the update path answers them.
#pragma once
#include "periconf/ui/pages/page.h"

class MComboBox;

class SettingsPage final : public Page {
 public:
  // Registers the wake-up method's worker task.
  explicit SettingsPage(PageHost& host);

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;

 private:
  void OnLanguage();
  void OnStartWithWindows();
  void OnRestoreDefaults();
  void OnWakeUpMethod();
  // The language box shows `language` and the program speaks it.
  void UseLanguage(int language);
  MComboBox* Combo(int id) const;

  PageHost& host_;
  MPanel* page_ = nullptr;
};
