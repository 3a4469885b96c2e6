// Version checks and downloads against a real HTTP server on 127.0.0.1:
// only a whole 200 answer counts, and no answer keeps anyone waiting.
#include <gtest/gtest.h>

#include <cwctype>

#include "base/scoped_handle_win32.h"
#include "periconf/update/authenticode_win32.h"
#include "periconf/update/update_tasks_win32.h"
#include "tests/update/update_fixture_win32.h"

namespace {

// One row of the version table: what the server answers and what the check must make of it.
struct VersionCase {
  const char* name;
  HttpAnswer answer;
  const wchar_t* newer;  // what the check reports; empty: nothing
};

class DownloadTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test reads a missing server
  // as "no update". Each test has a server of its own, so answers set in one are not seen by
  // another.
  void SetUp() override { ASSERT_TRUE(server.running()); }
  LocalHttpServer server;
};

using Kind = HttpAnswer::Kind;

}  // namespace

TEST_F(DownloadTest, SoftwareCheckTakesOnlyANewerVersionTextFromA200Answer) {
  const VersionCase cases[] = {
      {"newer", {200, "1.0.10"}, L"1.0.10"},
      {"more parts", {200, "1.0.3.1"}, L"1.0.3.1"},
      {"fewer parts, newer", {200, "1.1"}, L"1.1"},
      {"fewer parts, older", {200, "1.0"}, L""},
      {"equal with a zero more", {200, "1.0.3.0"}, L""},
      {"ten characters", {200, "1.0.100000"}, L"1.0.100000"},
      {"equal", {200, "1.0.3"}, L""},
      {"older", {200, "1.0.2"}, L""},
      {"not numeric", {200, "abc"}, L""},
      {"eleven characters", {200, "1.0.1000000"}, L""},
      {"longer than a version file", {200, "1.0.10" + std::string(1000, ' ')}, L""},
      {"empty", {200, ""}, L""},
      {"not found", {404, "1.0.10"}, L""},
      {"server error", {500, "1.0.10"}, L""},
      {"broken off", {200, "1.0.10", Kind::kShortBody}, L""},
      {"stalled", {200, "1.0.10", Kind::kStall}, L""},
  };
  for (const VersionCase& c : cases) {
    // The check gets only the folder's address and asks for "version" below it. Each row replaces
    // the answer of the row before.
    server.Set("/software/version", c.answer);
    EXPECT_EQ(CheckSoftwareUpdate(server.Address("/software/"), L"1.0.3", TestLimits()), c.newer) << c.name;
  }
}

TEST_F(DownloadTest, NoServerOrNoWebAddressIsNoUpdate) {
  // A newer version is on offer at the running server, so a check that reached it by mistake would
  // report 9.9.9 instead of nothing.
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
  // The release number carries its decimal digits as hex digits: 0x0105 means 105. Read as a plain
  // number it would be 261, and the published 106 would not count as newer. Published text has to
  // be digits only, so "0x106" gives nothing.
  const Case cases[] = {{"106", 0x0105, L"106"}, {"105", 0x0105, L""}, {"0x106", 0x0105, L""},
                        {"211", 0x0210, L"211"}, {"1", 0, L"1"},       {"9", 0x10A0, L""}};
  for (const Case& c : cases) {
    server.Set("/firmware/version", {200, c.published});
    EXPECT_EQ(CheckFirmwareUpdate(server.Address("/firmware/"), c.release, TestLimits()), c.newer) << c.published;
  }
}

TEST_F(DownloadTest, AFileIsKeptOnlyWhenItArrivedWholeAndWithinItsCap) {
  const std::wstring folder = Wide(testpaths::TempFolder("download_file")) + L"\\";
  const std::wstring path = folder + L"archive.zip";
  server.Set("/whole.zip", {200, std::string(100000, 'z')});
  // The cap is inclusive: 100000 bytes pass a cap of 100000, while the last row below fails at
  // 99999.
  ASSERT_EQ(DownloadFile(server.Address("/whole.zip"), path, 100000, TestLimits()), kDownloadDone);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 100000u);

  struct Broken {
    const char* name;
    HttpAnswer answer;
    std::uint64_t cap;
  };
  const Broken cases[] = {
      {"not found", {404, "gone"}, 100000},
      {"server error", {500, "oops"}, 100000},
      {"broken off", {200, "half", Kind::kShortBody}, 100000},
      {"stalled", {200, "", Kind::kStall}, 100000},
      {"one byte over the cap", {200, std::string(100000, 'z')}, 99999},
  };
  for (const Broken& broken : cases) {
    server.Set("/broken.zip", broken.answer);
    EXPECT_EQ(DownloadFile(server.Address("/broken.zip"), path, broken.cap, TestLimits()), kDownloadFailed)
        << broken.name;
    // The whole file from the first download is still at this path when the first row runs, so a
    // failed download must also clear away what was there before.
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << broken.name;
    // The partial file beside the target must be gone as well.
    EXPECT_EQ(GetFileAttributesW((path + L".part").c_str()), INVALID_FILE_ATTRIBUTES) << broken.name;
  }
}

namespace {

// Whether `fixture` passes the check, opened the way the update opens it.
bool PassesFor(const std::string& fixture, const PublisherPin& pin) {
  const std::wstring path = Wide(FixturePath(fixture));
  ScopedHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A file that could not be opened, such as missing.exe, fails here before IsSignedBy is called.
  // The handle shares reading only, so nobody can write to or delete the file while it is being
  // checked.
  return file.IsValid() && IsSignedBy(path, file.Get(), pin);
}

}  // namespace

TEST(Authenticode, OnlyAnUnalteredProgramSignedWithThePinnedKeyPasses) {
  const PublisherPin pin = TestPublisher();
  // A SHA-256 is 32 bytes, hence 64 hex digits. Stops the test if the pin is empty, which would
  // also make the first character changed below invalid.
  ASSERT_EQ(pin.key_sha256.size(), 64u);
  EXPECT_TRUE(PassesFor("signed.exe", pin));
  // The hex digits of the key match in either case.
  std::wstring upper = pin.key_sha256;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
  EXPECT_TRUE(PassesFor("signed.exe", {pin.name, upper}));
  // The name has to match to the character; one trailing space is enough to fail. In the two lines
  // after it, an empty name or key matches nothing rather than everything.
  EXPECT_FALSE(PassesFor("signed.exe", {pin.name + L" ", pin.key_sha256}));
  EXPECT_FALSE(PassesFor("signed.exe", {L"", pin.key_sha256}));
  EXPECT_FALSE(PassesFor("signed.exe", {pin.name, L""}));
  std::wstring other_key = pin.key_sha256;
  // Gives a different digit whatever the first one is: 0 becomes 1 and the rest become 0.
  other_key[0] = other_key[0] == L'0' ? L'1' : L'0';
  EXPECT_FALSE(PassesFor("signed.exe", {pin.name, other_key}));
  // The same name on another key: the name alone is no proof.
  EXPECT_FALSE(PassesFor("impostor.exe", pin));
  EXPECT_FALSE(PassesFor("other.exe", pin));
  EXPECT_FALSE(PassesFor("altered.exe", pin));
  EXPECT_FALSE(PassesFor("update_marker_1_0_1.exe", pin));
  EXPECT_FALSE(PassesFor("missing.exe", pin));
}
