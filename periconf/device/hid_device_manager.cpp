/*
 * Discovers the catalogued command interfaces, keeps each as an open record, and picks the one
 * that commands go to. OpenDevices rebuilds the record list from scratch; the caller then sets the
 * selected device type, and the lookups choose among records of that type that are online. The
 * current handle is only borrowed from a record, so it must never outlive the record list.
 */
#include "periconf/device/hid_device_manager.h"

#include "periconf/device/device_path.h"

HidHandle& HidHandle::operator=(HidHandle&& other) noexcept {
  if (this != &other) {
    // The device held so far is closed first, through its own function table, before both pointers
    // are replaced; clearing the source then leaves a single owner.
    Close();
    api_ = other.api_;
    device_ = other.device_;
    other.device_ = nullptr;
  }
  return *this;
}

void HidHandle::Close() {
  if (device_) api_->close(device_);
  device_ = nullptr;
}

HidDeviceManager::HidDeviceManager(std::unique_ptr<HidLibrary> library)
    : library_(std::move(library)) {}

HidDeviceManager::~HidDeviceManager() { CloseAll(); }

// ---- Catalogue and discovery ----------------------------------------------

const CatalogueEntry* HidDeviceManager::FindEntry(int vid, int pid) const {
  for (const CatalogueEntry& entry : entries_) {
    if (entry.vid == vid && entry.pid == pid) return &entry;
  }
  return nullptr;
}

void HidDeviceManager::CloseAll() {
  // Cleared along with the records, because destroying them closes the device this pointer refers
  // to.
  current_ = nullptr;
  refused_opens_ = 0;
  records_.clear();
  opened_ = false;
}

void HidDeviceManager::OpenDevices() {
  CloseAll();
  if (library_) {
    const HidApi& api = library_->api();
    hid_device_info* list = api.enumerate(0, 0);
    for (const hid_device_info* info = list; info; info = info->next) {
      const CatalogueEntry* entry = FindEntry(info->vendor_id, info->product_id);
      if (!entry) continue;
      if (!InterfaceMatches(info->path, info->interface_number, entry->interface_pattern)) continue;
      // One physical mouse can expose several interfaces and collections under the same vid and
      // pid; the path pattern and the usage pair narrow them to the command collection.
      if (info->usage_page != kCommandUsagePage || info->usage != kCommandUsage) continue;
      hid_device* device = api.open_path(info->path);
      if (!device) {
        ++refused_opens_;
        continue;
      }

      DeviceRecord record;
      record.index = static_cast<int>(records_.size());
      record.vid = info->vendor_id;
      record.pid = info->product_id;
      record.path = info->path;
      wchar_t text[512] = {};
      if (api.get_manufacturer_string(device, text, 512) == 0) record.manufacturer = text;
      text[0] = L'\0';
      if (api.get_product_string(device, text, 512) == 0) record.product = text;
      // From here the record owns the device and closes it when destroyed. The handle keeps a
      // pointer to the library's function table, so the library must outlive the records.
      record.handle = HidHandle(&api, device);
      record.release_number = info->release_number;
      record.device_type = entry->device_type;
      record.mode = entry->mode;
      // An interface whose mouse does not answer is still recorded, but offline, so FindRecord
      // finds it while FindOnlineRecord and FindLinkedHandle pass it over.
      record.online = QueryPresence(device, record.mode);
      records_.push_back(std::move(record));
    }
    api.free_enumeration(list);
  }
  // Set even when there is no library or nothing matched: it says that discovery ran, not that a
  // device was found.
  opened_ = true;
  selected_type_ = 0;
  current_ = nullptr;
}

// ---- Lookups and the command path -------------------------------------------

int HidDeviceManager::FindRecord(int vid, int pid) const {
  for (const DeviceRecord& record : records_) {
    // The index equals the record's position, since records are only appended or cleared together;
    // GetReleaseNumber relies on this.
    if (record.vid == vid && record.pid == pid) return record.index;
  }
  return -1;
}

int HidDeviceManager::FindOnlineRecord(int vid, int pid, int mode) const {
  for (const DeviceRecord& record : records_) {
    if (record.vid == vid && record.pid == pid && record.mode == mode && record.online) {
      return record.index;
    }
  }
  return -1;
}

bool HidDeviceManager::GetReleaseNumber(int index, unsigned short* release) const {
  if (index < 0 || index >= static_cast<int>(records_.size())) return false;
  *release = records_[index].release_number;
  return true;
}

hid_device* HidDeviceManager::FindLinkedHandle(int mode) const {
  for (const DeviceRecord& record : records_) {
    if (record.device_type == selected_type_ && record.mode == mode && record.online) {
      return record.handle.get();
    }
  }
  return nullptr;
}

int HidDeviceManager::GetConnection() const {
  if (FindLinkedHandle(kCableForm)) return 0;
  if (FindLinkedHandle(kReceiverForm)) return 2;
  return -1;
}

hid_device* HidDeviceManager::CurrentHandle() {
  // The receiver is tried only when no cable record is online. A handle once cached is returned
  // without looking again, even after the selected type or a record's link state changes.
  if (!current_) current_ = FindLinkedHandle(kCableForm);
  if (!current_) current_ = FindLinkedHandle(kReceiverForm);
  return current_;
}

std::wstring HidDeviceManager::LastErrorText() {
  hid_device* device = CurrentHandle();
  if (!library_ || !device) return L"";
  const wchar_t* text = library_->api().error(device);
  return text ? text : L"";
}

HidDeviceManager& hidDeviceManager() {
  // If the library fails to load, the manager is built with null and still works, finding no
  // devices.
  static HidDeviceManager manager(HidLibrary::Load(HidLibraryPath()));
  return manager;
}
