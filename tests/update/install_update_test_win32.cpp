// The whole update of a published program against a real local server:
// the archive is downloaded, extracted and its program's signature checked
// before it is started; every other outcome starts nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "periconf/update/update_tasks_win32.h"
#include "tests/update/update_fixture_win32.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The started program leaves its marker on its own schedule; waiting for it
// has no bound worth asserting, only one that keeps a broken run finite.
bool MarkerAppears(const std::wstring& marker) {
  for (int i = 0; i < 600 && !Exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return Exists(marker);
}

class InstallUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()); }

  InstallRequest Request(UpdateKind kind, const std::string& base, const wchar_t* version) {
    InstallRequest request;
    request.kind = kind;
    request.base = server.Address(base);
    request.version = version;
    request.data_folder = data;
    request.publisher = kTestPublisher;
    request.limits = TestLimits();
    return request;
  }

  LocalHttpServer server;
  std::wstring data = Wide(testpaths::TempFolder("install_update")) + L"\\";
  std::wstring temp = DownloadFolder(data);
};

using Kind = HttpAnswer::Kind;

}  // namespace

TEST_F(InstallUpdateTest, ANewerSignedProgramIsDownloadedExtractedAndStarted) {
  server.Set("/software/version", {200, "1.0.1"});
  server.SetFile("/software/Mouse-Software-1.0.1.zip", FixturePath("newer.zip"));
  const std::wstring published = CheckSoftwareUpdate(server.Address("/software/"), L"1.0.0", TestLimits());
  ASSERT_EQ(published, L"1.0.1");

  EXPECT_EQ(InstallUpdate(Request(UpdateKind::kSoftware, "/software/", published.c_str())), InstallOutcome::kStarted);
  EXPECT_TRUE(MarkerAppears(temp + L"Mouse-Software-1.0.1.exe.ran"));
  EXPECT_TRUE(Exists(temp + L"notes\\readme.txt"));
  // Extracted archives are not kept.
  EXPECT_FALSE(Exists(temp + L"Mouse-Software-1.0.1.zip"));
}

TEST_F(InstallUpdateTest, TheFirmwareUpdaterTakesTheSameRoad) {
  server.Set("/firmware/version", {200, "106"});
  server.SetFile("/firmware/FirmwareUpdateTool-106.zip", FixturePath("firmware.zip"));
  const std::wstring published = CheckFirmwareUpdate(server.Address("/firmware/"), 0x0105, TestLimits());
  ASSERT_EQ(published, L"106");
  EXPECT_EQ(InstallUpdate(Request(UpdateKind::kFirmware, "/firmware/", published.c_str())), InstallOutcome::kStarted);
  EXPECT_TRUE(MarkerAppears(temp + L"FirmwareUpdateTool-106.exe.ran"));
}

TEST_F(InstallUpdateTest, NothingIsStartedUnlessTheWholeRoadHolds) {
  struct Case {
    const char* name;
    const wchar_t* version;
    HttpAnswer archive;
    InstallOutcome outcome;
  };
  auto bytes = [](const char* name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const Case cases[] = {
      {"unsigned", L"1.0.2", {200, bytes("unsigned.zip")}, InstallOutcome::kNotTrusted},
      {"another signer", L"1.0.3", {200, bytes("other.zip")}, InstallOutcome::kNotTrusted},
      {"altered after signing", L"1.0.6", {200, bytes("altered.zip")}, InstallOutcome::kNotTrusted},
      {"entries leading outside", L"1.0.4", {200, bytes("escape.zip")}, InstallOutcome::kNoProgram},
      {"truncated archive", L"1.0.5", {200, bytes("cut.zip")}, InstallOutcome::kNoProgram},
      {"broken off", L"1.0.1", {200, bytes("newer.zip"), Kind::kShortBody}, InstallOutcome::kNoArchive},
      {"stalled", L"1.0.1", {200, "", Kind::kStall}, InstallOutcome::kNoArchive},
      {"not found", L"1.0.1", {404, bytes("newer.zip")}, InstallOutcome::kNoArchive},
      {"server error", L"1.0.1", {500, bytes("newer.zip")}, InstallOutcome::kNoArchive},
      {"not a version", L"..\\x", {200, bytes("newer.zip")}, InstallOutcome::kNoArchive},
  };
  for (const Case& c : cases) {
    const std::wstring program = std::wstring(L"Mouse-Software-") + c.version + L".exe";
    server.Set("/software/" + std::string(program.begin(), program.end() - 4) + ".zip", c.archive);
    EXPECT_EQ(InstallUpdate(Request(UpdateKind::kSoftware, "/software/", c.version)), c.outcome) << c.name;
    for (const std::wstring& folder : {temp, data, data + L"..\\"}) {
      EXPECT_FALSE(Exists(folder + program + L".ran")) << c.name;
    }
  }
  // Nothing of the escaping entries left the download folder.
  EXPECT_FALSE(Exists(data + L"Mouse-Software-1.0.4.exe"));
  EXPECT_FALSE(Exists(data + L"..\\Mouse-Software-1.0.4.exe"));
  // An archive that cannot be opened is kept for a look.
  EXPECT_TRUE(Exists(temp + L"Mouse-Software-1.0.5.zip"));
}
