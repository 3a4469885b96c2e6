/*
 * Takes a process's resource figures, compares two sets of them, and times a window's answers from
 * a second thread. A caller measures before and after the work and hands both results to
 * ExpectNoGrowth. The probe's thread runs from construction until the destructor has joined it,
 * and shares only atomics with its owner.
 */
#include "tests/reliability/process_resources_win32.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int ThreadCount() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    // The snapshot lists the threads of the whole system, so the own ones are picked out by owner.
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// Wine answers GetProcessHandleCount with zero; its list of every
// process's handles is true, so the count comes from there instead.
DWORD KernelHandleCount() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  if (count) return count;
  // Mirrors the layout the query writes, so the order and width of the fields must stay.
  struct HandleEntry {
    USHORT process;
    USHORT trace;
    UCHAR type;
    UCHAR attributes;
    USHORT handle;
    PVOID object;
    ULONG access;
  };
  struct HandleList {
    ULONG count;
    HandleEntry entries[1];
  };
  using Query = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
  constexpr ULONG kSystemHandleInformation = 16;
  constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
  auto query = reinterpret_cast<Query>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation"));
  if (!query) return 0;
  std::vector<char> buffer(1 << 16);
  ULONG length = 0;
  LONG status;
  // The needed size is not known beforehand, so the buffer doubles from 65536 to 131072 bytes and
  // on until the list fits.
  while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length)) ==
         kLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (status < 0) return 0;
  const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
  // The entries hold process ids in 16 bits, so the own id is cut to that width before comparing.
  const auto self = static_cast<USHORT>(GetCurrentProcessId());
  for (ULONG i = 0; i < list->count; ++i) count += list->entries[i].process == self ? 1 : 0;
  return count;
}

// Wine leaves PrivateUsage at zero; the committed private pages of the
// address space are the same figure.
SIZE_T PrivateBytes(SIZE_T reported) {
  if (reported) return reported;
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION region{};
  // Steps from address zero to the end of each region, free ones included, until VirtualQuery
  // fails past the last one.
  for (auto* at = static_cast<const char*>(nullptr); VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

// Asks the simulator library only if it is already loaded; -1 means that it or its counter is
// absent.
int OpenHidHandles() {
  using Count = int(__cdecl*)();
  HMODULE library = GetModuleHandleW(L"mouse-sim.dll");
  auto count = library ? reinterpret_cast<Count>(GetProcAddress(library, "mousesim_open_handle_count")) : nullptr;
  return count ? count() : -1;
}

}  // namespace

ProcessResources MeasureProcessResources() {
  ProcessResources r;
  r.hid = OpenHidHandles();
  r.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  r.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  r.handles = KernelHandleCount();
  r.threads = ThreadCount();
  PROCESS_MEMORY_COUNTERS_EX memory{};
  // The size passed tells the call that the longer structure is meant, so PrivateUsage is filled
  // too.
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
  r.working_set = memory.WorkingSetSize;
  r.private_bytes = PrivateBytes(memory.PrivateUsage);
  return r;
}

void PrintResources(const ProcessResources& before, const ProcessResources& after) {
  std::printf("before/after: HID %d/%d, GDI %lu/%lu, USER %lu/%lu, handles %lu/%lu, threads %d/%d, "
              "working set %zu/%zu KB, private %zu/%zu KB\n",
              before.hid, after.hid, before.gdi, after.gdi, before.user, after.user, before.handles, after.handles,
              before.threads, after.threads, before.working_set / 1024, after.working_set / 1024, before.private_bytes / 1024,
              after.private_bytes / 1024);
  std::fflush(stdout);
}

void ExpectNoGrowth(const ProcessResources& before, const ProcessResources& after) {
  // Without the simulator both counts would be -1, and the equality below would pass with nothing
  // measured.
  ASSERT_GT(before.hid, 0) << "the simulator counts the program's HID handles";
  EXPECT_EQ(after.hid, before.hid);
  // Wine reports no GDI or USER object counts (zero); Windows does.
  if (before.gdi) EXPECT_LE(after.gdi, before.gdi + 5);
  if (before.user) EXPECT_LE(after.user, before.user + 5);
  // Zero means that neither way of counting worked, so there is nothing to compare.
  if (before.handles) EXPECT_LE(after.handles, before.handles + 10);
  EXPECT_LE(after.threads, before.threads + 1);
  EXPECT_LE(after.working_set, before.working_set + 8 * 1024 * 1024);
}

// thread_ is the last member declared, so the atomics it reads are ready before it starts.
ResponsivenessProbe::ResponsivenessProbe(HWND window)
    : thread_([this, window] {
        while (!stop_) {
          const DWORD start = GetTickCount();
          // Read before sending, so a During call made while the message waits does not change the
          // name recorded for that wait.
          const char* during = during_;
          DWORD_PTR result = 0;
          if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kHungMs, &result)) hung_ = true;
          const DWORD took = GetTickCount() - start;
          // Only this thread writes the longest time, so comparing first and storing afterwards
          // loses no update.
          if (took > longest_) {
            longest_ = took;
            longest_during_ = during;
          }
          Sleep(20);
        }
      }) {}

ResponsivenessProbe::~ResponsivenessProbe() {
  // The flag is looked at between messages, so the join may last as long as a message still
  // waiting for its answer.
  stop_ = true;
  thread_.join();
}
