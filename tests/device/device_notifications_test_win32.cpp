// WM_DEVICECHANGE delivered to a real window, with the simulated mouse's
// interface paths: only the command collection of a catalogued device posts
// discovery.
#include <windows.h>
#include <dbt.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "periconf/device/device_notifications_win32.h"
#include "tests/device/sim_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Usage page and usage of a simulated interface, read from the simulator's
// own enumeration (Windows would open the path and read its capabilities).
class SimCollections {
 public:
  SimCollections() {
    library_.Load(SimLibraryPath());
    enumerate_ = reinterpret_cast<decltype(&hid_enumerate)>(library_.Symbol("hid_enumerate"));
    free_ = reinterpret_cast<decltype(&hid_free_enumeration)>(library_.Symbol("hid_free_enumeration"));
  }

  bool IsCommand(const std::wstring& path) const {
    bool command = false;
    hid_device_info* list = enumerate_(0, 0);
    for (hid_device_info* info = list; info; info = info->next) {
      if (lstrcmpiW(std::wstring(info->path, info->path + std::strlen(info->path)).c_str(), path.c_str()) == 0) {
        command = info->usage_page == 0xFF02 && info->usage == 2;
      }
    }
    free_(list);
    return command;
  }

  // The first plugged interface whose path contains `part`.
  std::wstring Path(const char* part) const {
    std::wstring found;
    hid_device_info* list = enumerate_(0, 0);
    for (hid_device_info* info = list; info && found.empty(); info = info->next) {
      if (std::strstr(info->path, part)) found.assign(info->path, info->path + std::strlen(info->path));
    }
    free_(list);
    return found;
  }

 private:
  SharedLibrary library_;
  decltype(&hid_enumerate) enumerate_ = nullptr;
  decltype(&hid_free_enumeration) free_ = nullptr;
};

struct WindowContext {
  DeviceLink* link = nullptr;
  const SimCollections* collections = nullptr;
  std::vector<DeviceChangeAction> posted;
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* context = reinterpret_cast<WindowContext*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_DEVICECHANGE && context) {
    return OnDeviceChange(
        wparam, lparam, *context->link, [context](DeviceChangeAction action) { context->posted.push_back(action); },
        [context](const std::wstring& path) { return context->collections->IsCommand(path); });
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// A top-level window of its own class, destroyed with the object.
class TestWindow {
 public:
  explicit TestWindow(WindowContext* context) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"PericonfDeviceChangeTest";
    RegisterClassW(&window_class);
    handle_ = CreateWindowExW(0, window_class.lpszClassName, L"device change", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                              100, nullptr, nullptr, window_class.hInstance, nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(context));
  }
  ~TestWindow() { DestroyWindow(handle_); }
  HWND get() const { return handle_; }

 private:
  HWND handle_ = nullptr;
};

constexpr DWORD kWholeBlock = ~DWORD{0};

// Sends one device-interface notification for `path`; its header claims
// `size` bytes, the whole block unless told otherwise.
LRESULT SendDeviceChange(HWND window, WPARAM event, const std::wstring& path, DWORD size = kWholeBlock) {
  std::vector<BYTE> block(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + path.size() * sizeof(wchar_t));
  auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(block.data());
  broadcast->dbcc_size = size == kWholeBlock ? static_cast<DWORD>(block.size()) : size;
  broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  std::memcpy(broadcast->dbcc_name, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  return SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(broadcast));
}

TEST(DeviceNotificationsTest, OnlyTheCataloguedCommandCollectionAsksForDiscovery) {
  mousesim::ControlSettings both;
  both.cable = true;
  both.receiver = true;
  SimRig rig("device-notifications", both);
  ASSERT_TRUE(rig.loaded());
  rig.link->Rediscover();
  ASSERT_TRUE(rig.link->Items()[1].connected);
  SimCollections collections;

  WindowContext context{rig.link.get(), &collections, {}};
  TestWindow window(&context);
  ASSERT_NE(window.get(), nullptr);
  HidNotificationRegistration registration;
  EXPECT_TRUE(registration.RegisterHidNotifications(window.get()));

  const std::wstring receiver_command = collections.Path("pid_4015&mi_02&col02");
  const std::wstring receiver_consumer = collections.Path("pid_4015&mi_02&col01");
  const std::wstring receiver_vendor = collections.Path("pid_4015&mi_02&col03");
  const std::wstring receiver_mouse = collections.Path("pid_4015&mi_00");
  const std::wstring cable_command = collections.Path("pid_4011&mi_02&col02");
  ASSERT_FALSE(receiver_command.empty());
  ASSERT_FALSE(receiver_mouse.empty());

  struct {
    const char* name;
    WPARAM event;
    std::wstring path;
    std::vector<DeviceChangeAction> posted;
  } cases[] = {
      {"receiver command arrives", DBT_DEVICEARRIVAL, receiver_command, {DeviceChangeAction::kDiscoverAfterWait}},
      {"receiver consumer arrives", DBT_DEVICEARRIVAL, receiver_consumer, {}},
      {"receiver vendor arrives", DBT_DEVICEARRIVAL, receiver_vendor, {}},
      {"receiver mouse arrives", DBT_DEVICEARRIVAL, receiver_mouse, {}},
      {"foreign device arrives", DBT_DEVICEARRIVAL, L"\\\\?\\HID#VID_845E&PID_0001#1&2d595ca7&0&0000#{4d1e55b2}", {}},
      {"cable command arrives", DBT_DEVICEARRIVAL, cable_command, {DeviceChangeAction::kDiscoverAfterWait}},
      {"removal pending", DBT_DEVICEQUERYREMOVE, receiver_command, {}},
      {"receiver removed", DBT_DEVICEREMOVECOMPLETE, receiver_mouse, {DeviceChangeAction::kDiscover}},
      {"receiver removed again", DBT_DEVICEREMOVECOMPLETE, receiver_command, {}},
      {"foreign device removed", DBT_DEVICEREMOVECOMPLETE, L"\\\\?\\HID#VID_845E&PID_0002#1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context.posted.clear();
    EXPECT_EQ(SendDeviceChange(window.get(), c.event, c.path), 0);
    EXPECT_EQ(context.posted, c.posted);
  }
  EXPECT_FALSE(rig.link->Items()[1].connected);
  EXPECT_TRUE(rig.link->Items()[0].connected);
}

TEST(DeviceNotificationsTest, OtherHeadersAreIgnored) {
  SimRig rig("device-notifications-other", mousesim::ControlSettings{});
  SimCollections collections;
  WindowContext context{rig.link.get(), &collections, {}};
  TestWindow window(&context);

  DEV_BROADCAST_HDR volume = {};
  volume.dbch_size = sizeof(volume);
  volume.dbch_devicetype = DBT_DEVTYP_VOLUME;
  EXPECT_EQ(SendMessageW(window.get(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume)), 0);
  EXPECT_EQ(SendMessageW(window.get(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0), 0);
  EXPECT_EQ(SendMessageW(window.get(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0), 0);
  EXPECT_TRUE(context.posted.empty());
  EXPECT_EQ(rig.link->state().device_event, device_event::kNone);
}

// The header's size bounds what is read: a block that claims less than
// its name needs is not trusted, even though a good name follows in memory.
TEST(DeviceNotificationsTest, HeadersTooShortForTheirNameAreIgnored) {
  SimRig rig("device-notifications-short", mousesim::ControlSettings{});
  ASSERT_TRUE(rig.loaded());
  SimCollections collections;
  const std::wstring command = collections.Path("pid_4015&mi_02&col02");
  ASSERT_FALSE(command.empty());
  WindowContext context{rig.link.get(), &collections, {}};
  TestWindow window(&context);

  const DWORD name_offset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
  const DWORD character = sizeof(wchar_t);
  const DWORD whole_name = name_offset + static_cast<DWORD>(command.size() + 1) * character;
  struct {
    const char* name;
    DWORD size;
    std::vector<DeviceChangeAction> posted;
  } cases[] = {
      {"no size", 0, {}},
      {"bare header", sizeof(DEV_BROADCAST_HDR), {}},
      {"no room for a name", name_offset, {}},
      {"name cut before its end", whole_name - 2 * character, {}},
      {"name without its terminator", whole_name - character, {}},
      {"whole name", whole_name, {DeviceChangeAction::kDiscoverAfterWait}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context.posted.clear();
    EXPECT_EQ(SendDeviceChange(window.get(), DBT_DEVICEARRIVAL, command, c.size), 0);
    EXPECT_EQ(context.posted, c.posted);
  }
}

TEST(DeviceNotificationsTest, WhatIsNotAHidCommandInterfaceSaysNo) {
  const std::string file = testpaths::TempFolder("device-not-hid") + "\\plain.txt";
  HANDLE created = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(created, INVALID_HANDLE_VALUE);
  CloseHandle(created);
  EXPECT_FALSE(IsCommandInterface(std::wstring(file.begin(), file.end())));
  EXPECT_FALSE(IsCommandInterface(L"\\\\?\\hid#vid_3151&pid_4015&mi_02&col02#no-such-device"));
}

}  // namespace
