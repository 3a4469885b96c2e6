// The settings page of a device family (the mouse's page 504, the
// keyboard's page 54): the interface language, starting with Windows,
// restoring the defaults, the update buttons with their badges and, for the
// mouse through the receiver, how it wakes up. What it stores and posts is
// SettingsPageLogic's; this mirrors its view into the controls.
#pragma once
#include "periconf/settings/settings_page.h"
#include "periconf/ui/pages/page.h"

class CCheckButton;
class MButton;
class MComboBox;
class MControl;
class MControlFont;
class UpgradeButton;

class SettingsPage final : public Page, private SettingsSystem {
 public:
  SettingsPage(PageHost& host, DeviceFamily family);

  int ContainerId() const override;
  void Build(MPanel& container) override;
  void Size(CRect client) override;
  int OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
  void Load() override;
  void OnWorkerNotices(unsigned notices) override;

  // The update buttons, for what their badges show.
  UpgradeButton* SoftwareUpdateButton() const { return software_update_; }
  UpgradeButton* FirmwareUpdateButton() const { return firmware_update_; }

 private:
  bool IsMousePage() const;
  // Mirrors the logic's view into the controls.
  void ShowView();
  // The badges of the update buttons by what the update checks found.
  void ShowUpdateStatus();

  // SettingsSystem
  void UseLanguage(int language) override;
  int UserInterfaceLanguage() override;
  bool StartsWithWindows() override;
  void SetStartWithWindows(bool start) override;
  void ResetCloseBehaviour() override;
  int DeviceType() override;
  void ResetSelection() override;
  bool HasLocalFirmwareUpdater() override;
  bool Confirm(int title_text, int message_text) override;
  void ShowMessage(int title_text, int message_text) override;

  PageHost& host_;
  SettingsPageLogic logic_;
  MPanel* page_ = nullptr;
  MControl* panel_ = nullptr;
  MControlFont* language_title_ = nullptr;
  MComboBox* language_ = nullptr;
  CCheckButton* start_ = nullptr;
  MButton* restore_keys_ = nullptr;
  MButton* restore_defaults_ = nullptr;
  UpgradeButton* software_update_ = nullptr;
  UpgradeButton* firmware_update_ = nullptr;
  // Mouse page only.
  MControl* right_panel_ = nullptr;
  MControlFont* wake_up_title_ = nullptr;
  MComboBox* wake_up_ = nullptr;
};
