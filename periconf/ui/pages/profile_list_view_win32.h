// The profile list panel of the key pages (mouse buttons and keyboard
// keys): the shaded panel and the list over it, the list mirroring the
// family's profiles, choosing another profile, renaming one in place
// (keyboards only), and the messages of an import or export.
#pragma once
#include <functional>
#include <string>

#include "lumo/core/geometry.h"
#include "periconf/settings/profile_file.h"
#include "periconf/storage/profiles.h"

class CArea;
class DListBox;
class MPanel;
class PageHost;

class ProfileListPanel {
 public:
  // The user made another profile current; `task_code` tells the device.
  using Switched = std::function<void(int task_code)>;

  ProfileListPanel(PageHost& host, DeviceFamily family, unsigned panel_id, unsigned list_id, Switched on_switched);

  void Build(MPanel& page);
  void Place(CRect rect);
  // Reloads the list from the database and makes its current profile the
  // worker's.
  void Load();
  // The list's notifications; 1 when it was the list's.
  int OnMessage(unsigned id, unsigned code, LPARAM lparam);

  // Keyboard family: the in-place editor on the selected profile.
  void StartRename();
  // Keyboard family; false when nothing changed.
  bool Add();
  bool Delete();
  // Lists, selects and makes current a profile an import created.
  void AddImported(const std::wstring& name, int profile);
  // Shows `profile` as the selected one without telling the device.
  void Show(int profile);

  // Asks for a file to import or export; empty when the user cancelled.
  std::wstring ChooseFile(bool save, const wchar_t* filter) const;
  // Shows what went wrong with an import; true when the file was taken.
  bool ImportTaken(ProfileFileError error, bool stored, int unfit_text) const;
  void Notify(int title_text, int message_text) const;

  const ProfileList& profiles() const { return profiles_; }
  int current() const { return profiles_.currentProfile; }

 private:
  void ShowList();
  void OnSelected();
  void OnRenamed(int index);

  PageHost& host_;
  DeviceFamily family_;
  unsigned panel_id_;
  unsigned list_id_;
  Switched on_switched_;
  CArea* panel_ = nullptr;
  DListBox* list_ = nullptr;
  ProfileList profiles_;
};
