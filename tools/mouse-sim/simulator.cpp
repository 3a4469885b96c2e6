// Sections: session (init, exit, control file), handles (enumerate, open,
// close), transfers (write, read, feature reports), strings and errors.
#include "tools/mouse-sim/simulator.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "tools/mouse-sim/enumeration.h"
#include "tools/mouse-sim/host_services.h"
#include "tools/mouse-sim/link_state.h"
#include "tools/mouse-sim/state_folder_location.h"

namespace mousesim {
namespace {

constexpr std::chrono::milliseconds kControlPollInterval(kControlPollMs);

const wchar_t* kNotConnected = L"The device is not connected.";

}  // namespace

// The local static is built on the first call, once even when threads race, and its destructor
// runs at normal process exit.
Simulator& TheSimulator() {
  static Simulator simulator;
  return simulator;
}

// The list owns the handles, so those the program never closed are freed here.
Simulator::~Simulator() {
  for (hid_device* device : open_) delete device;
}

// ---- session ----

int Simulator::Init() {
  std::lock_guard<std::mutex> lock(mutex_);
  InitLocked();
  return 0;
}

// Expects mutex_ to be held, as do the other functions ending in Locked; the mutex is not
// recursive, so none of them may take it again. The control poll calls this too, so a program that
// never calls Init is bound by its first enumeration, open or transfer.
void Simulator::InitLocked() {
  if (bound_) return;
  bound_ = true;
  folder_.Bind(StateFolderLocation());
  control_ = ControlSettings{};
  // When the file is busy this reports no change, and the defaults set just above stay in force
  // until a later poll.
  folder_.ControlChanged(control_, true);
  writes_to_fail_ = control_.fail_writes;
  // The load must come before the save below, or the stored memory would be overwritten by what
  // the members held before binding.
  folder_.LoadMemory(memory_, keyboard_memory_);
  firmware_.Restart();
  keyboard_firmware_.Restart();
  SaveMemoryLocked();
  session_start_ = Clock::now();
  last_control_poll_ = session_start_;
}

void Simulator::Exit() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!bound_) return;
  // Has to happen while the session is still bound: a later Init loads memory.txt again and would
  // lose changes that were still waiting.
  FlushDeferredLocked();
  bound_ = false;
  // Handles from before carry the old number, so they stay dead even after a new Init sets bound_
  // again. They remain in the list until Close frees them.
  ++session_;
}

// Runs at the start of most operations, since no thread watches the files. Enumerating and opening
// force the look, so they see a change made just before; transfers accept settings up to one
// interval old.
void Simulator::PollControlLocked(bool force) {
  InitLocked();
  const Clock::time_point now = Clock::now();
  if (!force && now - last_control_poll_ < kControlPollInterval) return;
  last_control_poll_ = now;
  // Picks up live frames left waiting when their stream stopped, and retries a memory save that
  // failed.
  if (now - last_flush_ >= kLiveFlushInterval) FlushDeferredLocked();
  ControlSettings next;
  if (folder_.ControlChanged(next, force)) ApplyControlLocked(next);
}

// The old settings are copied first because both the plug comparison and the link comparison need
// them after control_ is replaced.
void Simulator::ApplyControlLocked(const ControlSettings& next) {
  const ControlSettings before = control_;
  const LinkView receiver_before = LinkOf(before, DeviceKind::Receiver);
  // Counts plugging and unplugging alike. A handle opened at generation 4 sees 5 after the unplug
  // and 6 after the replug, so it stays dead although the device is back.
  if (before.cable != next.cable) ++cable_generation_;
  if (before.receiver != next.receiver) ++receiver_generation_;
  if (before.keyboard != next.keyboard) {
    ++keyboard_generation_;
    keyboard_firmware_.Restart();  // plugged again: powered up afresh
  }
  control_ = next;
  // Any change of the file's text refills the count, even when fail_writes itself is the same as
  // before.
  writes_to_fail_ = next.fail_writes;
  // A receiver that stays plugged tells the program about link changes of
  // the mouse without being asked.
  const LinkView receiver_after = LinkOf(next, DeviceKind::Receiver);
  // Delivery checks handles against control_ and the generations, so both must be updated by now.
  // A receiver just plugged in is left out: no handle to it can be alive yet. The reply delay does
  // not apply here.
  if (before.receiver && next.receiver && receiver_before.status != receiver_after.status) {
    DeliverLocked(DeviceKind::Receiver, StatusReport(receiver_after, false), Clock::now());
  }
}

unsigned Simulator::GenerationOf(DeviceKind device) const {
  switch (device) {
    case DeviceKind::Receiver: return receiver_generation_;
    case DeviceKind::Keyboard: return keyboard_generation_;
    case DeviceKind::Cable: break;
  }
  return cable_generation_;
}

// Plug state and generation are both needed: the first tells whether the device is there now, the
// second whether it stayed there since the handle was opened. Switching the mouse off changes no
// generation, so the receiver's handles survive it.
bool Simulator::IsAliveLocked(const hid_device* device) const {
  return bound_ && device->session == session_ &&
         device->plug_generation == GenerationOf(device->collection.device) &&
         IsPlugged(control_, device->collection.device);
}

bool Simulator::CheckAliveLocked(hid_device* device) {
  if (IsAliveLocked(device)) return true;
  device->error = kNotConnected;
  return false;
}

void Simulator::SaveMemoryLocked() {
  // A reader on Windows can block the replacement for a moment; the next
  // control poll tries again.
  memory_unsaved_ = !folder_.SaveMemory(memory_, keyboard_memory_);
}

// True means the frame stays in the backlog. For live frames at 0, 200, 400 and 600 ms after an
// ordinary one, the first is written at once and the next two wait; the poll that begins the write
// at 600 flushes those two, and the frame at 600 then waits in turn.
bool Simulator::DeferLiveLocked(bool live_only) {
  // A stream of live frames reaches the files at most every half second:
  // rewriting them with every frame would cost more than the program under
  // test. The first frame of a stream is written at once.
  const Clock::time_point now = Clock::now();
  if (live_only && last_flush_live_ && now - last_flush_ < kLiveFlushInterval) return true;
  last_flush_live_ = live_only;
  last_flush_ = now;
  return false;
}

void Simulator::FlushDeferredLocked() {
  // Stamped even when nothing is waiting, so the poll comes back here at most once per flush
  // interval.
  last_flush_ = Clock::now();
  if (!log_backlog_.empty()) folder_.AppendFrameLines(log_backlog_);
  log_backlog_.clear();
  if (memory_unsaved_) SaveMemoryLocked();
}

// ---- handles ----

hid_device_info* Simulator::Enumerate(uint16_t vendor_id, uint16_t product_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  PollControlLocked(true);
  hid_device_info* list = BuildEnumeration(control_, vendor_id, product_id);
  // An empty text is what Error turns into "Success".
  error_ = list ? L"" : L"No HID devices with requested VID/PID found in the system.";
  return list;
}

hid_device* Simulator::Open(const char* path) {
  std::lock_guard<std::mutex> lock(mutex_);
  PollControlLocked(true);
  CollectionInfo collection;
  // The null test must stay first, as it keeps a null path from reaching the lookup. Failures go
  // to the simulator's own error text because there is no handle to carry one.
  if (path == nullptr || !FindCollection(path, collection) ||
      !IsPlugged(control_, collection.device)) {
    error_ = L"The device path was not found.";
    return nullptr;
  }
  hid_device* device = new hid_device{};
  device->collection = collection;
  // Session and generation are frozen here; the alive check later compares them with the current
  // ones.
  device->session = session_;
  device->plug_generation = GenerationOf(collection.device);
  open_.push_back(device);
  error_.clear();
  return device;
}

hid_device* Simulator::OpenFirst(uint16_t vendor_id, uint16_t product_id, const wchar_t* serial) {
  std::string path;
  {
    // The lock ends with this block because Open takes it again. If the device is unplugged in
    // between, Open looks at the settings once more and fails by itself.
    std::lock_guard<std::mutex> lock(mutex_);
    PollControlLocked(true);
    // Every collection reports an empty serial number.
    if (serial == nullptr || serial[0] == L'\0') {
      for (const CollectionInfo& info : PluggedCollections(control_)) {
        if (vendor_id == kVendorId && product_id == ProductId(info.device)) {
          path = info.path;
          break;
        }
      }
    }
    if (path.empty()) {
      error_ = L"No HID devices with requested VID/PID found in the system.";
      return nullptr;
    }
  }
  return Open(path.c_str());
}

void Simulator::Close(hid_device* device) {
  if (device == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // The pointer is only compared until it is found in the list, so a second close of the same
  // handle never reads freed memory. Dead handles are accepted too, as this is how they are
  // released.
  auto found = std::find(open_.begin(), open_.end(), device);
  if (found == open_.end()) return;  // not ours: the caller's fault, keep running
  open_.erase(found);
  delete device;
}

int Simulator::OpenHandleCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(open_.size());
}

// ---- transfers ----

void Simulator::DeliverLocked(DeviceKind kind, const InputReport& report, Clock::time_point when) {
  // Like a HID collection on Windows, every open handle gets its own copy.
  for (hid_device* device : open_) {
    // Dead handles are still in the list and must be skipped. A time in the future holds the
    // report back until then.
    if (device->collection.device == kind && device->collection.role == CollectionRole::Command &&
        IsAliveLocked(device)) {
      device->input.Push(report, when);
    }
  }
}

void Simulator::LogFrameLocked(const hid_device* device, const char* outcome, const OutputReport& frame,
                               bool deferred) {
  FrameLogEntry entry;
  entry.elapsed_ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - session_start_).count());
  entry.device = DeviceName(device->collection.device);
  entry.collection = device->collection.short_name;
  entry.outcome = outcome;
  entry.bytes.assign(frame.begin(), frame.end());
  // Every line passes through the backlog, so a frame written at once comes after the deferred
  // ones that preceded it.
  log_backlog_ += FormatFrameLogLine(entry) + '\n';
  if (!deferred) FlushDeferredLocked();
}

// Gives -1 for a refused or failed write and otherwise the full report size, even when the caller
// passed fewer bytes.
int Simulator::Write(hid_device* device, const uint8_t* data, size_t length) {
  if (device == nullptr) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  PollControlLocked(false);
  if (!CheckAliveLocked(device)) return -1;
  if (data == nullptr || length == 0 || length > kOutputReportSize || data[0] != 0) {
    // The collections have no report IDs and 64-byte output reports.
    device->error = L"The parameter is incorrect.";
    return -1;
  }
  OutputReport frame{};  // shorter writes are padded with zeros, as hidapi does
  std::copy(data, data + length, frame.begin());
  // Comes after the parameter check, so a malformed write uses up no injected failure, and before
  // the role check, so writes to any collection do.
  if (InjectedFailureLocked(device, frame)) return -1;
  const CollectionRole role = device->collection.role;
  if (role != CollectionRole::Command) {
    // The vendor collection takes reports and does nothing with them; mouse,
    // keyboard and consumer collections have no output report of this size.
    const bool takes_reports = role == CollectionRole::Vendor;
    LogFrameLocked(device, takes_reports ? "ignored" : "no-output", frame);
    if (!takes_reports) {
      device->error = L"The parameter is incorrect.";
      return -1;
    }
    return kOutputReportSize;
  }
  const DeviceKind kind = device->collection.device;
  const LinkView link = LinkOf(control_, kind);
  const FrameResult result = kind == DeviceKind::Keyboard ? keyboard_firmware_.HandleOutput(frame, link)
                                                          : firmware_.HandleFrame(frame, link);
  const bool deferred = DeferLiveLocked(result.live_only);
  // Must be set before the frame is logged: the flush inside the logging then saves the memory
  // along with the line. For a deferred frame the mark waits for a later flush.
  if (result.memory_changed) memory_unsaved_ = true;
  LogFrameLocked(device, OutcomeName(result.outcome), frame, deferred);
  // The reply is queued now and becomes readable after the delay; other open command handles of
  // the same device receive it as well as the writer.
  if (result.has_reply) {
    DeliverLocked(kind, result.reply,
                  Clock::now() + std::chrono::milliseconds(control_.reply_delay_ms));
  }
  device->error.clear();
  return kOutputReportSize;
}

int Simulator::Read(hid_device* device, uint8_t* data, size_t length, int milliseconds) {
  if (device == nullptr || data == nullptr) return -1;
  // With a negative time-out this lies in the past, which is why each use of it below tests
  // milliseconds first.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    Clock::time_point wake;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      PollControlLocked(false);
      // Repeated on every round, so a waiting read ends with -1 soon after the device is unplugged
      // or the session ends.
      if (!CheckAliveLocked(device)) return -1;
      const Clock::time_point now = Clock::now();
      InputReport report;
      if (device->input.PopReadable(now, report)) {
        // A report longer than the buffer is cut, and its rest is gone with the popped entry.
        const size_t copied = std::min(length, report.size());
        std::memcpy(data, report.data(), copied);
        device->error.clear();
        return static_cast<int>(copied);
      }
      if (milliseconds == 0 || (milliseconds > 0 && now >= deadline)) return 0;
      // Asleep until a report is due, the time-out or the next look at the
      // control file; a reply another thread writes meanwhile waits for that.
      wake = std::max(last_control_poll_ + kControlPollInterval, now);
      // With the last poll at 1000 ms, now 1030, the deadline 1060 and a report due at 1045, wake
      // goes from 1100 to 1060 to 1045, a pause of 15 ms.
      if (milliseconds > 0) wake = std::min(wake, deadline);
      Clock::time_point next;
      if (device->input.NextReadable(next)) wake = std::min(wake, std::max(next, now));
    }
    // Outside the locked block, so other threads can write, close or enumerate meanwhile.
    PauseFor(wake - Clock::now());
  }
}

int Simulator::ReadDefault(hid_device* device, uint8_t* data, size_t length) {
  if (device == nullptr) return -1;
  bool nonblocking;
  {
    // Held only to fetch the flag, since Read takes the lock itself.
    std::lock_guard<std::mutex> lock(mutex_);
    nonblocking = device->nonblocking;
  }
  return Read(device, data, length, nonblocking ? 0 : -1);
}

int Simulator::SetNonblocking(hid_device* device, int nonblocking) {
  if (device == nullptr) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  device->nonblocking = nonblocking != 0;
  return 0;
}

bool Simulator::InjectedFailureLocked(hid_device* device, const OutputReport& frame) {
  // The count is shared by all handles and by output and feature reports. With fail_writes at 2,
  // two fail without reaching the firmware and the third goes through.
  if (writes_to_fail_ <= 0) return false;
  --writes_to_fail_;
  LogFrameLocked(device, "failed", frame);
  device->error = L"A device attached to the system is not functioning.";
  return true;
}

int Simulator::SendFeature(hid_device* device, const uint8_t* data, size_t length) {
  if (device == nullptr) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  PollControlLocked(false);
  if (!CheckAliveLocked(device)) return -1;
  if (data == nullptr || length == 0) {
    device->error = L"The parameter is incorrect.";
    return -1;
  }
  OutputReport frame{};  // shorter reports are padded with zeros
  // An overlong report is cut to fit so that it can still be logged; the length test below then
  // refuses it.
  std::copy(data, data + std::min(length, frame.size()), frame.begin());
  // Only the keyboard's command collection has a feature report: ID 0x07,
  // 64 bytes. The mouse has none.
  const bool keyboard_command = device->collection.device == DeviceKind::Keyboard &&
                                device->collection.role == CollectionRole::Command;
  if (!keyboard_command || data[0] != kKeyReportId || length > frame.size()) {
    LogFrameLocked(device, "no-feature", frame);
    device->error = L"The parameter is incorrect.";
    return -1;
  }
  if (InjectedFailureLocked(device, frame)) return -1;
  const FrameResult result = keyboard_firmware_.HandleFeature(frame);
  LogFrameLocked(device, OutcomeName(result.outcome), frame);
  // Logging has already flushed by this point, so the change is saved directly instead of being
  // marked for the next flush.
  if (result.memory_changed) SaveMemoryLocked();
  device->error.clear();
  return kOutputReportSize;
}

// No collection answers a feature read, so this fails in every case; only the error text tells a
// dead handle from a live one.
int Simulator::GetFeature(hid_device* device, uint8_t*, size_t) {
  if (device == nullptr) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!CheckAliveLocked(device)) return -1;
  device->error = L"The parameter is incorrect.";
  return -1;
}

// ---- strings and errors ----

int Simulator::GetString(hid_device* device, DeviceString which, wchar_t* text, size_t max_length) {
  if (device == nullptr || text == nullptr || max_length == 0) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!CheckAliveLocked(device)) return -1;
  // A serial number request keeps this empty text and still succeeds.
  const wchar_t* value = L"";
  if (which == DeviceString::Manufacturer) value = ManufacturerString();
  if (which == DeviceString::Product) value = ProductString(device->collection.device);
  // The size counts characters including the terminator: a max_length of 5 leaves room for 4.
  const size_t copied = std::min(std::wcslen(value), max_length - 1);
  std::wmemcpy(text, value, copied);
  text[copied] = L'\0';
  return 0;
}

// The returned pointer may refer to the stored text, so it holds only until that text changes or
// the handle is closed.
const wchar_t* Simulator::Error(hid_device* device) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::wstring& text = device ? device->error : error_;
  return text.empty() ? L"Success" : text.c_str();
}

}  // namespace mousesim
