// The program's own ways out let the task in progress finish its frames: the
// window runs in a child process (a death test), starts sending a macro block
// to a slowed simulated mouse, and is asked to quit or chooses the tray's exit
// in the middle of it. The mouse's frame log then holds the whole block.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "periconf/app/app_paths_win32.h"
#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/product.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/macro_block.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/window/tray_icon_win32.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace {

constexpr UINT kQuitRequest = 0x069B;
constexpr WPARAM kQuitRequestCode = 610;
constexpr int kButton = 211;
constexpr std::uint8_t kFirstBlockFrame = 0xF0;
constexpr std::uint8_t kLastBlockFrame = 0xF5;
constexpr int kNotEnded = 3;
const wchar_t kMacroName[] = L"Exit wait";

// Cable form: 00 08 <command> <P0> <P1 = button of a block's first frame>.
bool IsBlockStart(const mousesim::FrameLogEntry& frame) {
  return frame.bytes.size() > 4 && frame.bytes[1] == 0x08 && frame.bytes[2] == kFirstBlockFrame &&
         frame.bytes[4] == kButton;
}

// The block frames the cable received from the last start of a block on our button on.
std::vector<std::uint8_t> LastBlock(const std::vector<mousesim::FrameLogEntry>& frames) {
  std::vector<std::uint8_t> commands;
  for (const mousesim::FrameLogEntry& frame : frames) {
    if (frame.device != "cable" || frame.bytes.size() < 3) continue;
    if (IsBlockStart(frame)) commands.clear();
    const std::uint8_t command = frame.bytes[2];
    if (command >= kFirstBlockFrame && command <= kLastBlockFrame) commands.push_back(command);
  }
  return commands;
}

class ChildWindow : public MainWindowTest {
 public:
  void TestBody() override {}
};

// The child: a macro on a button, replies slowed so that its block takes
// most of a second, task 14 under way when `leave` is taken. Never returns.
[[noreturn]] void LeaveDuringMacroDownload(const std::function<void(HWND)>& leave) {
  ChildWindow child;
  MainWindow& w = child.w;
  child.LinkBy(true);
  ConfigDatabase& db = configDatabase();
  const int macro = db.AddMacro(kMacroName);
  for (int i = 0; i < 20; ++i) {
    MacroEventRecord event;
    event.macro_id = macro;
    event.type = i % 2 == 0 ? kEventKeyDown : kEventKeyUp;
    event.record_index = i;
    event.value = 'A' + i / 2;
    event.delay_time = 10;
    db.AddMacroEvent(event);
  }
  KeyAssignmentRecord row;
  row.profile = 1;
  row.key_code = kButton;
  row.macro_type = function_type::kMacro;
  row.macro_value = macro;
  row.macro_desc = kMacroName;
  db.SaveMouseKey(row);

  mousesim::ControlSettings slow = mousesim::Plugged(true, false);
  slow.reply_delay_ms = 400;
  w.Plug(slow);
  w.dialog().PostTask(task::kSendAllButtons);
  // Left as soon as the task runs: its block is still ahead of it then.
  const bool started = w.PumpUntil([&] { return w.dialog().worker()->Busy(); });
  if (!started) std::exit(kNotEnded);
  leave(w.hwnd());
  w.Pump(30000);
  std::exit(kNotEnded);
}

std::filesystem::path SimFolder() { return std::filesystem::temp_directory_path() / "periconf-tests" / "main-window-sim"; }

TEST(ExitWaitTest, OurOwnWaysOutLetTheMacroBlockInProgressFinish) {
  const struct {
    const char* name;
    std::function<void(HWND)> leave;
  } ways[] = {
      {"quit request", [](HWND w) { PostMessageW(w, kQuitRequest, kQuitRequestCode, 0); }},
      {"tray menu exit", [](HWND w) { PostMessageW(w, WM_COMMAND, TrayIcon::kExitCommand, 0); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    EXPECT_EXIT(LeaveDuringMacroDownload(way.leave), testing::ExitedWithCode(0), "");
    const std::vector<std::uint8_t> block = LastBlock(mousesim::ReadFrameLog(SimFolder()));
    EXPECT_EQ(block, (std::vector<std::uint8_t>{0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5}))
        << "the mouse holds half a block";
  }
  // What the children stored goes again: later tests share the database.
  ConfigDatabase& db = configDatabase();
  ASSERT_TRUE(db.OpenForProduct(GetDataFolder(), kDatabaseTitle));
  std::vector<MacroRecord> macros;
  db.ListMacros(&macros);
  for (const MacroRecord& macro : macros) {
    if (macro.name == kMacroName) db.DeleteMacro(macro.macro_id);
  }
  KeyAssignmentRecord row;
  row.profile = 1;
  row.key_code = kButton;
  db.SaveMouseKey(row);
}

}  // namespace
