// Version checks and downloads against a real HTTP server on 127.0.0.1:
// only a whole 200 answer counts, and no answer keeps anyone waiting.
#include <gtest/gtest.h>

#include "periconf/update/authenticode_win32.h"
#include "periconf/update/update_tasks_win32.h"
#include "tests/update/update_fixture_win32.h"

namespace {

struct VersionCase {
  const char* name;
  HttpAnswer answer;
  const wchar_t* newer;  // what the check reports; empty: nothing
};

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()); }
  LocalHttpServer server;
};

using Kind = HttpAnswer::Kind;

}  // namespace

TEST_F(DownloadTest, SoftwareCheckTakesOnlyANewerVersionTextFromA200Answer) {
  const VersionCase cases[] = {
      {"newer", {200, "1.0.10"}, L"1.0.10"},
      {"more parts", {200, "1.0.0.1"}, L"1.0.0.1"},
      {"ten characters", {200, "1.0.100000"}, L"1.0.100000"},
      {"equal", {200, "1.0.3"}, L""},
      {"older", {200, "1.0.2"}, L""},
      {"not numeric", {200, "abc"}, L""},
      {"eleven characters", {200, "1.0.1000000"}, L""},
      {"empty", {200, ""}, L""},
      {"not found", {404, "1.0.10"}, L""},
      {"server error", {500, "1.0.10"}, L""},
      {"broken off", {200, "1.0.10", Kind::kShortBody}, L""},
      {"stalled", {200, "1.0.10", Kind::kStall}, L""},
  };
  for (const VersionCase& c : cases) {
    server.Set("/software/version", c.answer);
    EXPECT_EQ(CheckSoftwareUpdate(server.Address("/software/"), L"1.0.3", TestLimits()), c.newer) << c.name;
  }
}

TEST_F(DownloadTest, NoServerOrNoWebAddressIsNoUpdate) {
  server.Set("/software/version", {200, "9.9.9"});
  std::wstring closed = server.Address("/");
  closed.replace(closed.rfind(L':') + 1, std::wstring::npos, L"1/software/");
  EXPECT_EQ(CheckSoftwareUpdate(closed, L"1.0.3", TestLimits()), L"");
  EXPECT_EQ(CheckSoftwareUpdate(L"file:///Z:/software/", L"1.0.3", TestLimits()), L"");
  EXPECT_EQ(CheckSoftwareUpdate(L"", L"1.0.3", TestLimits()), L"");
}

TEST_F(DownloadTest, FirmwareCheckComparesWithTheMousesReleaseNumber) {
  struct Case {
    const char* published;
    unsigned short release;
    const wchar_t* newer;
  };
  const Case cases[] = {{"106", 0x0105, L"106"}, {"105", 0x0105, L""}, {"0x106", 0x0105, L""},
                        {"211", 0x0210, L"211"}, {"1", 0, L"1"},       {"9", 0x10A0, L""}};
  for (const Case& c : cases) {
    server.Set("/firmware/version", {200, c.published});
    EXPECT_EQ(CheckFirmwareUpdate(server.Address("/firmware/"), c.release, TestLimits()), c.newer) << c.published;
  }
}

TEST_F(DownloadTest, AFileIsKeptOnlyWhenItArrivedWhole) {
  const std::wstring folder = Wide(testpaths::TempFolder("download_file")) + L"\\";
  const std::wstring path = folder + L"archive.zip";
  server.Set("/whole.zip", {200, std::string(100000, 'z')});
  ASSERT_EQ(DownloadFile(server.Address("/whole.zip"), path, TestLimits()), kDownloadDone);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 100000u);

  for (const HttpAnswer& broken : {HttpAnswer{404, "gone"}, HttpAnswer{500, "oops"},
                                   HttpAnswer{200, "half", Kind::kShortBody}, HttpAnswer{200, "", Kind::kStall}}) {
    server.Set("/broken.zip", broken);
    EXPECT_EQ(DownloadFile(server.Address("/broken.zip"), path, TestLimits()), kDownloadFailed) << broken.status;
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((path + L".part").c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

TEST(Authenticode, OnlyAnUnalteredProgramSignedByThePublisherPasses) {
  const std::wstring signed_program = Wide(FixturePath("signed.exe"));
  EXPECT_TRUE(IsSignedBy(signed_program, kTestPublisher));
  EXPECT_FALSE(IsSignedBy(signed_program, L"Periconf Update Test"));
  EXPECT_FALSE(IsSignedBy(signed_program, L""));
  EXPECT_FALSE(IsSignedBy(Wide(FixturePath("other.exe")), kTestPublisher));
  EXPECT_FALSE(IsSignedBy(Wide(FixturePath("altered.exe")), kTestPublisher));
  EXPECT_FALSE(IsSignedBy(Wide(FixturePath("update_marker_program.exe")), kTestPublisher));
  EXPECT_FALSE(IsSignedBy(Wide(FixturePath("missing.exe")), kTestPublisher));
}
