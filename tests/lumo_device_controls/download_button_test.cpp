// The download button: a push button until a download runs, then one bar
// of the progress whatever the mouse does, and a button again at 0.
#include <gtest/gtest.h>

#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/download_button.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

// At 200 pixels one percent of progress is 2 pixels, which the cases below rely on.
const CRect kButton(40, 40, 240, 76);  // 200 wide
// The left sample lies 10 pixels in, covered from above 5 percent; the right one lies 190 pixels
// in, covered only near the end.
const CPoint kLeftEnd(kButton.left + 10, kButton.top + 5);
const CPoint kRightEnd(kButton.right - 10, kButton.top + 5);

class DownloadButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    auto* page = new MPanel(h.Dialog().GetObjectFace(), 50, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page);
    button = dynamic_cast<DownloadButton*>(page->CreateControl(L"DownloadButton", 134, kButton, L"Download", 1, 1));
    ASSERT_NE(button, nullptr);
    // Four frames in four colours: 0 is the normal look, 1 serves both as the hover look and as
    // the filled part of the bar, and 3 is the disabled look.
    button->SetImage(MakeStrip(L"download.png", 20, 20, {kFrameColours.begin(), kFrameColours.begin() + 4}).c_str(),
                     4);
  }
  ControlHarness h;
  DownloadButton* button = nullptr;
};

TEST_F(DownloadButtonTest, OnlyAPanelCreatesIt) {
  EXPECT_EQ(h.Dialog().CreateControl(L"DownloadButton", 1, kButton, L"", 1, 1), nullptr);
}

TEST_F(DownloadButtonTest, ARunningDownloadFillsItsShareWithFrameOneInEveryState) {
  // At 40 percent the bar ends 80 pixels in, between the two samples, so only the left one
  // changes. A negative percentage looks the same as 0.
  const struct {
    int percent;
    unsigned left, right;
  } cases[] = {{0, kFrameColours[0], kFrameColours[0]},
               {3, kFrameColours[0], kFrameColours[0]},  // 6 pixels: short of the sample point
               {40, kFrameColours[1], kFrameColours[0]},
               {100, kFrameColours[1], kFrameColours[1]},
               {-5, kFrameColours[0], kFrameColours[0]}};
  for (const auto& c : cases) {
    button->SetDownloadProcess(c.percent);
    EXPECT_EQ(h.Rgb(kLeftEnd), c.left) << c.percent << "%";
    EXPECT_EQ(h.Rgb(kRightEnd), c.right) << c.percent << "%";
  }
  button->SetDownloadProcess(40);
  // The right end lies beyond the 80 filled pixels. Frame 1 there could only come from the hover
  // look, so frame 0 proves that the bar ignores the mouse.
  h.MoveTo(kRightEnd);
  EXPECT_EQ(h.Rgb(kRightEnd), kFrameColours[0]) << "hovered, still the bar";
  h.Press();
  EXPECT_EQ(h.Rgb(kRightEnd), kFrameColours[0]) << "pressed, still the bar";
  h.Release();
  button->SetDownloadProcess(0);
  // The pointer still rests on the button, so ending the download brings the hover look back
  // without a new mouse move.
  EXPECT_EQ(h.Rgb(kRightEnd), kFrameColours[1]) << "a button again, in its hover look";
  h.MoveTo(CPoint(400, 300));
  button->SetEnabled(0);
  EXPECT_EQ(h.Rgb(kLeftEnd), kFrameColours[3]);
}

TEST_F(DownloadButtonTest, PressAndReleaseInsideNotifyPressedThenClickedAlsoDuringADownload) {
  for (int percent : {0, 60}) {
    button->SetDownloadProcess(percent);
    h.Notes().clear();
    h.Click(kLeftEnd);
    EXPECT_EQ(h.Notes(), (std::vector<Note>{{134, NotifyPressed, 0, 0}, {134, NotifyClicked, 0, 0}})) << percent;
  }
  h.Notes().clear();
  // The progress is still 60 from the loop, so this also covers a press during a download that is
  // dragged off the button.
  h.Drag(kLeftEnd, CPoint(400, 300));
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{134, NotifyPressed, 0, 0}})) << "released outside";
}

}  // namespace
