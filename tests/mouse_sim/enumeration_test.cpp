// What the program's discovery sees: the collections of each plugged device,
// their paths, usages, strings and release numbers.
#include <algorithm>
#include <cctype>
#include <cwchar>

#include "tests/mouse_sim/sim_fixture.h"

namespace simtest {
namespace {

// Holds copies of the fields, so a test can still compare them after the hidapi list they came
// from is freed.
struct Listed {
  std::string path;
  unsigned short pid;
  unsigned short usage_page;
  unsigned short usage;
  unsigned short release;
  std::wstring product;
};

class EnumerationTest : public SimTest {
 protected:
  // Walks the linked list that hidapi returns, checks the manufacturer on each entry and frees the
  // list before returning. A zero vendor or product ID matches every device, so List(0, 0) returns
  // whatever is plugged. A null list skips the loop and gives an empty vector.
  std::vector<Listed> List(unsigned short vid, unsigned short pid) {
    std::vector<Listed> listed;
    hid_device_info* list = hid_->enumerate(vid, pid);
    for (hid_device_info* item = list; item != nullptr; item = item->next) {
      EXPECT_STREQ(item->manufacturer_string, L"Tolvarin");
      listed.push_back({item->path, item->product_id, item->usage_page, item->usage,
                        item->release_number, item->product_string});
    }
    hid_->free_enumeration(list);
    return listed;
  }
};

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST_F(EnumerationTest, ReceiverShowsOneCommandCollectionAmongThreeMi02Paths) {
  std::vector<Listed> listed = List(0, 0);
  ASSERT_EQ(listed.size(), 5u);
  int commands = 0;
  int mi02 = 0;
  for (const Listed& item : listed) {
    EXPECT_EQ(item.pid, kReceiverPid);
    EXPECT_EQ(item.product, L"R480 2.4G Receiver");
    EXPECT_EQ(item.release, 0x0102);
    if (item.usage_page == 0xFF02 && item.usage == 2) ++commands;
    // Upper-casing first lets the search match whichever case the library uses in its paths.
    if (Upper(item.path).find("MI_02") != std::string::npos) ++mi02;
  }
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(mi02, 3);

  hid_device* device = OpenCommand(Device::Receiver);
  ASSERT_NE(device, nullptr);
  wchar_t text[64];
  ASSERT_EQ(hid_->get_product_string(device, text, 64), 0);
  EXPECT_STREQ(text, L"R480 2.4G Receiver");
  // The length counts wide characters including the terminator, so 4 leaves room for three
  // letters.
  ASSERT_EQ(hid_->get_manufacturer_string(device, text, 4), 0);
  EXPECT_STREQ(text, L"Tol");  // cut to the buffer, always terminated
}

TEST_F(EnumerationTest, CableAndReceiverHaveTheirOwnPathsAndReleaseNumbers) {
  mousesim::ControlSettings both = control_;
  both.cable = true;
  both.cable_release = 0x0205;
  Control(both);
  // Five collections from the cable and five from the receiver.
  EXPECT_EQ(List(0, 0).size(), 10u);
  std::vector<Listed> cable = List(kVendor, kCablePid);
  std::vector<Listed> receiver = List(kVendor, kReceiverPid);
  ASSERT_EQ(cable.size(), 5u);
  ASSERT_EQ(receiver.size(), 5u);
  // The sizes asserted above keep receiver[i] in range.
  for (size_t i = 0; i < cable.size(); ++i) {
    EXPECT_EQ(cable[i].release, 0x0205);
    EXPECT_EQ(cable[i].product, L"R480 Gaming Mouse");
    EXPECT_EQ(receiver[i].release, 0x0102);
    EXPECT_NE(Upper(cable[i].path), Upper(receiver[i].path));
  }
  EXPECT_TRUE(List(0x1234, 0).empty());
}

TEST_F(EnumerationTest, NothingPluggedListsAndOpensNothing) {
  hid_device_info* list = hid_->enumerate(0, 0);
  ASSERT_NE(list, nullptr);
  // Copied because free_enumeration releases the path along with the list.
  const std::string known_path = list->path;
  hid_->free_enumeration(list);

  mousesim::ControlSettings none = control_;
  none.receiver = false;
  Control(none);
  EXPECT_EQ(hid_->enumerate(0, 0), nullptr);
  EXPECT_EQ(hid_->open_path(known_path.c_str()), nullptr);
  EXPECT_EQ(hid_->open(kVendor, kReceiverPid, nullptr), nullptr);
}

TEST_F(EnumerationTest, OpenByIdsTakesTheFirstCollectionAndReadsCanPoll) {
  hid_device* first = hid_->open(kVendor, kReceiverPid, nullptr);
  ASSERT_NE(first, nullptr);
  // This handle did not come from OpenCommand, so it is added here for TearDown to close.
  opened_.push_back(first);
  // Starts as "x" so that an empty result proves the call wrote the buffer.
  wchar_t serial[8] = L"x";
  EXPECT_EQ(hid_->get_serial_number_string(first, serial, 8), 0);
  EXPECT_STREQ(serial, L"");
  EXPECT_EQ(Send(first, Frame(Device::Receiver, 0xFD, {})), -1);  // the mouse collection
  EXPECT_EQ(hid_->open(kVendor, kReceiverPid, L"123"), nullptr);

  hid_device* command = OpenCommand(Device::Receiver);
  ASSERT_NE(command, nullptr);
  // Without this, the read below would block, as no report is waiting yet.
  ASSERT_EQ(hid_->set_nonblocking(command, 1), 0);
  Report report;
  EXPECT_EQ(hid_->read(command, report.data(), report.size()), 0);
  ASSERT_EQ(Send(command, Frame(Device::Receiver, 0xFD, {})), 65);
  // A non-blocking read does not wait, so the reply must be queued by the time the write returns.
  EXPECT_EQ(hid_->read(command, report.data(), report.size()), 64);
  EXPECT_EQ(report[0], 0xAA);
}

}  // namespace
}  // namespace simtest
