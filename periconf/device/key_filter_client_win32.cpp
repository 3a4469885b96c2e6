#include "periconf/device/key_filter_client_win32.h"

#include <array>

KeyFilterClient::KeyFilterClient(std::wstring path, IoControlFunction io_control)
    : path_(std::move(path)), io_control_(io_control) {
  for (ScopedHandle& event : stop_events_) event.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

KeyFilterClient::~KeyFilterClient() {
  ClearKeyFilter();
  CloseHandles();
}

void KeyFilterClient::OpenKeyFilter() {
  CloseHandles();
  const DWORD access[kSlotCount] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    HANDLE device = CreateFileW(path_.c_str(), access[slot], FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED | FILE_ATTRIBUTE_NORMAL, nullptr);
    handles_[slot].Reset(device == INVALID_HANDLE_VALUE ? nullptr : device);
  }
}

void KeyFilterClient::ClearKeyFilter() {
  const std::array<BYTE, kKeyTableSize> empty_table{};
  ControlRequest(kKeyTableRequest, empty_table.data(), kKeyTableSize, nullptr, 0);
}

bool KeyFilterClient::ControlRequest(DWORD code, const void* input, DWORD input_size, void* output,
                                     DWORD output_size) {
  if (!handles_[kControl].IsValid()) return false;
  HANDLE control = handles_[kControl].Get();
  OVERLAPPED overlapped = {};
  DWORD transferred = 0;
  if (io_control_(control, code, const_cast<void*>(input), input_size, output, output_size, &transferred,
                  &overlapped)) {
    return true;
  }
  if (GetLastError() != ERROR_IO_PENDING) return false;

  HANDLE stop = stop_events_[kControl].Get();
  ResetEvent(stop);
  const HANDLE waits[] = {control, stop};
  if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
    return GetOverlappedResult(control, &overlapped, &transferred, FALSE) != FALSE;
  }
  CancelIoEx(control, &overlapped);
  // The request owns `overlapped` until its cancellation has landed.
  GetOverlappedResult(control, &overlapped, &transferred, TRUE);
  return false;
}

void KeyFilterClient::CloseHandles() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!handles_[slot].IsValid()) continue;
    SetEvent(stop_events_[slot].Get());
    CancelIoEx(handles_[slot].Get(), nullptr);
    handles_[slot].Reset();
  }
}
