// One run of the command: the installation files, the user's database, the
// HID library with discovery, and the worker's task table run in place.
// Handlers of the platform-free pages store a setting and post its task
// code as they do in the window; RunPosted then runs those codes, in order,
// through the same routines the window's worker runs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "periconf/app/task_table.h"
#include "periconf/catalogue/device_catalogue.h"
#include "periconf/catalogue/device_layout.h"
#include "periconf/cli/cli_texts.h"
#include "periconf/device/device_link.h"
#include "periconf/device/hid_device_manager.h"
#include "periconf/settings/light_page.h"
#include "periconf/settings/task_posting.h"
#include "periconf/storage/config_database.h"
#include "periconf/storage/profiles.h"

enum class LinkOutcome {
  kLinked,       // a mouse answers by cable or through the receiver
  kNoLibrary,    // the HID library cannot be loaded
  kNoDevice,     // nothing of the catalogue is plugged in
  kMouseSilent,  // the receiver is there, the mouse does not answer
  kDenied,       // an interface was found but the system refused to open it
};

class CliSession final : private DeviceSelectionHost {
 public:
  CliSession();
  ~CliSession() override;
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  // Reads the catalogue, the first mouse's layout and the English texts;
  // false, with what is missing in *problem, when the catalogue or the
  // layout cannot be read.
  bool ReadInstallation(std::string* problem);
  // Opens the database (created with its default profiles on first use);
  // the active profile becomes the current one. False when it cannot.
  bool OpenDatabase();
  // Loads the HID library and runs discovery, as the window does at start.
  LinkOutcome Connect();

  ConfigDatabase& db() { return db_; }
  HidDeviceManager& device() { return *manager_; }
  DeviceLink& link() { return *link_; }
  const CliTexts& texts() const { return texts_; }
  const DeviceLayout& layout() const { return *layout_; }
  const DeviceCatalogue& catalogue() const { return catalogue_; }
  const std::wstring& data_folder() const { return data_folder_; }

  int profile() const { return selection_.current_profile; }
  void SetProfile(int profile) { selection_.current_profile = profile; }
  void SetSelectedKey(int key) { selection_.selected_key = key; }

  // What the page handlers post to; each code runs once at RunPosted.
  TaskPosting Posting();
  LightTaskPosting LightPosting();
  // From now on, on a terminal, each pause between the frames of a long
  // transfer (the frames of a macro block) counts one more after `label`.
  void ShowProgress(std::string label) { progress_label_ = std::move(label); }
  // Runs the posted codes in order; the first failure (each one goes to
  // the log in the data folder), or success.
  TaskResult RunPosted();

 private:
  // The database and the layout do not follow the selection here: there is
  // one mouse model, and commands that only read need no mouse at all.
  void DeviceSelected(const CatalogueItem* item) override {}
  void Post(int code);
  void Pause(int milliseconds);

  CliTexts texts_;
  DeviceCatalogue catalogue_;
  std::shared_ptr<const DeviceLayout> layout_;
  std::wstring data_folder_;
  ConfigDatabase db_;
  PageSelection selection_;
  std::unique_ptr<HidDeviceManager> manager_;
  std::unique_ptr<DeviceLink> link_;
  std::unique_ptr<TaskContext> context_;
  TaskTable table_;
  std::vector<int> posted_;
  std::string progress_label_;
  int progress_frames_ = 0;
};

// The English interface text the window shows for a profile list.
TextLookup EnglishTexts(const CliTexts& texts);
