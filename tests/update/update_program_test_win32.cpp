// The real program updating itself: Periconf.exe, started from a copy of
// the program folder whose catalogue and layout point at a local server,
// with the simulated mouse on the receiver. A newer program signed with the
// key the built catalogue pins is started from a folder of its own and
// Periconf ends; otherwise it keeps running and answering.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/scoped_handle_win32.h"
#include "tests/update/update_fixture_win32.h"
#include "tools/mouse-sim/sim_control.h"

namespace fs = std::filesystem;

namespace {

// ExpectRunningAndAnswering posts this message with the code below as its WPARAM, then waits for
// the process to end.
constexpr UINT kQuitRequest = 0x069B;
constexpr WPARAM kQuitRequestCode = 610;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes the first occurrence only. ASSERT_NE returns from this function alone, so when `from` is
// missing the file stays as it was, the test is marked failed and the caller carries on.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadText(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Cuts each character down to one byte, which is enough for the plain ASCII addresses the local
// server gives.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Where Periconf makes the folder of each update run.
fs::path RunsRoot() {
  wchar_t* local = nullptr;
  // The shell allocates the string, so it is copied into `root` before CoTaskMemFree. If the call
  // yields no path, `root` becomes the relative folder "Periconf".
  SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local);
  const fs::path root = fs::path(local ? local : L"") / L"Periconf";
  CoTaskMemFree(local);
  return root;
}

std::vector<fs::path> RunFolders() {
  std::vector<fs::path> found;
  std::error_code error;
  // With the error_code overload a missing root gives an empty list instead of an exception;
  // before the first update run there may be no such folder.
  for (const auto& item : fs::directory_iterator(RunsRoot(), error)) {
    if (item.path().filename().wstring().rfind(L"update-", 0) == 0) found.push_back(item.path());
  }
  return found;
}

HWND WindowOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  // The callback returns TRUE to go on to the next window and FALSE to stop, so the first visible
  // top-level window of the process is taken. The result stays null if it has none yet.
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || !IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits without a bound worth asserting; the bound only ends a broken run.
template <typename Done>
bool WaitFor(Done done) {
  // 600 passes of 100 ms make about a minute, plus the time `done` itself takes. The last call
  // after the loop catches a condition that came true during the final sleep.
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

class UpdateProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    // The program runs from a copy because its catalogue and layout are edited below; the build's
    // own files must keep their real addresses.
    const fs::path bin = testpaths::BinPath();
    for (const char* file : {"Periconf.exe", "Lumo.dll", "hidapi.dll", "mouse-sim.dll", "libstdc++-6.dll",
                             "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "config.xml"}) {
      fs::copy_file(bin / file, program / file);
    }
    for (const char* tree : {"layouts", "language", "db", "skins", "font"}) {
      fs::copy(bin / tree, program / tree, fs::copy_options::recursive);
    }
    Replace(program / "config.xml", "https://www.tolvarin.example/download/r480/software/",
            Narrow(server.Address("/software/")));
    Replace(program / "layouts" / "R480.xml", "https://www.tolvarin.example/download/r480/firmware/",
            Narrow(server.Address("/firmware/")));
    std::error_code ignored;
    // Run folders lie under the user's local application data, not in a test folder, so earlier
    // runs can leave some behind. One left over would keep a later wait for RunFolders() to become
    // empty from ending.
    for (const fs::path& run : RunFolders()) fs::remove_all(run, ignored);
  }

  // Starts the copied program with the mouse linked through the receiver,
  // reporting `release` as its firmware.
  void Start(unsigned short release) {
    mousesim::ControlSettings control;
    control.receiver_release = release;
    ASSERT_TRUE(mousesim::WriteControl(sim, control));
    // Both variables are set in the test's own environment; CreateProcessW below gets a null
    // environment block, so the child inherits them together with UPDATE_MARKER_LOG.
    SetEnvironmentVariableW(L"PERICONF_HID_LIBRARY", L"mouse-sim.dll");
    SetEnvironmentVariableW(L"PERICONF_SIM_STATE", sim.wstring().c_str());
    // Quoted because the path may hold spaces, and kept in a non-const string because
    // CreateProcessW may write into the command line buffer.
    std::wstring command = L"\"" + (program / L"Periconf.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               program.wstring().c_str(), &startup, &info));
    started = std::chrono::steady_clock::now();
    process.Reset(info.hProcess);
    CloseHandle(info.hThread);
    process_id = info.dwProcessId;
  }

  // A zero time-out makes this a poll that never blocks, so WaitFor can call it repeatedly.
  bool Ended() { return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; }

  DWORD ExitCode() {
    // Meaningful only once Ended() is true: a process still running reports STILL_ACTIVE as well.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.Get(), &code);
    return code;
  }

  // The program is still there and its window answers.
  void ExpectRunningAndAnswering() {
    ASSERT_FALSE(Ended());
    HWND window = WindowOf(process_id);
    ASSERT_NE(window, nullptr);
    DWORD_PTR result = 0;
    // WM_NULL does nothing, but the reply comes only if the window's thread handles messages. Zero
    // means failure or no reply within 30 seconds.
    EXPECT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 30000, &result), 0);
    // Asks the program to quit and waits for it, so this check ends the process and must be the
    // last one that needs it running.
    PostMessageW(window, kQuitRequest, kQuitRequestCode, 0);
    EXPECT_TRUE(WaitFor([this] { return Ended(); }));
  }

  void TearDown() override {
    // Reached with a live process when a test stopped early at a failed assertion.
    if (process.IsValid() && !Ended()) TerminateProcess(process.Get(), 1);
  }

  LocalHttpServer server;
  // Runs while the fixture is constructed, before SetUp and Start, so the variable is in place for
  // the first child.
  std::wstring log = UseMarkerLog(testpaths::TempFolder("update_program_log"));
  fs::path program = testpaths::TempFolder("update_program");
  fs::path sim = testpaths::TempFolder("update_program_sim");
  ScopedHandle process;
  DWORD process_id = 0;
  std::chrono::steady_clock::time_point started;
};

}  // namespace

TEST_F(UpdateProgramTest, ANewerProgramOrFirmwareUpdaterIsStartedAndPericonfEnds) {
  struct Case {
    const char* folder;
    const char* version;
    const char* archive;
    const char* fixture;
    unsigned short release;
  };
  // Each round offers one update. In the first, the firmware version path is not set and answers
  // 404; in the second, release 0x0105 reads as 105, so the published 106 is newer.
  const Case cases[] = {
      {"/software/", "1.0.1", "Mouse-Software-1.0.1", "newer.zip", 0x0102},
      {"/firmware/", "106", "FirmwareUpdateTool-106", "firmware.zip", 0x0105},
  };
  for (const Case& c : cases) {
    server.Set(std::string(c.folder) + "version", {200, c.version});
    server.SetFile(std::string(c.folder) + c.archive + ".zip", FixturePath(c.fixture));
    Start(c.release);
    ASSERT_TRUE(WaitFor([this] { return Ended(); })) << c.archive;
    EXPECT_EQ(ExitCode(), 0u);
    ASSERT_TRUE(MarkerStarted(log)) << c.archive;
    const MarkerStart start = MarkerStarts(log).back();
    EXPECT_EQ(fs::path(start.path).filename(), fs::path(std::string(c.archive) + ".exe"));
    // The expected path is RunsRoot, then the run's own folder, then the program, hence two
    // parents up.
    EXPECT_EQ(fs::path(start.path).parent_path().parent_path(), RunsRoot());
    // No neighbours means the archive does not lie beside the program when it starts.
    EXPECT_EQ(start.beside, std::vector<std::wstring>{}) << c.archive;
    // A fresh log for the next round; with the old one MarkerStarted would return at once on this
    // round's entry.
    log = UseMarkerLog(testpaths::TempFolder("update_program_log"));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // A measurement, not a check: from start to the update check's end.
    std::printf("%s: start to updater started %lld ms\n", c.archive, static_cast<long long>(ms.count()));
    // Withdraws this round's update, or the next start would find it again.
    server.Set(std::string(c.folder) + "version", {404, ""});
  }
}

TEST_F(UpdateProgramTest, NothingNewerKeepsTheProgramRunning) {
  // Installed is 1.0.0: one part fewer is the same version, not a newer one.
  server.Set("/software/version", {200, "1.0"});
  // Release 0x0105 reads as 105, equal to the published number, so no firmware update is due
  // either.
  server.Set("/firmware/version", {200, "105"});
  Start(0x0105);
  ASSERT_TRUE(WaitFor([this] { return server.Served("/software/version") > 0 && server.Served("/firmware/version") > 0; }));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::printf("start to both version checks answered: %lld ms\n", static_cast<long long>(ms.count()));
  ExpectRunningAndAnswering();
  // This is the archive name that version "1.0" would have led to; no request for it shows that
  // the check stopped at the version.
  EXPECT_EQ(server.Served("/software/Mouse-Software-1.0.zip"), 0);
}

TEST_F(UpdateProgramTest, ANewerProgramUnderThePublishersNameOnAnotherKeyIsNotStarted) {
  server.Set("/software/version", {200, "1.0.1"});
  server.SetFile("/software/Mouse-Software-1.0.1.zip", FixturePath("impostor.zip"));
  Start(0x0102);
  // Waiting for this request first matters: before the update begins there are no run folders, and
  // the next wait would pass at once.
  ASSERT_TRUE(WaitFor([this] { return server.Served("/software/Mouse-Software-1.0.1.zip") > 0; }));
  // The run's folder goes with the refused program.
  ASSERT_TRUE(WaitFor([] { return RunFolders().empty(); }));
  ExpectRunningAndAnswering();
  // Read after the program has ended, so it can no longer start anything that would add to the
  // log.
  EXPECT_TRUE(MarkerStarts(log).empty());
}

TEST_F(UpdateProgramTest, AStalledServerDoesNotHoldTheProgram) {
  // A stalled request still counts as served, so the wait below ends while the answer is
  // outstanding, and the window must reply and quit in that state.
  server.Set("/software/version", {200, "", HttpAnswer::Kind::kStall});
  server.Set("/firmware/version", {200, "", HttpAnswer::Kind::kStall});
  Start(0x0102);
  ASSERT_TRUE(WaitFor([this] { return server.Served("/software/version") > 0; }));
  ExpectRunningAndAnswering();
}
