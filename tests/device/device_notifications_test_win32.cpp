// WM_DEVICECHANGE delivered to a real window, with the simulated mouse's
// interface paths: the window opens nothing; only HID interfaces of
// catalogued devices reach the worker's check, and only a command
// collection among them asks for discovery.
#include <windows.h>
#include <dbt.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "periconf/device/device_notifications_win32.h"
#include "tests/device/sim_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Usage page and usage of a simulated interface, read from the simulator's
// own enumeration (Windows would open the path and read its capabilities).
class SimCollections {
 public:
  // The library hands out untyped symbols, so each is cast to the type of hidapi's own declaration
  // through decltype. IsCommand and Path call through both pointers, so the library must have
  // loaded and export both names.
  SimCollections() {
    library_.Load(SimLibraryPath());
    enumerate_ = reinterpret_cast<decltype(&hid_enumerate)>(library_.Symbol("hid_enumerate"));
    free_ = reinterpret_cast<decltype(&hid_free_enumeration)>(library_.Symbol("hid_free_enumeration"));
  }

  // Enumerates anew on each call, with 0 for vendor and product to match everything, so the answer
  // reflects what is plugged in at that moment. A path that is not in the list gives false.
  bool IsCommand(const std::wstring& path) const {
    bool command = false;
    hid_device_info* list = enumerate_(0, 0);
    for (hid_device_info* info = list; info; info = info->next) {
      // The comparison ignores case, because Windows may report the same device path in a
      // different case. The narrow path is widened character by character, which is enough for
      // ASCII paths.
      if (lstrcmpiW(std::wstring(info->path, info->path + std::strlen(info->path)).c_str(), path.c_str()) == 0) {
        // Both numbers must match: page 0xFF02 lies in HID's vendor-defined range, and other
        // collections of the same device can share the page or the interface number.
        command = info->usage_page == 0xFF02 && info->usage == 2;
      }
    }
    // The nodes and their path strings belong to the library, so the list is released only after
    // the last look at info->path.
    free_(list);
    return command;
  }

  // The first plugged interface whose path contains `part`.
  std::wstring Path(const char* part) const {
    // Stays empty when nothing matches, which the tests assert against before using the path.
    // Unlike IsCommand, the search below is case-sensitive, so callers pass lower-case parts such
    // as "pid_4015&mi_00".
    std::wstring found;
    hid_device_info* list = enumerate_(0, 0);
    // The loop ends once `found` is filled. The text is copied into it, so it stays valid after
    // the list is freed.
    for (hid_device_info* info = list; info && found.empty(); info = info->next) {
      if (std::strstr(info->path, part)) found.assign(info->path, info->path + std::strlen(info->path));
    }
    free_(list);
    return found;
  }

 private:
  // The two pointers below lead into this library, so it is held as a member for as long as they
  // can be called.
  SharedLibrary library_;
  decltype(&hid_enumerate) enumerate_ = nullptr;
  decltype(&hid_free_enumeration) free_ = nullptr;
};

// What the window procedure needs, reached through the window's user data. The link is borrowed
// from the test's rig, and `posted` collects the actions in the order they were asked for. It must
// outlive the window that points to it.
struct WindowContext {
  DeviceLink* link = nullptr;
  std::vector<DeviceChangeAction> posted;
};

// Windows sends messages while CreateWindowExW is still running, before the user data is set. The
// context is null then, and those messages take the default path.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* context = reinterpret_cast<WindowContext*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_DEVICECHANGE && context) {
    // The result becomes the return value of SendMessageW, which the tests compare with 0. Actions
    // are recorded instead of being posted to a message queue, so a test can read them without
    // pumping messages.
    return OnDeviceChange(wparam, lparam, *context->link,
                          [context](DeviceChangeAction action) { context->posted.push_back(action); });
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// What the worker's pass makes of the arrivals left for it, on a thread of
// its own: which paths it checked, on which thread, and whether one was a
// command collection.
struct WorkerCheck {
  // Paths in the order the check was called for them. When it is empty, checked_on still holds the
  // default id that stands for no thread.
  std::vector<std::wstring> checked;
  std::thread::id checked_on;
  bool arrived = false;
};

// Runs one TakeCommandArrival on a fresh thread, with the simulator's usage data standing in for
// opening the path. The thread is joined before `result` is read, so the captured references stay
// valid and no lock is needed.
WorkerCheck CheckOnWorker(DeviceLink& link, const SimCollections& collections) {
  WorkerCheck result;
  std::thread worker([&] {
    result.arrived = link.TakeCommandArrival([&](const std::wstring& path) {
      result.checked.push_back(path);
      result.checked_on = std::this_thread::get_id();
      return collections.IsCommand(path);
    });
  });
  // The id has to be read before the join, because a joined std::thread reports the default id.
  const std::thread::id worker_id = worker.get_id();
  worker.join();
  // Skipped when nothing was checked, since checked_on was then not set. Otherwise it shows that
  // the check ran on the worker and not on the thread that owns the window.
  if (!result.checked.empty()) EXPECT_EQ(result.checked_on, worker_id);
  return result;
}

// A top-level window of its own class, destroyed with the object.
class TestWindow {
 public:
  // Each test makes its own window, but the class stays registered for the rest of the process. A
  // later registration under the same name fails, and CreateWindowExW then uses the class that is
  // already there. The window has no parent and is not shown.
  explicit TestWindow(WindowContext* context) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"PericonfDeviceChangeTest";
    RegisterClassW(&window_class);
    handle_ = CreateWindowExW(0, window_class.lpszClassName, L"device change", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                              100, nullptr, nullptr, window_class.hInstance, nullptr);
    // Set only once the handle exists. From here on WM_DEVICECHANGE reaches the context, so the
    // context has to stay alive until DestroyWindow has returned.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(context));
  }
  ~TestWindow() { DestroyWindow(handle_); }
  HWND get() const { return handle_; }

 private:
  HWND handle_ = nullptr;
};

// A marker for "use the real size". It cannot be 0, because a claimed size of 0 is one of the
// cases tested.
constexpr DWORD kWholeBlock = ~DWORD{0};
// The interface class of HID devices. It is the same GUID that the test paths carry as text after
// their last '#'.
constexpr GUID kHidClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
// GUID_DEVINTERFACE_KEYBOARD: the keyboard collection's other interface class.
constexpr GUID kKeyboardClass = {0x884B96C3, 0x56EF, 0x11D1, {0xBC, 0x8C, 0x00, 0xA0, 0xC9, 0x14, 0x05, 0xDD}};

// Sends one device-interface notification for `path`; its header claims
// `size` bytes, the whole block unless told otherwise.
LRESULT SendDeviceChange(HWND window, WPARAM event, const std::wstring& path, DWORD size = kWholeBlock,
                         const GUID& interface_class = kHidClass) {
  // The structure already holds one character of the name, so adding path.size() characters leaves
  // room for the terminator. For a path of 10 characters the name takes 22 bytes from offset 28
  // and ends at 50, within the 32 + 20 = 52 bytes allocated.
  std::vector<BYTE> block(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + path.size() * sizeof(wchar_t));
  auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(block.data());
  // Only the claim in the header varies. The memory behind it holds the whole name in each case,
  // so a test with a short size shows whether the claim is respected.
  broadcast->dbcc_size = size == kWholeBlock ? static_cast<DWORD>(block.size()) : size;
  broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  broadcast->dbcc_classguid = interface_class;
  // Copies one character more than size() to include the terminator, which c_str() guarantees.
  std::memcpy(broadcast->dbcc_name, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  // For a window of the calling thread, SendMessageW runs the window procedure directly and
  // returns when it is done. The local block therefore lives long enough, and the effects can be
  // checked right after the call.
  return SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(broadcast));
}

// Follows an arrival through both stages. The window must answer 0 and post nothing, then the
// worker's pass must check just the expected paths, and the arrival event may appear only if one
// of those was a command collection.
TEST(DeviceNotificationsTest, OnlyCataloguedHidInterfacesReachTheWorkersCheck) {
  mousesim::ControlSettings both;
  both.cable = true;
  both.receiver = true;
  SimRig rig("device-notifications", both);
  ASSERT_TRUE(rig.loaded());
  rig.link->Rediscover();
  // Item 1 is the receiver's entry and item 0 the cable's, as the removal test below shows. Both
  // are plugged in here.
  ASSERT_TRUE(rig.link->Items()[1].connected);
  SimCollections collections;

  // Declared before the window, so that it is destroyed after it; the window keeps a pointer to
  // it.
  WindowContext context{rig.link.get(), {}};
  TestWindow window(&context);
  ASSERT_NE(window.get(), nullptr);
  // Declared after the window, so it is destroyed while the window handle still exists.
  HidNotificationRegistration registration;
  EXPECT_TRUE(registration.RegisterHidNotifications(window.get()));

  // Product 4015 is the receiver and 4011 the cable. The first two paths share interface mi_02 and
  // differ only in the collection, which the path filter lets through and the usage check tells
  // apart.
  const std::wstring receiver_command = collections.Path("pid_4015&mi_02&col02");
  const std::wstring receiver_consumer = collections.Path("pid_4015&mi_02&col01");
  const std::wstring receiver_mouse = collections.Path("pid_4015&mi_00");
  const std::wstring cable_command = collections.Path("pid_4011&mi_02&col02");
  ASSERT_FALSE(receiver_command.empty());
  ASSERT_FALSE(receiver_mouse.empty());
  const std::wstring hid_class = L"#{4d1e55b2-f16f-11cf-88cb-001111000030}";
  // A foreign composite device whose path holds the catalogue's pattern too.
  const std::wstring foreign = L"\\\\?\\HID#VID_845E&PID_0001&MI_02&COL02#1&2d595ca7&0&0000" + hid_class;
  // Holds the catalogue's vendor, product and interface, and its header claims the HID class. Only
  // the "USB" at the start of the path sets it apart.
  const std::wstring not_hid = L"\\\\?\\USB#VID_3151&PID_4015&MI_02#7&2c3d4e5f&0&0002" + hid_class;
  // Starts exactly like the receiver's command path, but its later part climbs out with ".." to a
  // pipe name. A test for the pattern alone would accept it.
  const std::wstring elsewhere = L"\\\\?\\HID#VID_3151&PID_4015&MI_02&COL02#\\..\\..\\pipe\\x" + hid_class;

  // `checked` lists the paths expected to reach the worker's check, and `arrived` is the expected
  // result of the pass. The receiver's consumer collection separates the two: it is checked,
  // because it lies on interface MI_02, and then turned down for its usage.
  struct {
    const char* name;
    WPARAM event;
    std::wstring path;
    std::vector<std::wstring> checked;
    bool arrived;
    GUID interface_class;
  } cases[] = {
      {"receiver command arrives", DBT_DEVICEARRIVAL, receiver_command, {receiver_command}, true, kHidClass},
      {"receiver consumer arrives", DBT_DEVICEARRIVAL, receiver_consumer, {receiver_consumer}, false, kHidClass},
      {"receiver mouse arrives", DBT_DEVICEARRIVAL, receiver_mouse, {}, false, kHidClass},
      {"foreign device arrives", DBT_DEVICEARRIVAL, foreign, {}, false, kHidClass},
      {"another bus arrives", DBT_DEVICEARRIVAL, not_hid, {}, false, kHidClass},
      {"a path leading elsewhere arrives", DBT_DEVICEARRIVAL, elsewhere, {}, false, kHidClass},
      {"another interface class arrives", DBT_DEVICEARRIVAL, receiver_command, {}, false, kKeyboardClass},
      {"cable command arrives", DBT_DEVICEARRIVAL, cable_command, {cable_command}, true, kHidClass},
      {"removal pending", DBT_DEVICEQUERYREMOVE, receiver_command, {}, false, kHidClass},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context.posted.clear();
    // Without this, the kArrival left by one case would still stand in the next and hide a missing
    // or a wrong event.
    rig.link->UpdateDeviceView();  // clears the device event
    EXPECT_EQ(SendDeviceChange(window.get(), c.event, c.path, kWholeBlock, c.interface_class), 0);
    EXPECT_TRUE(context.posted.empty()) << "an arrival posts nothing from the window";
    // The worker's pass runs even where nothing is expected, since an empty `checked` is the proof
    // that the window left no path for it.
    const WorkerCheck check = CheckOnWorker(*rig.link, collections);
    EXPECT_EQ(check.checked, c.checked);
    EXPECT_EQ(check.arrived, c.arrived);
    EXPECT_EQ(rig.link->state().device_event, c.arrived ? device_event::kArrival : device_event::kNone);
  }
}

// One device has several interfaces, and each announces its own removal. The first notice marks
// the device as disconnected and asks for discovery, so the second finds nothing left to do. The
// cases therefore depend on their order.
TEST(DeviceNotificationsTest, RemovalOfAConnectedDeviceAsksForDiscovery) {
  mousesim::ControlSettings both;
  both.cable = true;
  both.receiver = true;
  SimRig rig("device-notifications-removal", both);
  ASSERT_TRUE(rig.loaded());
  rig.link->Rediscover();
  SimCollections collections;
  const std::wstring receiver_command = collections.Path("pid_4015&mi_02&col02");
  // The mouse interface, which is ignored on arrival, is enough on removal: losing any interface
  // of a connected device counts.
  const std::wstring receiver_mouse = collections.Path("pid_4015&mi_00");
  WindowContext context{rig.link.get(), {}};
  TestWindow window(&context);

  struct {
    const char* name;
    std::wstring path;
    std::vector<DeviceChangeAction> posted;
  } cases[] = {
      {"receiver removed", receiver_mouse, {DeviceChangeAction::kDiscover}},
      {"receiver removed again", receiver_command, {}},
      {"foreign device removed", L"\\\\?\\HID#VID_845E&PID_0002#1#{4d1e55b2-f16f-11cf-88cb-001111000030}", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context.posted.clear();
    EXPECT_EQ(SendDeviceChange(window.get(), DBT_DEVICEREMOVECOMPLETE, c.path), 0);
    EXPECT_EQ(context.posted, c.posted);
  }
  // Only the removed receiver loses its connection. The cable's entry is untouched.
  EXPECT_FALSE(rig.link->Items()[1].connected);
  EXPECT_TRUE(rig.link->Items()[0].connected);
}

// Covers a header of another device type, an event that carries no header, and an arrival with a
// null pointer. None may post an action or leave a path for the worker.
TEST(DeviceNotificationsTest, OtherHeadersAreIgnored) {
  SimRig rig("device-notifications-other", mousesim::ControlSettings{});
  SimCollections collections;
  WindowContext context{rig.link.get(), {}};
  TestWindow window(&context);

  DEV_BROADCAST_HDR volume = {};
  // A bare header with a true size, so it is the device type that rules it out and not its length.
  volume.dbch_size = sizeof(volume);
  volume.dbch_devicetype = DBT_DEVTYP_VOLUME;
  EXPECT_EQ(SendMessageW(window.get(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume)), 0);
  EXPECT_EQ(SendMessageW(window.get(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0), 0);
  EXPECT_EQ(SendMessageW(window.get(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0), 0);
  EXPECT_TRUE(context.posted.empty());
  EXPECT_TRUE(CheckOnWorker(*rig.link, collections).checked.empty());
}

// The header's size bounds what is read: a block that claims less than
// its name needs is not trusted, even though a good name follows in memory.
TEST(DeviceNotificationsTest, HeadersTooShortForTheirNameAreIgnored) {
  SimRig rig("device-notifications-short", mousesim::ControlSettings{});
  ASSERT_TRUE(rig.loaded());
  SimCollections collections;
  const std::wstring command = collections.Path("pid_4015&mi_02&col02");
  ASSERT_FALSE(command.empty());
  WindowContext context{rig.link.get(), {}};
  TestWindow window(&context);

  // The name starts after three DWORDs and a GUID, at 12 + 16 = 28. For a name of 10 characters
  // whole_name is 28 + 11 * 2 = 50, so the cases below claim 46 for the cut name, 48 without the
  // terminator and 50 for the whole.
  const DWORD name_offset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
  const DWORD character = sizeof(wchar_t);
  const DWORD whole_name = name_offset + static_cast<DWORD>(command.size() + 1) * character;
  struct {
    const char* name;
    DWORD size;
    bool checked;
  } cases[] = {
      {"no size", 0, false},
      {"bare header", sizeof(DEV_BROADCAST_HDR), false},
      {"no room for a name", name_offset, false},
      {"name cut before its end", whole_name - 2 * character, false},
      {"name without its terminator", whole_name - character, false},
      {"whole name", whole_name, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path is a genuine command path in each case, and the last case shows that it is
    // accepted. The refusals before it can only come from the claimed size.
    EXPECT_EQ(SendDeviceChange(window.get(), DBT_DEVICEARRIVAL, command, c.size), 0);
    EXPECT_EQ(CheckOnWorker(*rig.link, collections).checked.size(), c.checked ? 1u : 0u);
  }
}

// Two different ways to fail: a path that opens but is no HID device, and a well-formed HID path
// with no device behind it. Both must give false.
TEST(DeviceNotificationsTest, WhatIsNotAHidCommandInterfaceSaysNo) {
  const std::string file = testpaths::TempFolder("device-not-hid") + "\\plain.txt";
  HANDLE created = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(created, INVALID_HANDLE_VALUE);
  // The file was created with no sharing, so while this handle is open a second open would fail.
  // Closing it first lets the check get as far as finding that the file is no HID device.
  CloseHandle(created);
  EXPECT_FALSE(IsCommandInterface(std::wstring(file.begin(), file.end())));
  EXPECT_FALSE(IsCommandInterface(L"\\\\?\\hid#vid_3151&pid_4015&mi_02&col02#no-such-device"));
}

}  // namespace
