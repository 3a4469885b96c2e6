/*
 * Turns the input into a queue of reports and runs a real device link against a fake HID layer
 * that offers one cable and one receiver interface. The write hook and the poll loop both take
 * from the front of that queue, so the input decides what answers a request and what arrives
 * unasked. After discovery, after the battery read and after each poll in the loop, the published
 * state goes through CheckState, and the first broken rule is returned.
 */
#include "tools/fuzz/hid_reply_check.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <set>

#include "periconf/device/device_link.h"
#include "tests/device/fake_hid.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

const std::string kCablePath = "\\\\?\\hid#vid_3151&pid_4011&mi_02&col02#7&1";
const std::string kReceiverPath = "\\\\?\\hid#vid_3151&pid_4015&mi_02&col02#7&2";
constexpr int kMostPolls = 16;
// A day is longer than any run, so with this period no status query falls due.
constexpr std::chrono::milliseconds kNeverDue{24 * 3600 * 1000};

struct Report {
  bool delivered = false;
  int late_reads = 0;
  bool receiver = false;
  fakehid::Bytes bytes;
};

std::deque<Report> Reports(const std::uint8_t* data, std::size_t size, std::set<int>* batteries) {
  std::deque<Report> reports;
  std::size_t at = 0;
  while (at + 2 <= size) {
    Report report;
    // A flags byte of 0x0B (binary 1011) means delivered, one read late, from the receiver.
    report.delivered = data[at] & 1;
    report.late_reads = (data[at] >> 1) & 3;
    report.receiver = (data[at] >> 3) & 1;
    // The stated length is cut to the bytes left, so the last report may be short. A length of 0
    // still advances by the two header bytes, so the loop ends; a single byte left over is
    // ignored.
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    report.bytes.assign(data + at + 2, data + at + 2 + length);
    // The HID class driver delivers whole reports only: what the device
    // left out arrives as zeros.
    report.bytes.resize(kFrameSize, 0);
    at += 2 + length;
    const fakehid::Bytes& b = report.bytes;
    // Collected after the zero fill, so a tagged report cut before its sixth byte allows a level
    // of 0. Reports that are not delivered count too: the set holds what the link may show, not
    // what it must.
    if (b.size() >= 7 && b[0] == 0xAA && b[1] == 0x55 && b[2] == 0xCC && b[3] == 0x33) batteries->insert(b[5]);
    reports.push_back(std::move(report));
  }
  return reports;
}

// The stand-in outlives one input; its hook must not outlive the reports.
struct HookRelease {
  ~HookRelease() { fakehid::Current().on_write = nullptr; }
};

class QuietHost : public DeviceSelectionHost {
 public:
  void DeviceSelected(const CatalogueItem*) override {}
};

std::string CheckState(const LinkState& s, const std::set<int>& batteries) {
  if (s.connection < -1 || s.connection > 2) return "connection " + std::to_string(s.connection);
  if (s.device_linked && !s.device_present) return "linked without a device";
  // A level of -1 needs no report behind it; any other must be in range and come from the input.
  if (s.battery != -1 && (s.battery < 0 || s.battery > kBatteryMax || !batteries.count(s.battery))) {
    return "battery " + std::to_string(s.battery) + " that no tagged report carried";
  }
  if (s.view == LinkView::kCable && s.connection != 0) return "cable view without the cable";
  if (s.view == LinkView::kReceiverLinked && (!s.device_linked || (s.connection != 1 && s.connection != 2))) {
    return "receiver view without a linked receiver";
  }
  if (s.selected_device < -1 || s.selected_device >= static_cast<int>(s.devices.size())) return "selected row out of the list";
  return {};
}

}  // namespace

std::string CheckHidReply(const std::uint8_t* data, std::size_t size) {
  std::set<int> batteries;
  std::deque<Report> reports = Reports(data, size, &batteries);

  fakehid::State& fake = fakehid::Reset();
  // Declared after the reports and before the manager and link, so it is destroyed after those two
  // but before the queue. The hook holds the queue by reference and must not be called once that
  // is gone.
  const HookRelease release;
  fake.interfaces.push_back({kCablePath});
  fakehid::Interface receiver{kReceiverPath};
  receiver.pid = 0x4015;
  fake.interfaces.push_back(receiver);
  // Every request is answered by the next report, or by silence.
  fake.on_write = [&reports](fakehid::Device& device, const fakehid::Bytes&) {
    if (reports.empty()) return;
    // An undelivered report is used up as well: that request stays unanswered and the next one
    // gets the next report. The answer goes to the device that was written to, whatever the
    // receiver flag says.
    Report report = std::move(reports.front());
    reports.pop_front();
    if (report.delivered) device.input.push_back({std::move(report.bytes), report.late_reads});
  };

  const DeviceCatalogue catalogue = SimulatedCatalogue();
  HidDeviceManager manager(HidLibrary::FromTable(fakehid::Table()));
  for (const CatalogueEntry& entry : catalogue.entries) manager.AddCatalogueEntry(entry);
  QuietHost host;
  DeviceLink link(manager, catalogue.items, {{catalogue.devices[0].name, catalogue.devices[0].device_type}}, host);

  link.Rediscover();
  std::string fault = CheckState(link.Snapshot(), batteries);
  if (!fault.empty()) return "discovery: " + fault;
  link.ReadBattery();
  fault = CheckState(link.Snapshot(), batteries);
  if (!fault.empty()) return "battery read: " + fault;
  link.PollDevice();  // starts the status clock

  // Each round takes one report itself, and requests written during the poll may take more, so the
  // queue can run dry before the sixteenth poll.
  for (int poll = 0; poll < kMostPolls && !reports.empty(); ++poll) {
    Report report = std::move(reports.front());
    reports.pop_front();
    // A report for an interface the link does not hold open is dropped, but the poll still runs.
    if (fakehid::Device* device = fakehid::Opened(report.receiver ? kReceiverPath : kCablePath)) {
      if (report.delivered) device->input.push_back({std::move(report.bytes), report.late_reads});
    }
    // Odd polls also query the status; even ones only read what came.
    const bool query = poll % 2 == 1;
    link.SetStatusPeriod(query ? std::chrono::milliseconds(0) : kNeverDue);
    const bool was_linked = link.Snapshot().device_linked;
    const int enumerations = fake.enumerations;
    link.PollDevice();
    const LinkState state = link.Snapshot();
    fault = CheckState(state, batteries);
    if (!fault.empty()) return "poll " + std::to_string(poll) + ": " + fault;
    // Only a poll without a query can show this. If the link appeared and no new enumeration took
    // place, the report alone must have caused it.
    if (!query && !was_linked && state.device_linked && fake.enumerations == enumerations) {
      return "an unsolicited report linked the mouse";
    }
  }
  return {};
}
