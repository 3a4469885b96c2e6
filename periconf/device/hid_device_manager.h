// The process-wide owner of the HID library, the catalogue entries and every
// open HID interface; the only way any part of the program talks to a device.
// Worker thread only, except for adding catalogue entries before it starts.
//
// Sections: catalogue and discovery (hid_device_manager.cpp), lookups and the
// command path (same file), transfers (hid_transfer.cpp).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "periconf/catalogue/catalogue_entry.h"
#include "periconf/device/command_frame.h"
#include "periconf/device/device_record.h"
#include "periconf/device/hid_library.h"
#include "periconf/product/task_result.h"

// The mouse's command interface: its top-level collection.
constexpr unsigned short kCommandUsagePage = 0xFF02;
constexpr unsigned short kCommandUsage = 2;

class HidDeviceManager {
 public:
  // Without a library (null) nothing is ever found or sent.
  explicit HidDeviceManager(std::unique_ptr<HidLibrary> library);
  ~HidDeviceManager();
  HidDeviceManager(const HidDeviceManager&) = delete;
  HidDeviceManager& operator=(const HidDeviceManager&) = delete;

  // Catalogue entries are kept in the order added, for the whole run.
  void AddCatalogueEntry(const CatalogueEntry& entry) { entries_.push_back(entry); }
  const std::vector<CatalogueEntry>& catalogue_entries() const { return entries_; }

  // Closes every record, then opens each present interface that a catalogue
  // entry names (vid, pid, path pattern) and that is the command collection,
  // asking each whether the mouse answers. Leaves the manager opened with no
  // selected device type and no current handle.
  void OpenDevices();
  // Closes and forgets every record; transfers send nothing until the next
  // OpenDevices.
  void CloseAll();

  bool opened() const { return opened_; }
  // Catalogued command interfaces the last OpenDevices found but could not
  // open (on Linux: no access to the hidraw node).
  int refused_opens() const { return refused_opens_; }
  const std::vector<DeviceRecord>& records() const { return records_; }

  // First record with this vid and pid in any mode and link state, or -1.
  int FindRecord(int vid, int pid) const;
  // First online record with this vid, pid and mode, or -1.
  int FindOnlineRecord(int vid, int pid, int mode) const;
  // False when `index` names no record.
  bool GetReleaseNumber(int index, unsigned short* release) const;

  // Device type whose records commands go to.
  void SetSelectedDeviceType(int device_type) { selected_type_ = device_type; }
  int selected_device_type() const { return selected_type_; }
  // 0 when a record of the selected type is linked by cable, else 2 when
  // one is linked through the receiver, else -1.
  int GetConnection() const;
  // The interface commands go to: the cable record when it is online, else
  // the receiver record; cached until ResetCurrentHandle or the next
  // discovery. Null when none is online.
  hid_device* CurrentHandle();
  void ResetCurrentHandle() { current_ = nullptr; }
  // hidapi's text for the last failure on the current handle, for diagnostics.
  std::wstring LastErrorText();

  // Transfers on the current handle. Each returns at once, sending nothing,
  // when the manager is not opened or there is no current handle. Those
  // giving a TaskResult name the frame's command and what went wrong.
  //
  // Writes `frame`; with `want_reply`, reads the answer (8 ms later, 100 ms
  // time-out) over the frame, which keeps its request bytes when none comes.
  TaskResult SendCommand(CommandFrame* frame, bool want_reply);
  // Writes report ID 0 plus `payload` (8 ms after the call) and reads the
  // answer over it; false, with `payload` unchanged, when none comes.
  bool Transact(Payload* payload);
  // Writes report ID 0 plus `payload`, once more after 32 ms if nothing was
  // transferred; true when the last write transferred something.
  bool WriteWithRetry(const Payload& payload);
  // One 10 ms read from the current handle, or, without one, from each
  // record in turn until one delivers; a tagged status read that way sets
  // that record's link state. True when something was read.
  bool ReadNotification(CommandFrame* buffer);
  // A 65-byte feature report; byte 0 is its report ID.
  TaskResult SendFeature(const CommandFrame& frame);
  // One write, no reply, no retry.
  TaskResult WriteRaw(const CommandFrame& frame);
  // Discovery's question to a freshly opened interface: the status query in
  // header `form` (a record's mode), then a 10 ms read. True when the answer
  // says a mouse is linked (byte 6 non-zero).
  bool QueryPresence(hid_device* device, int form);

 private:
  const CatalogueEntry* FindEntry(int vid, int pid) const;
  hid_device* FindLinkedHandle(int mode) const;
  bool Sendable();
  // A device fault for `frame`: `what` went wrong, with hidapi's words for it.
  TaskResult Failed(const CommandFrame& frame, const char* what);
  int Write(hid_device* device, const std::uint8_t* data, std::size_t size);
  int Read(hid_device* device, std::uint8_t* data, std::size_t size, int timeout_ms);

  // Declared first so that every handle is closed before the library goes.
  std::unique_ptr<HidLibrary> library_;
  std::vector<CatalogueEntry> entries_;
  std::vector<DeviceRecord> records_;
  bool opened_ = false;
  int refused_opens_ = 0;
  int selected_type_ = 0;
  hid_device* current_ = nullptr;
};

// The manager of this process, created on first use with the HID library
// named by HidLibraryPath().
HidDeviceManager& hidDeviceManager();
