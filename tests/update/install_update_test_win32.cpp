// The whole update of a published program against a real local server:
// the archive is downloaded into a folder made for the run, only its
// program is taken out, and that program is started only when it is
// signed with the pinned key and is itself the published version. Every
// other outcome starts nothing and leaves nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "periconf/update/update_run_folder_win32.h"
#include "periconf/update/update_tasks_win32.h"
#include "tests/update/update_fixture_win32.h"

namespace fs = std::filesystem;

namespace {

// The error code keeps a folder that cannot be opened from throwing, so a missing folder reads as
// an empty one. The checks for an empty runs folder therefore also hold when it was never made.
std::vector<std::wstring> Names(const fs::path& folder) {
  std::vector<std::wstring> names;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(folder, error)) names.push_back(item.path().filename().wstring());
  return names;
}

// Opened as binary so that Windows does not translate line ends inside an archive.
std::string Bytes(const char* fixture) {
  std::ifstream in(FixturePath(fixture), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class InstallUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()); }

  // Fills in what the tests share. The base is a path on the local server, made into a full
  // address here. The download cap keeps its default, so a test that needs another sets it
  // afterwards.
  InstallRequest Request(UpdateKind kind, const std::string& base, const std::wstring& version,
                         const std::wstring& installed) {
    InstallRequest request;
    request.kind = kind;
    request.base = server.Address(base);
    request.version = version;
    request.installed = installed;
    request.runs_root = runs;
    request.publisher = TestPublisher();
    request.limits = TestLimits();
    return request;
  }

  // The started program leaves its file behind until it ends; once it
  // has, nothing of the run is left (the bound only ends a broken run).
  bool RunsEmptyOnceEnded() {
    // At most 600 rounds with 100 ms between them, so about a minute of waiting. RemoveEndedRuns
    // is called anew in each round because the folder can only go once the program in it has
    // ended.
    for (int i = 0; i < 600; ++i) {
      RemoveEndedRuns(runs);
      if (Names(runs).empty()) return true;
      Sleep(100);
    }
    return false;
  }

  LocalHttpServer server;
  std::wstring data = Wide(testpaths::TempFolder("install_update"));
  // Built from data, so it has to stay declared after it: members are initialised in the order of
  // their declaration. The closing backslash is part of the value, and the tests append folder
  // names directly.
  std::wstring runs = data + L"\\Periconf\\";
  // Kept in a separate temporary folder, so the log never shows up when a test lists what the
  // update left in data.
  std::wstring log = UseMarkerLog(testpaths::TempFolder("install_update_log"));
};

using Kind = HttpAnswer::Kind;

}  // namespace

TEST_F(InstallUpdateTest, ANewerSignedProgramStartsAloneFromAFolderOfItsOwn) {
  server.Set("/software/version", {200, "1.0.1"});
  // Beside the program: a DLL and text files, which must never land beside it.
  server.SetFile("/software/Mouse-Software-1.0.1.zip", FixturePath("newer.zip"));
  // The version found by the check is the one passed on to the install, so the two halves are
  // tested as they follow each other in use.
  const std::wstring published = CheckSoftwareUpdate(server.Address("/software/"), L"1.0.0", TestLimits());
  ASSERT_EQ(published, L"1.0.1");

  ASSERT_EQ(InstallUpdate(Request(UpdateKind::kSoftware, "/software/", published, L"1.0.0")),
            InstallOutcome::kStarted);
  // The program runs as a process of its own, so its log is read only after a start has been
  // confirmed.
  ASSERT_TRUE(MarkerStarted(log));
  const std::vector<MarkerStart> starts = MarkerStarts(log);
  // Exactly one start, which also makes starts[0] valid below.
  ASSERT_EQ(starts.size(), 1u);
  const fs::path ran(starts[0].path);
  EXPECT_EQ(ran.filename(), L"Mouse-Software-1.0.1.exe");
  const std::wstring folder = ran.parent_path().filename().wstring();
  EXPECT_EQ(ran.parent_path().parent_path().wstring() + L"\\", runs);
  // "update-" is 7 characters and the unique part 32, so 39 in all.
  EXPECT_EQ(folder.size(), 7u + 32u) << folder;
  EXPECT_EQ(folder.rfind(L"update-", 0), 0u) << folder;
  // Not even the archive was left beside it.
  EXPECT_EQ(starts[0].beside, std::vector<std::wstring>{});
  EXPECT_EQ(Names(data), std::vector<std::wstring>{L"Periconf"});
  EXPECT_TRUE(RunsEmptyOnceEnded());
}

TEST_F(InstallUpdateTest, TheFirmwareUpdaterTakesTheSameRoad) {
  server.Set("/firmware/version", {200, "106"});
  server.SetFile("/firmware/FirmwareUpdateTool-106.zip", FixturePath("firmware.zip"));
  const std::wstring published = CheckFirmwareUpdate(server.Address("/firmware/"), 0x0105, TestLimits());
  ASSERT_EQ(published, L"106");
  // The kind selects the names: version 106 leads to FirmwareUpdateTool-106.zip and the .exe of
  // the same name inside. The installed version is given as the text 105, while the check above
  // took it as 0x0105.
  EXPECT_EQ(InstallUpdate(Request(UpdateKind::kFirmware, "/firmware/", published, L"105")), InstallOutcome::kStarted);
  ASSERT_TRUE(MarkerStarted(log));
  EXPECT_EQ(fs::path(MarkerStarts(log)[0].path).filename(), L"FirmwareUpdateTool-106.exe");
  EXPECT_TRUE(RunsEmptyOnceEnded());
}

TEST_F(InstallUpdateTest, NothingIsStartedOrLeftUnlessTheWholeRoadHolds) {
  struct Case {
    const char* name;
    HttpAnswer archive;
    InstallOutcome outcome;
    // This default and the one for the cap let a row name only what differs from a normal update.
    const wchar_t* version = L"1.0.1";
    std::uint64_t cap = kMaxArchiveDownload;
  };
  // The outcome tells how far a case got: kNoArchive ends at the download, kNoProgram at the
  // extraction, kNotTrusted at the signature and kNotTheUpdate at the program's own version. The
  // older build is properly signed, so it gets past the signature and stops only at the last. The
  // row with the version ..\x is offered a good archive with status 200 and must still end as
  // kNoArchive.
  const Case cases[] = {
      {"unsigned", {200, Bytes("unsigned.zip")}, InstallOutcome::kNotTrusted},
      {"the publisher's name on another key", {200, Bytes("impostor.zip")}, InstallOutcome::kNotTrusted},
      {"another signer", {200, Bytes("other.zip")}, InstallOutcome::kNotTrusted},
      {"altered after signing", {200, Bytes("altered.zip")}, InstallOutcome::kNotTrusted},
      {"an older signed build published as newer", {200, Bytes("older.zip")}, InstallOutcome::kNotTheUpdate},
      {"entries leading outside", {200, Bytes("escape.zip")}, InstallOutcome::kNoProgram},
      {"truncated archive", {200, Bytes("cut.zip")}, InstallOutcome::kNoProgram},
      {"zip bomb over the size cap", {200, Bytes("bomb.zip")}, InstallOutcome::kNoProgram},
      {"zip bomb over the ratio", {200, Bytes("bomb-ratio.zip")}, InstallOutcome::kNoProgram},
      {"zip bomb with an understated size", {200, Bytes("bomb-understated.zip")}, InstallOutcome::kNoProgram},
      {"too many entries", {200, Bytes("crowd.zip")}, InstallOutcome::kNoProgram},
      {"archive over the download cap", {200, Bytes("newer.zip")}, InstallOutcome::kNoArchive, L"1.0.1", 64 * 1024},
      {"broken off", {200, Bytes("newer.zip"), Kind::kShortBody}, InstallOutcome::kNoArchive},
      {"stalled", {200, "", Kind::kStall}, InstallOutcome::kNoArchive},
      {"not found", {404, Bytes("newer.zip")}, InstallOutcome::kNoArchive},
      {"server error", {500, Bytes("newer.zip")}, InstallOutcome::kNoArchive},
      {"not a version", {200, Bytes("newer.zip")}, InstallOutcome::kNoArchive, L"..\\x"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A folder for each case, /case1/, /case2/ and so on, so that no case can be given another's
    // archive.
    const std::string base = "/case" + std::to_string(++n) + "/";
    server.Set(base + "Mouse-Software-" + std::string(c.version, c.version + wcslen(c.version)) + ".zip", c.archive);
    InstallRequest request = Request(UpdateKind::kSoftware, base, c.version, L"1.0.0");
    // Only one row changes this: with 64 * 1024 = 65536 bytes allowed, newer.zip must be refused
    // as too large.
    request.max_archive_bytes = c.cap;
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(InstallUpdate(request), c.outcome) << c.name;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
    // A measurement, not a check.
    std::printf("%s: refused after %lld ms\n", c.name, static_cast<long long>(ms.count()));
    // Looked at after each case, so that something left behind is reported with the case that left
    // it.
    EXPECT_EQ(Names(runs), std::vector<std::wstring>{}) << c.name;
  }
  EXPECT_EQ(MarkerStarts(log).size(), 0u);
  // The runs root itself stays after a refused update; only the folder made for the run is
  // removed.
  EXPECT_EQ(Names(data), std::vector<std::wstring>{L"Periconf"});
}

TEST_F(InstallUpdateTest, OnlyRunFoldersOfEndedProgramsAreRemovedLater) {
  // Both names have the form the update gives its folders, "update-" and 32 hex digits.
  // update-mine below has the prefix but not the form, and must therefore be kept.
  const std::wstring ended = runs + L"update-0123456789abcdef0123456789abcdef\\";
  const std::wstring running = runs + L"update-fedcba9876543210fedcba9876543210\\";
  for (const std::wstring& folder : {ended, running, runs + L"update-mine\\"}) fs::create_directories(folder);
  std::ofstream(fs::path(ended + L"Mouse-Software-1.0.1.exe")) << "x";
  std::ofstream(fs::path(runs + L"notes.txt")) << "x";
  // A running program holds its file open, without delete sharing.
  const std::wstring held = running + L"Mouse-Software-1.0.2.exe";
  std::ofstream(fs::path(held)) << "x";
  HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // Without this open handle the second folder would look like that of an ended program, and the
  // test would check the wrong thing.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  RemoveEndedRuns(runs);
  // Closed only after the removal, because the open handle is what marks the program as running.
  CloseHandle(file);
  std::vector<std::wstring> left = Names(runs);
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::wstring>{L"notes.txt", L"update-fedcba9876543210fedcba9876543210", L"update-mine"}));
}
