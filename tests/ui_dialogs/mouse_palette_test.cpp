// The DPI stage colour dialog: presets, apply and close, and the colour
// ring kept in step with the numbers when the toolkit has one.
#include "periconf/ui/dialogs/mouse_palette_dlg.h"

#include <gtest/gtest.h>

#include "lumo/controls/color_button.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/circle_palette.h"
#include "tests/support/modal_script_win32.h"
#include "tests/ui_dialogs/stand_in_window.h"

namespace {

// Control id of the first swatch. Preset k sits at kPreset + k, so the test that clicks kPreset +
// 2 chooses preset 2.
constexpr unsigned kPreset = MousePaletteDlg::kFirstPreset;

class MousePaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { StandInWindow(); }

  // Reads the selection from the swatches themselves, not from the dialog's own index. Gives -1
  // when no swatch is checked and -2 when more than one is: with 1 and 4 checked, selected goes
  // -1, 1, -2, and a third would leave it at -2.
  static int SelectedPreset(MDialog& dialog) {
    int selected = -1;
    for (int k = 0; k < MousePaletteDlg::kPresetCount; ++k) {
      auto* swatch = dynamic_cast<CColorButton*>(dialog.GetControl(kPreset + k));
      if (swatch && swatch->GetCheck()) selected = selected == -1 ? k : -2;
    }
    return selected;
  }
};

TEST_F(MousePaletteTest, ReturnsTheAppliedPresetAndItsColour) {
  int preset = -1;
  COLORREF colour = 1;
  ModalScript script;
  script.Then([&] {
          MDialog* dialog = FindDialog(L"Mouse PaletteDlg");
          ASSERT_NE(dialog, nullptr);
          EXPECT_EQ(SelectedPreset(*dialog), 4) << "the stage's colour is preset 4";
          ClickControl(*dialog, kPreset + 2);
        })
      .Then([&] {
        MDialog* dialog = FindDialog(L"Mouse PaletteDlg");
        ASSERT_NE(dialog, nullptr);
        // Exactly 2 also proves that preset 4 lost its check, since two checked swatches would
        // give -2.
        EXPECT_EQ(SelectedPreset(*dialog), 2);
        ClickControl(*dialog, MousePaletteDlg::kApply);
      });
  // A COLORREF is 0x00BBGGRR, so 0xC76EFF has red 0xFF, green 0x6E and blue 0xC7, and the 0xFF0000
  // expected below is pure blue. The call returns once the second step has clicked apply.
  script.Run([&] { colour = ShowMousePalette(StandInWindow(), 0xC76EFF, &preset); });
  EXPECT_EQ(colour, 0xFF0000u);
  EXPECT_EQ(preset, 2);
}

TEST_F(MousePaletteTest, ClosingGivesNoColour) {
  int preset = -1;
  // Starts at 1 so that the 0 expected at the end can only be what ShowMousePalette returned.
  COLORREF colour = 1;
  ModalScript script;
  script.Then([&] { ClickControl(*FindDialog(L"Mouse PaletteDlg"), kPreset + 1); }).Then([&] {
    ClickControl(*FindDialog(L"Mouse PaletteDlg"), MousePaletteDlg::kClose);
  });
  script.Run([&] { colour = ShowMousePalette(StandInWindow(), 0x123456, &preset); });
  EXPECT_EQ(colour, 0u) << "the stage keeps its colour";
}

TEST_F(MousePaletteTest, PickedAndTypedColoursKeepTheNumbersInStep) {
  // Made here rather than through ShowMousePalette, so the steps can reach its controls and its
  // colour and index can be read after the modal loop has ended.
  MousePaletteDlg dialog;
  dialog.SetColor(0x0000FF);
  auto number = [&](int i) { return dialog.GetControl(MousePaletteDlg::kFirstNumber + i); };
  auto title = [&](int i) { return dynamic_cast<MControlFont*>(number(i))->GetTitle(); };
  ModalScript script;
  script.Then([&] {
          auto* ring = dynamic_cast<CirclePalette*>(dialog.GetControl(MousePaletteDlg::kRing));
          ASSERT_NE(ring, nullptr);
          EXPECT_EQ(ring->GetImagePath(), L"img_circlepalette.png");
          // What the ring tells its parent when the user picks a colour on it.
          ring->SendMessageW(NotifyColorChanged, 0, static_cast<long>(RGB(0x56, 0x34, 0x12)));
          EXPECT_EQ(title(0) + L" " + title(1) + L" " + title(2), L"86 52 18");
          EXPECT_EQ(SelectedPreset(dialog), -1) << "no preset has that colour";
          dynamic_cast<MControlFont*>(number(0))->SetTitle(L"300");
          // The text has to be set before this message is sent, so that the dialog finds 300 in
          // the box when the edit ends.
          number(0)->SendMessageW(NotifyEditHidden);
          EXPECT_EQ(title(0), L"255") << "kept within 0..255 and written back";
        })
      .Then([&] { ClickControl(dialog, MousePaletteDlg::kApply); });
  script.Run([&] {
    ASSERT_TRUE(dialog.Create(StandInWindow()));
    dialog.ShowModal(SW_SHOW);
  });
  // Only red was clamped; green 0x34 and blue 0x12 are still those the ring sent.
  EXPECT_EQ(dialog.GetColor(), RGB(255, 0x34, 0x12));
  // No swatch is clicked in this test, and SelectedPreset gave -1 above, so the index does not
  // follow the checks on the swatches.
  EXPECT_EQ(dialog.GetPresetIndex(), 0) << "the preset chosen last";
}

}  // namespace
