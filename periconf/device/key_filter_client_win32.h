// Client of the key filter driver's control device. Opened with the main
// window; when the window object is destroyed it empties the filter's key
// table with one request and closes the device. Without the driver every
// open fails and nothing is sent.
#pragma once
#include <windows.h>

#include <string>

#include "base/scoped_handle_win32.h"

constexpr wchar_t kKeyFilterPath[] = L"\\\\.\\vhidflt";
// Key table request; an input of kKeyTableSize zero bytes empties the table.
constexpr DWORD kKeyTableRequest = 0x22A000;
constexpr DWORD kKeyTableSize = 256;

class KeyFilterClient {
 public:
  using IoControlFunction = decltype(&DeviceIoControl);

  // `path` and `io_control` are replaceable so that a stand-in device can
  // take the driver's place.
  explicit KeyFilterClient(std::wstring path = kKeyFilterPath, IoControlFunction io_control = &DeviceIoControl);
  // Empties the key table, then closes the device.
  ~KeyFilterClient();
  KeyFilterClient(const KeyFilterClient&) = delete;
  KeyFilterClient& operator=(const KeyFilterClient&) = delete;

  // Closes any handles still open, then opens the read, write and control
  // handles; one that cannot be opened stays invalid.
  void OpenKeyFilter();
  bool IsOpen() const { return handles_[kControl].IsValid(); }

 private:
  enum HandleSlot { kRead, kWrite, kControl, kSlotCount };

  void ClearKeyFilter();
  // Issues one request on the control handle and waits for it, at most a
  // second (or until the control handle's stop event, which cancels it).
  // False when it failed, timed out or the device is not open.
  bool ControlRequest(DWORD code, const void* input, DWORD input_size, void* output, DWORD output_size);
  void CloseHandles();

  std::wstring path_;
  IoControlFunction io_control_;
  ScopedHandle handles_[kSlotCount];
  ScopedHandle stop_events_[kSlotCount];
};
