// A scripted stand-in for the HID library, in process: interfaces to
// enumerate, input reports each open interface will deliver, and a log of
// what was written. Reads never wait; a report can be held back for a number
// of reads to play a reply that arrives after the reader's time-out.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "periconf/device/hid_api.h"

namespace fakehid {

using Bytes = std::vector<std::uint8_t>;

struct Interface {
  std::string path;
  unsigned short vid = 0x3151;
  unsigned short pid = 0x4011;
  unsigned short release = 0x0102;
  unsigned short usage_page = 0xFF02;
  unsigned short usage = 2;
  int interface_number = -1;
  std::wstring manufacturer = L"Tolvarin";
  std::wstring product = L"R480";
  bool opens = true;
};

struct InputReport {
  Bytes bytes;
  int held_reads = 0;  // reads that time out before this report is delivered
};

struct Device {
  std::string path;
  std::deque<InputReport> input;
  std::vector<Bytes> writes;
  std::vector<Bytes> features;
  std::vector<int> read_timeouts;
  std::deque<int> write_results;  // scripted; when empty a write transfers everything
  bool closed = false;
};

struct State {
  std::vector<Interface> interfaces;
  std::vector<std::unique_ptr<Device>> devices;  // every open, in order
  // Called after each successful write, e.g. to queue the device's answer.
  std::function<void(Device&, const Bytes& frame)> on_write;
  int enumerations = 0;
  int init_calls = 0;
  int exit_calls = 0;
};

// Fresh state for each test.
State& Reset();
State& Current();
HidApi Table();

// A tagged status reply as the device sends it (report ID removed).
Bytes StatusReply(int battery, int status);
// The device that was opened on `path` last, or null.
Device* Opened(const std::string& path);

}  // namespace fakehid
