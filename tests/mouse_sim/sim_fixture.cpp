/*
 * Gives each test its own state folder, a control file with default settings and an initialized
 * library, then closes handles and shuts the library down afterwards. Tests change the simulated
 * devices by writing the control file and talk to them through hidapi calls. They judge the result
 * from replies, the memory snapshot and the frame log. Handles opened through the helper are
 * collected for teardown.
 */
#include "tests/mouse_sim/sim_fixture.h"

#include <chrono>
#include <thread>

#include "tests/support/test_paths.h"

namespace simtest {
namespace {

const uint8_t kReceiverHeader[] = {0xBB, 0xAA, 0x99, 0x88, 0x09};

std::string LibraryPath() {
#ifdef _WIN32
  return testpaths::BinPath("mouse-sim.dll");
#else
  return testpaths::BinPath("libmouse-sim.so");
#endif
}

}  // namespace

std::vector<uint8_t> Frame(Device form, uint8_t command, const std::vector<uint8_t>& params) {
  std::vector<uint8_t> frame(65, 0);
  // Index 0 is the report ID, zero here, followed by 64 bytes of content. For command 0xF8 with
  // parameter 2, the cable form puts them at indexes 2 and 3, the receiver form at 6 and 7. That
  // leaves room for 62 or 58 parameters, which the copy below does not check.
  size_t at;
  if (form != Device::Receiver) {
    frame[1] = 0x08;
    frame[2] = command;
    at = 3;
  } else {
    std::copy(std::begin(kReceiverHeader), std::end(kReceiverHeader), frame.begin() + 1);
    frame[6] = command;
    at = 7;
  }
  std::copy(params.begin(), params.end(), frame.begin() + at);
  return frame;
}

std::vector<uint8_t> DebounceFrame(uint8_t value) {
  // Eight bytes long and not padded to 65; Send passes on the actual length.
  return {0x00, 0x2B, 0xAA, 0x55, 0xCC, 0x33, 0x03, value};
}

void SimTest::SetUp() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name) {
    // Parameterized tests have slashes in their names, as in "Links/StatusTest", which would act
    // as folder separators.
    if (c == '/') c = '-';
  }
  folder_ = testpaths::TempFolder("mouse-sim-" + name);
  // Has to precede init, which is when the library picks up the folder.
  SetStateFolderVariable(folder_);
  control_ = mousesim::ControlSettings{};
  ASSERT_TRUE(mousesim::WriteControl(folder_, control_));
  hid_ = LoadHidLibrary(LibraryPath());
  ASSERT_NE(hid_, nullptr) << "cannot load " << LibraryPath();
  ASSERT_EQ(hid_->init(), 0);
}

void SimTest::TearDown() {
  // Still null when SetUp stopped before or at loading, so there is nothing to close.
  if (hid_ == nullptr) return;
  for (hid_device* device : opened_) hid_->close(device);
  hid_->exit();
}

void SimTest::Control(const mousesim::ControlSettings& settings) {
  // Kept so that a test can copy the current settings and change a single field.
  control_ = settings;
  ASSERT_TRUE(mousesim::WriteControl(folder_, settings));
  // One poll interval plus 20 ms, so that a poll falls after the write.
  std::this_thread::sleep_for(std::chrono::milliseconds(mousesim::kControlPollMs + 20));
}

hid_device* SimTest::OpenCommand(Device device) {
  const unsigned short pid = device == Device::Cable      ? kCablePid
                             : device == Device::Receiver ? kReceiverPid
                                                          : kKeyboardPid;
  hid_device_info* list = hid_->enumerate(kVendor, pid);
  std::string path;
  for (hid_device_info* item = list; item != nullptr; item = item->next) {
    // The path is copied because the list is freed before it is used.
    if (item->usage_page == 0xFF02 && item->usage == 2) path = item->path;
  }
  hid_->free_enumeration(list);
  // Nothing matched, for instance because the device is not plugged.
  if (path.empty()) return nullptr;
  hid_device* opened = hid_->open_path(path.c_str());
  if (opened != nullptr) opened_.push_back(opened);
  return opened;
}

int SimTest::Send(hid_device* device, const std::vector<uint8_t>& frame) {
  return hid_->write(device, frame.data(), frame.size());
}

bool SimTest::Receive(hid_device* device, int milliseconds, Report& report) {
  report.fill(0);
  // Only a full 64-byte report counts. A time-out (0) and an error (-1) both give false, so tests
  // that must tell them apart call read_timeout themselves.
  return hid_->read_timeout(device, report.data(), report.size(), milliseconds) ==
         static_cast<int>(report.size());
}

void SimTest::Drain(hid_device* device) {
  Report ignored;
  // A zero time-out does not wait, so the loop ends once the queue is empty or the handle fails.
  while (Receive(device, 0, ignored)) {
  }
}

std::string SimTest::Memory(const std::string& key) {
  mousesim::KeyValues memory = MemorySnapshot();
  auto found = memory.find(key);
  // A visible marker makes a misspelt key fail with a readable message.
  return found == memory.end() ? "<missing>" : found->second;
}

std::string SimTest::LastOutcome() {
  std::vector<mousesim::FrameLogEntry> log = Log();
  return log.empty() ? "<empty log>" : log.back().outcome;
}

}  // namespace simtest
