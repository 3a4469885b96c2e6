/*
 * Opens three overlapped handles to the key filter's device and sends it control requests, each
 * bounded by a timeout. ControlRequest works on the control handle alone, and its stop event lets
 * CloseHandles end a wait early. On destruction the table is cleared before the handles close,
 * since the clearing request needs the control handle.
 */
#include "periconf/device/key_filter_client_win32.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A driver that never completes a request must not hold the program's exit.
constexpr DWORD kRequestTimeoutMs = 1000;

// The OVERLAPPED and both buffers share one heap block, so a single release() keeps everything the
// driver may still touch.
struct PendingRequest {
  OVERLAPPED overlapped = {};
  std::vector<BYTE> input;
  std::vector<BYTE> output;
};

}  // namespace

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
  // The driver owns the request's memory until the request ends; one that
  // never ends keeps it for good rather than writing into freed memory.
  auto request = std::make_unique<PendingRequest>();
  // The input is copied because the caller's buffer, such as the local table in ClearKeyFilter,
  // may be gone before the driver has finished with it.
  request->input.assign(static_cast<const BYTE*>(input), static_cast<const BYTE*>(input) + input_size);
  request->output.resize(output_size);
  DWORD transferred = 0;
  auto copy_output = [&] {
    // Copies the full output size whatever the transferred count; bytes the driver did not fill
    // are zero from the resize.
    if (output_size) std::memcpy(output, request->output.data(), output_size);
  };
  if (io_control_(control, code, request->input.data(), input_size, output_size ? request->output.data() : nullptr,
                  output_size, &transferred, &request->overlapped)) {
    copy_output();
    return true;
  }
  // Any other error means the request is not pending, so its memory can be freed on return.
  if (GetLastError() != ERROR_IO_PENDING) return false;

  HANDLE stop = stop_events_[kControl].Get();
  // CloseHandles sets this event even when nobody waits; left set, it would end the next request's
  // wait at once.
  ResetEvent(stop);
  const HANDLE waits[] = {control, stop};
  // The OVERLAPPED has no event of its own, so completion signals the control handle itself. That
  // identifies the request only while it is the only one pending on the handle.
  if (WaitForMultipleObjects(2, waits, FALSE, kRequestTimeoutMs) == WAIT_OBJECT_0 &&
      GetOverlappedResult(control, &request->overlapped, &transferred, FALSE)) {
    copy_output();
    return true;
  }
  CancelIoEx(control, &request->overlapped);
  // Cancelling is only a request, so its end is awaited for up to another second; a call can thus
  // last about two seconds.
  if (WaitForSingleObject(control, kRequestTimeoutMs) != WAIT_OBJECT_0) request.release();
  return false;
}

void KeyFilterClient::CloseHandles() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!handles_[slot].IsValid()) continue;
    SetEvent(stop_events_[slot].Get());
    // A null OVERLAPPED cancels all of this process's pending requests on the handle.
    CancelIoEx(handles_[slot].Get(), nullptr);
    handles_[slot].Reset();
  }
}
