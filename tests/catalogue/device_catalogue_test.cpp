/*
 * Tests the reader that turns a catalogue file into devices, their items, the entries that
 * discovery uses and the software details. The reader moves through the document only forward, so
 * the order of the elements decides what is found, and the expected values pin down what is passed
 * over. Other tests cover files that cannot be used and the functions that read a number from the
 * start of a text.
 */
#include "base/utf8_text.h"
#include "periconf/catalogue/device_catalogue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "periconf/catalogue/xml_cursor.h"
#include "tests/support/test_paths.h"

namespace {

// The fixtures lie in the source tree, and their path is converted because the reader takes a wide
// string.
std::wstring Fixture(const std::string& name) {
  return WideFromUtf8(testpaths::SourcePath("tests/catalogue/fixtures/" + name));
}

TEST(DeviceCatalogueTest, ReadsForwardOnlyInDocumentOrder) {
  DeviceCatalogue catalogue;
  ASSERT_TRUE(ReadDeviceCatalogue(Fixture("catalogue_order.xml"), &catalogue));

  // The mouse ahead of the keyboards is passed over.
  ASSERT_EQ(catalogue.devices.size(), 4u);
  EXPECT_EQ(catalogue.devices[0].name, L"K1");
  EXPECT_EQ(catalogue.devices[1].device_type, 101);
  // The two characters beyond ASCII show that the text is decoded and not widened byte by byte.
  EXPECT_EQ(catalogue.devices[2].name, L"M\u00e4us \u2161");
  EXPECT_EQ(catalogue.devices[2].device_type, 601);
  EXPECT_EQ(catalogue.devices[2].layout_name, L"M2");
  EXPECT_EQ(catalogue.devices[3].name, L"Third");
  EXPECT_EQ(catalogue.devices[3].device_type, 702);

  // Four devices give three items, so an index into one list does not fit the other. Each item
  // repeats the name, type and layout of its device.
  ASSERT_EQ(catalogue.items.size(), 3u);
  const CatalogueItem& cable = catalogue.items[0];
  EXPECT_EQ(cable.name, L"M\u00e4us \u2161");
  EXPECT_EQ(cable.device_type, 601);
  EXPECT_EQ(cable.layout_name, L"M2");
  EXPECT_EQ(cable.mode, 0);
  // vid, pid and rev are hexadecimal, with or without 0x in the file; device_type and mode are
  // decimal.
  EXPECT_EQ(cable.vid, 0x3151);
  EXPECT_EQ(cable.pid, 0x4011);
  EXPECT_EQ(cable.rev, 0x0102);
  EXPECT_EQ(cable.description, L"cable");
  EXPECT_FALSE(cable.connected);
  EXPECT_EQ(cable.spare_index, -1);

  const CatalogueItem& receiver = catalogue.items[1];
  EXPECT_EQ(receiver.mode, 2);
  EXPECT_EQ(receiver.vid, 0x3151);  // "0x3151"
  EXPECT_EQ(receiver.pid, 0xabc);   // "abcz": leading hexadecimal digits
  EXPECT_EQ(receiver.rev, 0);       // missing

  const CatalogueItem& odd = catalogue.items[2];
  // Text without a leading number gives 0, which is also the mode of the cable item above, so a
  // bad mode cannot be told from that one.
  EXPECT_EQ(odd.mode, 0);  // "x7"
  EXPECT_EQ(odd.vid, 0);   // a missing vid never matches an interface
  EXPECT_EQ(odd.pid, 0x4015);
  EXPECT_EQ(odd.description, L"");
  EXPECT_EQ(odd.interface_pattern, L"");

  // Discovery's entries mirror the items one to one.
  ASSERT_EQ(catalogue.entries.size(), catalogue.items.size());
  // The same index must lead to the same item in both lists, so an entry left out or moved fails
  // here.
  for (size_t i = 0; i < catalogue.items.size(); ++i) {
    const CatalogueItem& item = catalogue.items[i];
    const CatalogueEntry& entry = catalogue.entries[i];
    EXPECT_EQ(entry.vid, item.vid);
    EXPECT_EQ(entry.pid, item.pid);
    EXPECT_EQ(entry.rev, item.rev);
    EXPECT_EQ(entry.name, item.name);
    EXPECT_EQ(entry.device_type, item.device_type);
    EXPECT_EQ(entry.mode, item.mode);
    EXPECT_EQ(entry.interface_pattern, item.interface_pattern);
  }

  // Only the software element after device.info counts; store comes before
  // website and is not found once website has been read.
  const SoftwareInfo& software = catalogue.software;
  EXPECT_TRUE(software.present);
  EXPECT_EQ(software.caption, L"Title");
  EXPECT_EQ(software.version, L"2.1.0");
  EXPECT_EQ(software.website, L"https://www.example/");
  EXPECT_EQ(software.store, L"");
  // The missed store costs only itself: the other fields are still filled.
  EXPECT_EQ(software.upgrade, L"https://up.example/");
  EXPECT_EQ(software.publisher, L"Example Signer");
  EXPECT_EQ(software.publisher_key, L"00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
  EXPECT_EQ(software.copyright, L"\u00a9 Example");
}

TEST(DeviceCatalogueTest, KeyboardsAreReadLikeMiceAndMustComeFirst) {
  DeviceCatalogue catalogue;
  ASSERT_TRUE(ReadDeviceCatalogue(Fixture("catalogue_keyboard.xml"), &catalogue));
  struct Row {
    const wchar_t* name;
    int device_type;
    const wchar_t* layout_name;
  };
  // An empty layout name does not keep a device out of the list, as the second row shows.
  const Row rows[] = {{L"Board", 501, L"K87"}, {L"Bare", 12, L""}, {L"Late", 502, L"L"}};
  ASSERT_EQ(catalogue.devices.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(catalogue.devices[i].name, rows[i].name);
    EXPECT_EQ(catalogue.devices[i].device_type, rows[i].device_type);
    EXPECT_EQ(catalogue.devices[i].layout_name, rows[i].layout_name);
  }
  // Three devices but two items: a keyboard may be listed without any item of its own.
  ASSERT_EQ(catalogue.items.size(), 2u);
  const CatalogueItem& keyboard = catalogue.items[0];
  EXPECT_EQ(keyboard.name, L"Board");
  EXPECT_EQ(keyboard.device_type, 501);
  EXPECT_EQ(keyboard.layout_name, L"K87");
  EXPECT_EQ(keyboard.mode, 0);
  EXPECT_EQ(keyboard.vid, 0x3151);
  EXPECT_EQ(keyboard.pid, 0x5021);
  EXPECT_EQ(keyboard.rev, 0x0100);
  EXPECT_EQ(keyboard.description, L"cable");
  EXPECT_EQ(keyboard.interface_pattern, L"MI_02");
  EXPECT_EQ(catalogue.items[1].pid, 0x5022);
  ASSERT_EQ(catalogue.entries.size(), 2u);
  EXPECT_EQ(catalogue.entries[0].device_type, 501);
  EXPECT_EQ(catalogue.entries[0].pid, 0x5021);
}

// Discovery upper-cases device paths and looks for the pattern as written,
// so the reader must keep its case: "mi_01" is never found in a path.
TEST(DeviceCatalogueTest, KeepsInterfacePatternAsWritten) {
  DeviceCatalogue catalogue;
  ASSERT_TRUE(ReadDeviceCatalogue(Fixture("catalogue_order.xml"), &catalogue));
  // Stops the test before two entries are indexed in a shorter list.
  ASSERT_GE(catalogue.entries.size(), 2u);
  EXPECT_EQ(catalogue.entries[0].interface_pattern, L"MI_01");
  EXPECT_EQ(catalogue.entries[1].interface_pattern, L"mi_01");
}

TEST(DeviceCatalogueTest, SoftwareChildrenAreLookedUpForwardOnly) {
  DeviceCatalogue catalogue;
  ASSERT_TRUE(ReadDeviceCatalogue(Fixture("catalogue_sparse.xml"), &catalogue));
  // The software details do not depend on devices: they are read here although both lists stay
  // empty.
  EXPECT_TRUE(catalogue.devices.empty());
  EXPECT_TRUE(catalogue.items.empty());
  EXPECT_TRUE(catalogue.software.present);
  EXPECT_EQ(catalogue.software.caption, L"");
  EXPECT_EQ(catalogue.software.version, L"1.0");
  EXPECT_EQ(catalogue.software.website, L"https://www.example/");
  // upgrade precedes website in this file.
  EXPECT_EQ(catalogue.software.upgrade, L"");
}

// The result tells only whether the file could be read as XML, not whether it held a catalogue. A
// well-formed file with another root returns true and still leaves the catalogue empty, so a
// caller must look at the contents too.
TEST(DeviceCatalogueTest, UnreadableFilesLeaveAnEmptyCatalogue) {
  struct Case {
    const char* file;
    bool loads;
  };
  const Case cases[] = {
      {"damaged.xml", false},
      {"no_such_file.xml", false},
      {"catalogue_other_root.xml", true},  // well-formed, but no config root
      {"layout_full.xml", true},
  };
  for (const Case& c : cases) {
    DeviceCatalogue catalogue;
    // Old contents are put in first, so the reader has to clear the catalogue itself, also when it
    // returns false.
    catalogue.items.push_back(CatalogueItem());
    catalogue.software.caption = L"stale";
    EXPECT_EQ(ReadDeviceCatalogue(Fixture(c.file), &catalogue), c.loads) << c.file;
    EXPECT_TRUE(catalogue.devices.empty()) << c.file;
    EXPECT_TRUE(catalogue.items.empty()) << c.file;
    EXPECT_TRUE(catalogue.entries.empty()) << c.file;
    EXPECT_FALSE(catalogue.software.present) << c.file;
    EXPECT_EQ(catalogue.software.caption, L"") << c.file;
  }
}

TEST(XmlNumbersTest, LeadingIntegers) {
  struct Case {
    const char* text;
    int decimal;
    int hexadecimal;
  };
  // Reading stops at the first character that does not fit: "12x" gives 12 in decimal and 0x12 =
  // 18 in hexadecimal. A 0x prefix is skipped only in hexadecimal, so "0x1F" is 0 in decimal and
  // 31 in hexadecimal. Numbers too large for an int stop at its limits. The lowest one is written
  // as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 0, 0xabc},
      {"12x", 12, 0x12},
      {"  -7", -7, -7},
      {"+15", 15, 0x15},
      {"0x1F", 0, 0x1f},
      {"0x", 0, 0},
      {"0102", 102, 0x102},
      {"99999999999", 2147483647, 2147483647},
      {"-99999999999", -2147483647 - 1, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingDecimal(c.text), c.decimal) << c.text;
    EXPECT_EQ(LeadingHexadecimal(c.text), c.hexadecimal) << c.text;
  }
}

}  // namespace
