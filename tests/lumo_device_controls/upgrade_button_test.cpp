// The upgrade button: created by a panel, its update badge in each look,
// and the push-button notifications.
#include <gtest/gtest.h>

#include "lumo/controls/panel.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/upgrade_button.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

const CRect kButton(40, 40, 160, 76);
const CPoint kFace(44, 70);                             // clear of title and badge
const CPoint kDisc(kButton.right - 13, kButton.top + 8);  // inside the disc, left of the digit

// The button sits on a panel page because the dialog itself refuses to create this type. SetUp
// gives it a four-frame strip, and the tests tell its look from the frame colour under a probe
// point: 0 normal, 1 hover, 2 pressed, 3 disabled.
class UpgradeButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    auto* page = new MPanel(h.Dialog().GetObjectFace(), 54, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(page);
    // The cast gives null both for a refused creation and for a control of another type, so the
    // assertion below covers both.
    button = dynamic_cast<UpgradeButton*>(page->CreateControl(L"UpgradeButton", 137, kButton, L"Update", 1, 1));
    ASSERT_NE(button, nullptr);
    button->SetImage(MakeStrip(L"upgrade.png", 20, 20, {kFrameColours.begin(), kFrameColours.begin() + 4}).c_str(),
                     4);
  }
  ControlHarness h;
  UpgradeButton* button = nullptr;
};

TEST_F(UpgradeButtonTest, OnlyAPanelCreatesIt) {
  EXPECT_EQ(h.Dialog().CreateControl(L"UpgradeButton", 1, kButton, L"", 1, 1), nullptr);
}

TEST_F(UpgradeButtonTest, TheBadgeDiscShowsOnTheNormalLookOnly) {
  EXPECT_EQ(h.Rgb(kDisc), kFrameColours[0]) << "no update";
  button->SetUpgradeStatus(1);
  EXPECT_EQ(h.Rgb(kDisc), 0xFF0000u);
  EXPECT_EQ(h.Rgb(kFace), kFrameColours[0]);
  h.MoveTo(kFace);
  EXPECT_EQ(h.Rgb(kDisc), kFrameColours[1]) << "hover";
  // The pointer leaves the button first, so that the disabled check starts from the normal look
  // and not from hover.
  h.MoveTo(CPoint(400, 300));
  button->SetEnabled(0);
  EXPECT_EQ(h.Rgb(kDisc), kFrameColours[3]) << "disabled";
  button->SetEnabled(1);
  button->SetUpgradeStatus(0);
  EXPECT_EQ(h.Rgb(kDisc), kFrameColours[0]);
}

TEST_F(UpgradeButtonTest, PressAndReleaseInsideNotifyPressedThenClicked) {
  button->SetUpgradeStatus(1);
  h.MoveTo(kFace);
  h.Press();
  EXPECT_EQ(h.Rgb(kDisc), kFrameColours[2]) << "pressed, without the disc";
  h.Release();
  // The whole list is compared, so the hover that precedes the press must add no note of its own.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{137, NotifyPressed, 0, 0}, {137, NotifyClicked, 0, 0}}));
}

}  // namespace
