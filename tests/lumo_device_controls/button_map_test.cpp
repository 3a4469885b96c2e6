// The button list and the mouse callouts on a page of a real window: the
// item look-ups out of range, a press and release on an item and outside
// every item, and the selected and plain looks of rows and labels.
#include <gtest/gtest.h>

#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/button_map_ctrl.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/lumo_device_controls/pixel_count.h"

namespace {

// Rows are 32 pixels apart, so three rows take up roughly the top 96 of the 230 pixels and leave
// room for a press below them.
const CRect kList(20, 20, 280, 250);
const CRect kPicture(300, 20, 620, 220);
constexpr unsigned kSelectRgb = 0x10A8FD;
constexpr unsigned kRowRgb = 0x6D6D6D;

class ButtonMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    // The page starts at the window's origin, so the rectangles of its controls can be used as
    // window coordinates for clicks and pixel reads.
    page_ = new MPanel(h.Dialog().GetObjectFace(), 501, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page_);
  }
  // A point in row `row` of the list, clear of its texts.
  CPoint Row(int row) { return CPoint(kList.right - 4, kList.top + row * 32 + 3); }

  ControlHarness h;
  MPanel* page_ = nullptr;
};

TEST_F(ButtonMapTest, ListLookUpsOutOfRangeAreEmpty) {
  auto* list = dynamic_cast<MouseKeyCtrl*>(page_->CreateControl(L"MouseKeyCtrl", 516, kList, L"", 1, 1));
  ASSERT_NE(list, nullptr);
  list->AddItem(L"Left", L"Left click", 208);
  list->AddItem(L"Right", L"", 209);
  // Two items make 0 and 1 the valid indexes. One step past either end gives 0 or an empty text.
  EXPECT_EQ(list->GetItemKeyValue(1), 209);
  EXPECT_EQ(list->GetItemKeyValue(-1), 0);
  EXPECT_EQ(list->GetItemKeyValue(2), 0);
  EXPECT_EQ(list->GetItemKeyName(2), L"");
  EXPECT_EQ(list->GetItemKeyDesc(-1), L"");
  // This setter looks items up by key value, not by index, and returns 1 even for the unknown key
  // 999, which changes no item. SetItemText below takes an index.
  EXPECT_EQ(list->SetItemKeyDesc(999, L"x"), 1);
  EXPECT_EQ(list->GetItemKeyDesc(0), L"Left click");
  list->SetItemKeyDesc(209, L"Play");
  EXPECT_EQ(list->GetItemKeyDesc(1), L"Play");
  list->SetItemText(1, L"Right side");
  EXPECT_EQ(list->GetItemKeyName(1), L"Right side");
}

TEST_F(ButtonMapTest, APressSelectsARowAndAPressOutsideClearsIt) {
  auto* list = dynamic_cast<MouseKeyCtrl*>(page_->CreateControl(L"MouseKeyCtrl", 516, kList, L"", 1, 1));
  ASSERT_NE(list, nullptr);
  for (int key = 208; key < 211; ++key) list->AddItem(L"Name", L"Function", key);
  h.Pump();
  EXPECT_EQ(h.Rgb(Row(1)), kRowRgb);

  h.Click(Row(1));
  EXPECT_EQ(list->GetSelectItem(), 1);
  // A click on a row gives two notes, pressed and then clicked, both carrying the row index 1.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{516, NotifyPressed, 1, 0}, {516, NotifyClicked, 1, 0}}));
  EXPECT_EQ(h.Rgb(Row(1)), kSelectRgb);
  EXPECT_EQ(h.Rgb(Row(0)), kRowRgb);

  h.Notes().clear();
  h.Click(CPoint(kList.left + 20, kList.bottom - 5));  // below the last row
  EXPECT_EQ(list->GetSelectItem(), -1);
  // The press outside is still reported, with index -1 as an unsigned value, but no clicked note
  // follows.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{516, NotifyPressed, static_cast<unsigned>(-1), 0}}));
  EXPECT_EQ(h.Rgb(Row(1)), kRowRgb);
}

TEST_F(ButtonMapTest, CalloutLabelsSitBesideTheirLinesAndTakePresses) {
  auto* picture = dynamic_cast<MouseCtrl*>(page_->CreateControl(L"MouseCtrl", 517, kPicture, L"", 1, 1));
  ASSERT_NE(picture, nullptr);
  // Two frames of one colour each, the plain look first and the selected look second, so one pixel
  // tells which was drawn.
  const std::wstring strip = MakeStrip(L"key_labels.png", 66, 26, {kFrameColours[0], kFrameColours[1]});
  picture->SetImage(strip.c_str(), 2);
  // The points are relative to the picture, not to the window.
  picture->AddItem(L"", 209, 1, CPoint(20, 40), CPoint(100, 40));  // label right of x 100
  picture->AddItem(L"", 208, 0, CPoint(200, 120), CPoint(280, 120));  // label left of x 200
  EXPECT_EQ(picture->GetItemKeyValue(1), 208);
  EXPECT_EQ(picture->GetItemText(5), L"");
  picture->SetItemText(0, L"Play");
  EXPECT_EQ(picture->GetItemText(0), L"Play");

  // Both sample points lie just inside a label's edge, clear of its text. The left label is 66
  // wide and ends near x 200, so it starts near 134 and 136 falls within it.
  const CPoint right_label(kPicture.left + 104, kPicture.top + 30);
  const CPoint left_label(kPicture.left + 136, kPicture.top + 110);
  h.Pump();
  EXPECT_EQ(h.Rgb(right_label), kFrameColours[0]);
  EXPECT_EQ(h.Rgb(left_label), kFrameColours[0]);

  h.Click(left_label);
  // The index follows the order of adding: the left label was added second, so it is item 1
  // although its key value is the lower one.
  EXPECT_EQ(picture->GetSelectItem(), 1);
  EXPECT_EQ(h.Notes().back(), (Note{517, NotifyClicked, 1, 0}));
  EXPECT_EQ(h.Rgb(left_label), kFrameColours[1]);
  // Pixel (60, 40) is halfway along item 0's line from x 20 to 100, which must keep its plain grey
  // while item 1 is selected.
  EXPECT_EQ(h.Rgb(CPoint(kPicture.left + 60, kPicture.top + 40)), 0x6D6D6Du) << "the other item's line";
}

}  // namespace
