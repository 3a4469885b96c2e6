// Version texts from the server and their comparison with the installed
// program and with the mouse's firmware release number.
#include "periconf/update/version_check.h"

#include <gtest/gtest.h>

#include "periconf/update/update_names.h"

// `result` is 1 when the published version is higher, 0 when equal and -1 when lower. `newer` is
// listed separately because a higher result is not enough: "1.0.30000000000" compares as 1 but is
// not newer, and its 15 characters exceed what IsVersionText accepts.
struct Comparison {
  const wchar_t* installed;
  const wchar_t* published;
  int result;
  bool newer;
};

TEST(CompareVersions, PartsCompareAsNumbersAndMissingPartsAsZeros) {
  // "1.0.3" against "1.0.10" separates numbers from text: 3 is below 10, while as text "3" sorts
  // after "1". Texts without digits, and the empty text, rank below 1.0.3.
  const Comparison cases[] = {
      {L"1.0.3", L"1.0.10", 1, true},  {L"1.0.3", L"1.0.3", 0, false},   {L"1.0.3", L"1.0.2", -1, false},
      {L"1.0.3", L"1.1", 1, true},     {L"1.0.3", L"1.0.3.1", 1, true},  {L"2.0.0", L"10.0.0", 1, true},
      {L"1.0.0", L"1.0", 0, false},    {L"1.0", L"1.0.0", 0, false},     {L"1.0.0", L"1", 0, false},
      {L"1.0.3", L"1.0", -1, false},   {L"1.0.3", L"2", 1, true},        {L"1.0.3", L"1.0.3.0.0", 0, false},
      {L"1.0.3", L"abc", -1, false},   {L"1.0.3", L"a.b.c", -1, false},  {L"1.0.3", L"", -1, false},
      {L"1.0.3", L"1.0.30000000000", 1, false},
  };
  for (const Comparison& c : cases) {
    EXPECT_EQ(CompareVersions(c.installed, c.published), c.result) << c.installed << L" / " << c.published;
    // Swapping the arguments must flip the sign, which also covers the installed side being the
    // longer or the malformed one.
    EXPECT_EQ(CompareVersions(c.published, c.installed), -c.result) << c.published << L" / " << c.installed;
    EXPECT_EQ(SoftwareIsNewer(c.installed, c.published), c.newer) << c.installed << L" / " << c.published;
  }
}

TEST(ProgramIsTheUpdate, ItsOwnVersionIsThePublishedOneAndNewer) {
  struct Case {
    const wchar_t* installed;
    const wchar_t* published;
    const wchar_t* program;  // the program's file version
    bool update;
  };
  const Case cases[] = {
      {L"1.0.0", L"1.0.1", L"1.0.1.0", true},   {L"105", L"106", L"106.0.0.0", true},
      {L"1.0.0", L"1.0.1", L"0.9.0.0", false},  {L"1.0.0", L"1.0.1", L"1.0.2.0", false},
      {L"1.0.0", L"1.0.1", L"1.0.0.0", false},  {L"1.0.1", L"1.0.1", L"1.0.1.0", false},
      {L"1.0.0", L"1.0.1", L"", false},         {L"1.0.0", L"1.0.1", L"1.0.1.1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramIsTheUpdate(c.installed, c.published, c.program), c.update)
        << c.installed << L" / " << c.published << L" / " << c.program;
  }
}

TEST(IsVersionText, OnlyDottedDecimalsOfOneToTenCharacters) {
  for (const wchar_t* good : {L"1", L"1.0.10", L"1234567890", L"10.20.3040"}) EXPECT_TRUE(IsVersionText(good)) << good;
  // Eleven digits are one over the limit that "1234567890" just meets. Empty parts, signs, spaces
  // and a trailing line break are refused too.
  for (const wchar_t* bad : {L"", L"12345678901", L"abc", L"1..2", L".1", L"1.", L"1.0.3\n", L" 1.0", L"0x106",
                             L"1.0/..", L"-1"}) {
    EXPECT_FALSE(IsVersionText(bad)) << bad;
  }
}

TEST(FirmwareVersion, ReleaseDigitsReadAsDecimalUpToALetter) {
  EXPECT_EQ(FirmwareDeviceVersion(0x0105), 105);
  EXPECT_EQ(FirmwareDeviceVersion(0x0210), 210);
  // Hexadecimal digits are read from the left as decimal ones until a letter: 1, 0, then A stops,
  // giving 10. In 0x0A00 only the leading 0 is read.
  EXPECT_EQ(FirmwareDeviceVersion(0x10A0), 10);
  EXPECT_EQ(FirmwareDeviceVersion(0x0A00), 0);
  EXPECT_EQ(FirmwareDeviceVersion(0), 0);
  EXPECT_EQ(FirmwareDeviceVersion(0x9999), 9999);
}

TEST(FirmwareVersion, NewerOnlyWhenThePublishedNumberIsLarger) {
  EXPECT_TRUE(FirmwareIsNewer(L"106", 0x0105));
  EXPECT_FALSE(FirmwareIsNewer(L"105", 0x0105));
  EXPECT_FALSE(FirmwareIsNewer(L"0x106", 0x0105));
  EXPECT_FALSE(FirmwareIsNewer(L"abc", 0));
  // Without a mouse record the mouse counts as version 0.
  EXPECT_TRUE(FirmwareIsNewer(L"1", 0));
}

TEST(UpdateNames, AddressesAndFileNames) {
  EXPECT_EQ(VersionAddress(L"http://h/sw/"), L"http://h/sw/version");
  EXPECT_EQ(ArchiveName(UpdateKind::kSoftware, L"1.0.1"), L"Mouse-Software-1.0.1.zip");
  EXPECT_EQ(ProgramName(UpdateKind::kSoftware, L"1.0.1"), L"Mouse-Software-1.0.1.exe");
  EXPECT_EQ(ArchiveName(UpdateKind::kFirmware, L"106"), L"FirmwareUpdateTool-106.zip");
  EXPECT_EQ(ProgramName(UpdateKind::kFirmware, L"106"), L"FirmwareUpdateTool-106.exe");
  // The doubled slash is joined to an address that already ends in one, giving three;
  // LocalHttpServer matches such runs as a single slash.
  EXPECT_EQ(ArchiveAddress(L"http://h/sw/", L"a.zip"), L"http://h/sw///a.zip");
}
