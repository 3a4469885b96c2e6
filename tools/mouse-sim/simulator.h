// The process-wide simulation behind the exported hidapi functions: the
// plugged devices and their link state (from the control file), the open
// handles with their input reports, the firmwares and the device memories.
// Every public operation takes the lock; reads wait without holding it.
#pragma once
#include <hidapi.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/mouse-sim/firmware.h"
#include "tools/mouse-sim/input_queue.h"
#include "tools/mouse-sim/keyboard_firmware.h"
#include "tools/mouse-sim/mouse_memory.h"
#include "tools/mouse-sim/open_device.h"
#include "tools/mouse-sim/state_folder.h"

namespace mousesim {

enum class DeviceString { Manufacturer, Product, Serial };

class Simulator {
 public:
  Simulator() = default;
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Binds the state folder named by PERICONF_SIM_STATE (or the default) and
  // loads the mouse memory; further calls do nothing until Exit.
  int Init();
  // Saves the memory and ends the session: handles still open stop working.
  void Exit();

  hid_device_info* Enumerate(uint16_t vendor_id, uint16_t product_id);
  hid_device* Open(const char* path);
  hid_device* OpenFirst(uint16_t vendor_id, uint16_t product_id, const wchar_t* serial);
  void Close(hid_device* device);

  int Write(hid_device* device, const uint8_t* data, size_t length);
  // milliseconds < 0 waits for ever; 0 only looks.
  int Read(hid_device* device, uint8_t* data, size_t length, int milliseconds);
  int ReadDefault(hid_device* device, uint8_t* data, size_t length);
  int SetNonblocking(hid_device* device, int nonblocking);
  int SendFeature(hid_device* device, const uint8_t* data, size_t length);
  int GetFeature(hid_device* device, uint8_t* data, size_t length);
  int GetString(hid_device* device, DeviceString which, wchar_t* text, size_t max_length);
  const wchar_t* Error(hid_device* device);
  // Handles opened and not yet closed, dead ones included.
  int OpenHandleCount();

 private:
  void InitLocked();
  void PollControlLocked(bool force);
  void ApplyControlLocked(const ControlSettings& next);
  bool IsAliveLocked(const hid_device* device) const;
  bool CheckAliveLocked(hid_device* device);
  void DeliverLocked(DeviceKind device, const InputReport& report, Clock::time_point when);
  // Logs the frame; unless `deferred`, writes it with whatever waited.
  void LogFrameLocked(const hid_device* device, const char* outcome, const OutputReport& frame,
                      bool deferred = false);
  // Counts down an injected failure; true (logged, error set) when this
  // write fails.
  bool InjectedFailureLocked(hid_device* device, const OutputReport& frame);
  void SaveMemoryLocked();
  bool DeferLiveLocked(bool live_only);
  void FlushDeferredLocked();
  unsigned GenerationOf(DeviceKind device) const;

  std::mutex mutex_;
  bool bound_ = false;
  unsigned session_ = 0;
  StateFolder folder_;
  ControlSettings control_;
  int writes_to_fail_ = 0;
  MouseMemory memory_;
  Firmware firmware_{memory_};
  KeyboardMemory keyboard_memory_;
  KeyboardFirmware keyboard_firmware_{keyboard_memory_};
  bool memory_unsaved_ = false;
  std::string log_backlog_;
  static constexpr std::chrono::milliseconds kLiveFlushInterval{500};
  bool last_flush_live_ = false;
  Clock::time_point last_flush_;
  unsigned cable_generation_ = 0;
  unsigned receiver_generation_ = 0;
  unsigned keyboard_generation_ = 0;
  std::vector<hid_device*> open_;
  Clock::time_point session_start_;
  Clock::time_point last_control_poll_;
  std::wstring error_;
};

Simulator& TheSimulator();

}  // namespace mousesim
