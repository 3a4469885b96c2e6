// Transfers of HidDeviceManager. A write and its read are 8 ms apart; a read
// that times out stays queued by hidapi, so its late answer is what the next
// read on that handle returns: nothing here drains or flushes a handle.
#include <algorithm>
#include <chrono>
#include <thread>

#include "base/utf8_text.h"
#include "periconf/device/hid_device_manager.h"

namespace {

// All four times are in milliseconds. A SendCommand that gets no answer takes about 108 ms after
// its write: 8 of sleep, then up to 100 inside the read.
constexpr int kReplyDelayMs = 8;
constexpr int kReplyTimeoutMs = 100;
constexpr int kRetryDelayMs = 32;
constexpr int kPresenceDelayMs = 10;
constexpr int kPresenceTimeoutMs = 10;
// The pass's own sleep is its only wait: a notification that comes meanwhile
// is read at the next pass, one period later at most.
constexpr int kNotificationTimeoutMs = 0;

void SleepMs(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Byte 0 stays zero, the place where hidapi expects the report number; payload byte 5, for
// example, lands in frame byte 6. The payload must be at least one byte shorter than the frame.
CommandFrame FrameOf(const Payload& payload) {
  CommandFrame frame{};
  std::copy(payload.begin(), payload.end(), frame.begin() + 1);
  return frame;
}

}  // namespace

int HidDeviceManager::Write(hid_device* device, const std::uint8_t* data, std::size_t size) {
  return library_->api().write(device, data, size);
}

int HidDeviceManager::Read(hid_device* device, std::uint8_t* data, std::size_t size, int timeout_ms) {
  return library_->api().read_timeout(device, data, size, timeout_ms);
}

bool HidDeviceManager::Sendable() { return opened_ && CurrentHandle() != nullptr; }

TaskResult HidDeviceManager::Failed(const CommandFrame& frame, const char* what) {
  std::string error = what;
  const std::string words = Utf8FromWide(LastErrorText());
  if (!words.empty()) error += " (" + words + ")";
  return TaskFailed(TaskFault::kDevice, CommandIdOf(frame), std::move(error));
}

// On success *frame is overwritten with the reply. On failure it still holds the command, so the
// error can name its command byte and the caller can send it again.
TaskResult HidDeviceManager::SendCommand(CommandFrame* frame, bool want_reply) {
  if (!Sendable()) return Failed(*frame, "no linked interface");
  if (Write(current_, frame->data(), kFrameSize) < 1) return Failed(*frame, "write failed");
  if (!want_reply) return {};
  SleepMs(kReplyDelayMs);
  // The reply starts as a copy of the command, so after a short read the bytes beyond it are the
  // command's, not the device's.
  CommandFrame reply = *frame;
  const int read = Read(current_, reply.data(), kFrameSize, kReplyTimeoutMs);
  if (read < 0) return Failed(*frame, "read failed");
  // hidapi returns 0 for a timeout and a negative number for an error, hence two messages.
  if (read == 0) return Failed(*frame, "no reply");
  *frame = reply;
  return {};
}

// Here the 8 ms pause comes before the write, and the read follows at once with its own wait of up
// to 100 ms. *payload changes only when a reply came.
bool HidDeviceManager::Transact(Payload* payload) {
  if (!Sendable()) return false;
  SleepMs(kReplyDelayMs);
  const CommandFrame frame = FrameOf(*payload);
  if (Write(current_, frame.data(), kFrameSize) < 1) return false;
  Payload reply{};
  if (Read(current_, reply.data(), kPayloadSize, kReplyTimeoutMs) <= 0) return false;
  *payload = reply;
  return true;
}

// Tries at most twice, 32 ms apart, and reads no reply.
bool HidDeviceManager::WriteWithRetry(const Payload& payload) {
  if (!Sendable()) return false;
  const CommandFrame frame = FrameOf(payload);
  if (Write(current_, frame.data(), kFrameSize) >= 1) return true;
  SleepMs(kRetryDelayMs);
  return Write(current_, frame.data(), kFrameSize) >= 1;
}

// With a current handle only that one is polled. Otherwise the records are polled in order and the
// first waiting report ends the call; reports of later records wait for another call.
bool HidDeviceManager::ReadNotification(CommandFrame* buffer) {
  if (!opened_) return false;
  if (hid_device* device = CurrentHandle()) {
    return Read(device, buffer->data(), kFrameSize, kNotificationTimeoutMs) > 0;
  }
  for (DeviceRecord& record : records_) {
    // An error and an empty queue are treated alike: the next record gets its turn.
    if (Read(record.handle.get(), buffer->data(), kFrameSize, kNotificationTimeoutMs) <= 0) continue;
    StatusReply reply;
    // A report that is no status reply leaves the online flag alone, but still counts as a
    // notification.
    if (ParseStatusReply(buffer->data(), kFrameSize, &reply)) record.online = reply.status != 0;
    return true;
  }
  return false;
}

TaskResult HidDeviceManager::SendFeature(const CommandFrame& frame) {
  if (!Sendable()) return Failed(frame, "no linked interface");
  if (library_->api().send_feature_report(current_, frame.data(), kFrameSize) < 1) {
    return Failed(frame, "feature report failed");
  }
  return {};
}

TaskResult HidDeviceManager::WriteRaw(const CommandFrame& frame) {
  if (!Sendable()) return Failed(frame, "no linked interface");
  if (Write(current_, frame.data(), kFrameSize) < 1) return Failed(frame, "write failed");
  return {};
}

// Works on the handle passed in, so it needs neither opened_ nor a current device. Beyond the
// write it takes at most about 20 ms: 10 asleep, 10 in the read.
bool HidDeviceManager::QueryPresence(hid_device* device, int form) {
  if (!library_ || !device) return false;
  const CommandFrame frame = FrameOf(StatusQuery(form));
  if (Write(device, frame.data(), kFrameSize) <= 1) return false;
  SleepMs(kPresenceDelayMs);
  CommandFrame reply{};
  // The reply starts zeroed, so one too short to reach byte 6 counts as not present.
  return Read(device, reply.data(), kFrameSize, kPresenceTimeoutMs) > 0 && reply[6] != 0;
}
