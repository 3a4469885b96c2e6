// What a long-running window must not pile up, and whether it keeps
// answering: shared by the reliability tests that drive the real window.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <thread>

struct ProcessResources {
  int hid = 0;  // HID handles the simulated mouse counts open
  DWORD gdi = 0;
  DWORD user = 0;
  DWORD handles = 0;
  int threads = 0;
  SIZE_T working_set = 0;
  SIZE_T private_bytes = 0;  // committed memory of the process alone
};

ProcessResources MeasureProcessResources();
void PrintResources(const ProcessResources& before, const ProcessResources& after);
// Test expectations: after no more than before, within a small margin.
void ExpectNoGrowth(const ProcessResources& before, const ProcessResources& after);

// Sends the window an empty message over and over from another thread and
// keeps the longest answer time, and what was going on when that wait
// began; a window silent for the hang limit counts as hung.
class ResponsivenessProbe {
 public:
  static constexpr UINT kHungMs = 10000;
  explicit ResponsivenessProbe(HWND window);
  ~ResponsivenessProbe();
  ResponsivenessProbe(const ResponsivenessProbe&) = delete;
  ResponsivenessProbe& operator=(const ResponsivenessProbe&) = delete;
  bool hung() const { return hung_; }
  DWORD longest() const { return longest_; }
  // A name for what the window is doing from now on; it must outlive the probe.
  void During(const char* what) { during_ = what; }
  const char* LongestDuring() const { return longest_during_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> hung_{false};
  std::atomic<DWORD> longest_{0};
  std::atomic<const char*> during_{""};
  std::atomic<const char*> longest_during_{""};
  std::thread thread_;
};
