// The device list: which devices get rows and in what order, the look of a
// connected and a silent row, selection by press, and its items changed by
// a second thread while the window paints and hit-tests.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/device_ctrl.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/lumo_device_controls/pixel_count.h"

namespace {

const CRect kList(20, 20, 370, 300);  // room for six rows

// A point of row `row` clear of the centred name.
CPoint RowCorner(int row) { return CPoint(kList.left + 3, kList.top + 3 + row * CDeviceCtrl::kRowStep); }

class DeviceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    strip_ = MakeStrip(L"device_rows.png", 20, 10, {kFrameColours.begin(), kFrameColours.begin() + 4});
  }
  CDeviceCtrl* MakeList(MPanel* panel = nullptr) {
    MControl* made = panel ? panel->CreateControl(L"CDeviceCtrl", 56, kList, L"", 1, 1)
                           : h.Dialog().CreateControl(L"CDeviceCtrl", 56, kList, L"", 1, 1);
    auto* list = dynamic_cast<CDeviceCtrl*>(made);
    if (list) list->SetImage(strip_.c_str(), 4);
    return list;
  }
  int CountInRow(int row, unsigned rgb) {
    const int top = kList.top + row * CDeviceCtrl::kRowStep;
    return CountPixels(h, CRect(kList.left, top, kList.right, top + CDeviceCtrl::kRowHeight), rgb);
  }

  ControlHarness h;
  std::wstring strip_;
};

TEST_F(DeviceListTest, ConnectedDevicesComeFirstThenSilentOnesAndAbsentOnesGetNoRow) {
  CDeviceCtrl* list = MakeList();
  ASSERT_NE(list, nullptr);
  list->SetFont(L"Open Sans Semibold", 20, 1);
  list->SetTextColor(Gdiplus::Color(0xFF0FA8FD));
  const unsigned background = h.Rgb(RowCorner(0));
  list->AddDevice(L"Silent", 0, 0, 701, false);
  list->AddDevice(L"Absent", 0, 0, 702, false);
  list->AddDevice(L"Linked", 0, 0, 703, false);
  EXPECT_EQ(h.Rgb(RowCorner(0)), background) << "nothing is present yet";
  EXPECT_EQ(list->GetCurDeviceType(), 0);

  list->SetDeviceState(701, 2);
  list->SetDeviceState(703, 1);
  EXPECT_EQ(h.Rgb(RowCorner(0)), kFrameColours[0]) << "the connected device, though added last";
  EXPECT_EQ(h.Rgb(RowCorner(1)), kFrameColours[3]) << "the silent device";
  EXPECT_EQ(h.Rgb(RowCorner(2)), background) << "the absent device";
  EXPECT_EQ(h.Rgb(CPoint(kList.left + 3, kList.top + CDeviceCtrl::kRowHeight + 2)), background) << "the gap";
  EXPECT_GT(CountInRow(0, 0x0FA8FD), 0) << "the connected name in the text colour";
  EXPECT_EQ(CountInRow(0, 0x808080), 0);
  EXPECT_GT(CountInRow(1, 0x808080), 0) << "the silent name in grey";
  EXPECT_EQ(list->GetCurDeviceType(), 703) << "the last device given a state";

  list->SetDeviceState(999, 1);
  EXPECT_EQ(list->GetCurDeviceType(), 703) << "an unknown device type changes nothing";

  list->ResetAllState();
  EXPECT_EQ(h.Rgb(RowCorner(0)), background);
  EXPECT_EQ(list->GetCurDeviceType(), 0) << "nothing connected, whatever was selected";

  list->AddDevice(L"Flagged", 0, 0, 704, true);
  EXPECT_EQ(h.Rgb(RowCorner(0)), kFrameColours[3]) << "a flagged device starts present but silent";
  list->ClearList();
  EXPECT_EQ(h.Rgb(RowCorner(0)), background);
  EXPECT_EQ(list->GetCurDeviceType(), 0);
}

TEST_F(DeviceListTest, PressingARowSelectsItsDeviceAndReportsItsIndexOnly) {
  CDeviceCtrl* list = MakeList();
  list->AddDevice(L"First", 0, 0, 701, false);
  list->AddDevice(L"Second", 0, 0, 702, false);
  list->SetDeviceState(701, 2);
  list->SetDeviceState(702, 1);  // row 0: item 1, row 1: item 0
  const struct {
    CPoint at;
    std::vector<Note> notes;
    int selected_type;
  } cases[] = {
      {RowCorner(1), {{56, NotifyPressed, 0, 0}}, 701},
      {RowCorner(0), {{56, NotifyPressed, 1, 0}}, 702},
      {CPoint(kList.left + 3, kList.top + CDeviceCtrl::kRowHeight + 2), {}, 702},  // between the rows
      {RowCorner(2), {}, 702},                                                      // below the last row
  };
  for (const auto& c : cases) {
    h.Notes().clear();
    h.Click(c.at);
    EXPECT_EQ(h.Notes(), c.notes) << "at " << c.at.x << "," << c.at.y;
    EXPECT_EQ(list->GetCurDeviceType(), c.selected_type);
  }
  h.MoveTo(RowCorner(0));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

// Discovery changes the items on the worker thread while the window paints
// them and hit-tests the mouse against them; the list sits in a panel, whose
// lock the window holds while painting, as on the home page.
TEST_F(DeviceListTest, ItemsChangedByAnotherThreadWhileTheWindowPaintsAndHitTests) {
  auto* page = new MPanel(h.Dialog().GetObjectFace(), 50, CRect(0, 0, 640, 400), 1);
  h.Manager().AddControl(page);
  CDeviceCtrl* list = MakeList(page);
  ASSERT_NE(list, nullptr);
  // The worker starts once the window is busy and does a fixed number of
  // rounds (so the window's message handling, which never runs dry while
  // the list keeps changing, ends); the window paints, handles its messages
  // and moves the mouse over the rows until the worker is done.
  constexpr int kRounds = 150;
  std::atomic<int> passes{0};
  std::atomic<bool> done{false};
  auto round = [list](int i) {
    list->ClearList();
    for (int type = 701; type <= 706; ++type) list->AddDevice(L"Mouse", 0, 0, type, type % 2 == 0);
    list->ResetAllState();
    for (int type = 701; type <= 706; ++type) list->SetDeviceState(type, 1 + (type + i) % 2);
    list->GetCurDeviceType();
  };
  std::thread discovery([&] {
    while (passes == 0) Sleep(1);
    for (int i = 0; i < kRounds; ++i) {
      round(i);
      Sleep(1);  // a worker's passes are spaced
    }
    round(1);  // ends with 701, 703, 705 connected, 702, 704, 706 silent
    done = true;
  });
  for (int pass = 0; !done; ++pass) {
    h.Rgb(RowCorner(pass % 6));
    passes = pass + 1;
    h.MoveTo(RowCorner(pass % 6));
  }
  discovery.join();
  h.Pump();
  EXPECT_EQ(list->GetItemCount(), 6);
  EXPECT_EQ(list->GetCurDeviceType(), 706);
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(h.Rgb(RowCorner(row)), row < 3 ? kFrameColours[0] : kFrameColours[3]) << "row " << row;
  }
}

}  // namespace
