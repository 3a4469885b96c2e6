// The HSL colour pickers: MPalette's colour model, its field and saturation
// bar under the mouse; the preset row of CColorSelect; CColorPalette, whose
// parts follow one another whichever the user changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "lumo/controls/color_button.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/spin_button.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/color_palette.h"
#include "lumo/device_controls/color_select.h"
#include "lumo/device_controls/palette.h"
#include "tests/lumo_controls/control_harness.h"

namespace {

class ColourPickersTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Manager().EnableWndDrag(0); }
  ControlHarness h;
};

TEST(PaletteColourModel, HueSaturationAndLightnessGiveTheUsualColours) {
  // Saturation and lightness run to 200, with lightness 100 as the half. Colours have blue in the
  // high byte, so red is 0x0000FF. For 180, 100, 150 the lightness is 0.75 and the saturation 0.5,
  // so the channels lie 0.125 either side of 0.75: 0.625 gives 0x9F for red, and 0.875 gives 0xDF
  // for green and blue.
  const struct {
    int hue, saturation, lightness;
    unsigned long colour;
  } cases[] = {{0, 200, 100, 0x0000FF},   {120, 200, 100, 0x00FF00}, {240, 200, 100, 0xFF0000},
               {360, 200, 100, 0x0000FF}, {77, 0, 100, 0x808080},    {60, 200, 200, 0xFFFFFF},
               {0, 200, 50, 0x000080},    {180, 100, 150, 0xDFDF9F}};
  for (const auto& c : cases) {
    EXPECT_EQ(MPalette::HslToColor(c.hue, c.saturation, c.lightness), c.colour)
        << c.hue << "," << c.saturation << "," << c.lightness;
  }
}

// Field (20, 20)-(262, 170): 242 wide, 150 high; bar strip from x = 268.
TEST_F(ColourPickersTest, PaletteFieldPressPicksHueAndLightnessAndNotifiesTheColour) {
  auto* palette = h.Create<MPalette>(L"MPalette", 620, CRect(20, 20, 300, 200));
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->GetFieldRect(), CRect(20, 20, 262, 170));
  // The pixel reader puts red in the high byte, the reverse of the control's colours. Two columns
  // in give 2 * 360 / 242, about 3, and 67 rows down give 67 * 180 / 150 + 20, about 100 of 200.
  const unsigned red = h.Rgb(CPoint(22, 87));  // hue ≈ 3, lightness ≈ 0.5
  EXPECT_GE(red >> 16, 0xF0u);
  EXPECT_LE((red >> 8) & 0xFF, 0x20u);
  EXPECT_LE(red & 0xFF, 0x08u);

  // 121 of 242 columns is half of 360 degrees, and 75 of 150 rows is half of the 180 lightness
  // steps, added to the 20 at the top edge.
  h.Click(CPoint(20 + 121, 20 + 75));  // hue 180, lightness 110
  // The system's input queue may land a pixel off the point asked for.
  EXPECT_NEAR(palette->GetHue(), 180, 3);
  EXPECT_NEAR(palette->GetLightness(), 110, 3);
  EXPECT_EQ(palette->GetSaturation(), 200) << "as it was";
  // Worked out from where the press really landed, so the exact comparisons below hold even when
  // the mouse is a pixel off.
  const unsigned long picked = MPalette::HslToColor(palette->GetHue(), 200, palette->GetLightness());
  EXPECT_EQ(palette->GetSelectColor(), picked);
  // For a press the palette puts the colour in wparam and leaves lparam 0, unlike CColorSelect and
  // CColorPalette, which use lparam.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{620, NotifyColorChanged, static_cast<unsigned>(picked), 0}}));
  h.Notes().clear();
  h.Click(CPoint(20 + 121, 20 + 75));
  EXPECT_TRUE(h.Notes().empty()) << "the same colour again";
  // y 185 is below the field's bottom at 170 but still inside the control, which ends at 200.
  h.Click(CPoint(20 + 121, 185));
  EXPECT_TRUE(h.Notes().empty()) << "below the field";
}

TEST_F(ColourPickersTest, PaletteBarDragSetsSaturationWithoutTheColourInItsNotes) {
  auto* palette = h.Create<MPalette>(L"MPalette", 620, CRect(20, 20, 300, 200));
  ASSERT_NE(palette, nullptr);
  const int bar_x = palette->GetBarRect().left + 8;
  // The bar maps its 150 rows to 200 saturation steps, so ending 120 rows down gives 120 * 200 /
  // 150 = 160.
  h.Drag(CPoint(bar_x, 20 + 30), CPoint(bar_x, 20 + 120));
  EXPECT_NEAR(palette->GetSaturation(), 160, 3);
  // Hue 180 and lightness 120 are the palette's starting values; dragging on the bar must leave
  // them alone.
  EXPECT_EQ(palette->GetSelectColor(), MPalette::HslToColor(180, palette->GetSaturation(), 120));
  ASSERT_EQ(h.Notes().size(), 3u) << "the press and two moves";
  EXPECT_NE(h.Notes()[0].wparam, 0u) << "the press names its colour";
  EXPECT_EQ(h.Notes()[0].code, unsigned{NotifyColorChanged});
  // Notes sent while dragging have both parameters 0, so a listener has to ask the palette for its
  // colour and must not read 0 as black.
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(h.Notes()[i], (Note{620, NotifyColorChanged, 0, 0})) << i;
  // The bar runs from grey at its top to the full hue at its bottom.
  auto spread = [](unsigned rgb) {
    // The distance between the strongest and weakest channel: 0 for a pure grey, large for a vivid
    // colour. The limits below leave room for sampling slightly inside the bar's ends.
    const int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b});
  };
  EXPECT_LE(spread(h.Rgb(CPoint(bar_x, 21))), 4);
  EXPECT_GE(spread(h.Rgb(CPoint(bar_x, 168))), 180);
}

TEST_F(ColourPickersTest, PaletteSetSelectColorMovesTheThumbWithoutANote) {
  auto* palette = h.Create<MPalette>(L"MPalette", 620, CRect(20, 20, 300, 200));
  ASSERT_NE(palette, nullptr);
  palette->SetSelectColor(0x00FF00);  // green: hue 120, full saturation, lightness 0.5
  EXPECT_EQ(palette->GetHue(), 120);
  EXPECT_EQ(palette->GetSaturation(), 200);
  EXPECT_EQ(palette->GetLightness(), 100);
  // Hue 120 is a third of the width. Lightness 100 is 80 steps above the field's lowest value of
  // 20, so the thumb sits 80 * 150 / 180 = 66 rows down.
  EXPECT_EQ(palette->GetThumbPoint(), CPoint(20 + 242 / 3, 20 + 80 * 150 / 180));
  EXPECT_EQ(palette->GetSelectColor(), 0x00FF00u);
  // Black has lightness 0, which no row of the field stands for, so the value is raised to the
  // minimum.
  palette->SetSelectColor(0x000000);
  EXPECT_EQ(palette->GetLightness(), int{MPalette::kMinLightness}) << "kept within the field";
  EXPECT_TRUE(h.Notes().empty());
}

// Gives null if the control found is not a colour button, so callers can assert on the result.
CColorButton* Swatch(MControl* panel, unsigned id) { return dynamic_cast<CColorButton*>(panel->GetControl(id)); }

TEST_F(ColourPickersTest, ColorSelectReportsTheClickedPresetAndChecksByIndex) {
  auto* select = h.Create<CColorSelect>(L"CColorSelect", 90, CRect(20, 200, 300, 230));
  ASSERT_NE(select, nullptr);
  for (int i = 0; i < 7; ++i) ASSERT_NE(Swatch(select, CColorSelect::kFirstSwatchId + i), nullptr) << i;
  // The swatch ids run from 632 to 638, so 635 is index 3. That index comes back in wparam and the
  // colour in lparam.
  h.Click(Swatch(select, 635)->GetRect().CenterPoint());
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{90, NotifyColorChanged, 3, 0x00FF00}}))
      << "the swatch's own notes stay inside";
  EXPECT_EQ(Swatch(select, 635)->GetCheck(), 1);

  // The cases run in order on one control, so each also checks that the swatch checked before it
  // is released. Index -1 clears the row from both ends.
  const struct {
    int index;
    int checked;  // -1 none
  } cases[] = {{5, 5}, {0, 0}, {-1, -1}, {6, 6}, {-1, -1}};
  for (const auto& c : cases) {
    select->SetColorIndex(c.index);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Swatch(select, 632 + i)->GetCheck(), i == c.checked ? 1 : 0) << "index " << c.index << ", swatch " << i;
    }
  }
}

class ColorPaletteTest : public ColourPickersTest {
 protected:
  void SetUp() override {
    ColourPickersTest::SetUp();
    picker = h.Create<CColorPalette>(L"CColorPalette", 95, CRect(20, 20, 440, 270));
    ASSERT_NE(picker, nullptr);
    picker->SetImage(L"img_edit.png", 4);
    hex = dynamic_cast<MEdit*>(picker->GetControl(CColorPalette::kHexId));
    for (int i = 0; i < 3; ++i) {
      // The three channel ids follow one another in the order red, green, blue.
      channels[i] = dynamic_cast<MSpinButton*>(picker->GetControl(CColorPalette::kRedId + i));
    }
    ASSERT_TRUE(hex && channels[0] && channels[1] && channels[2]);
  }
  // What every part shows.
  void ExpectShown(unsigned long colour, const char* step) {
    // Checks that no part lags behind after a change, whichever part caused it. The hex text must
    // match HexText exactly, so this does not suit a state where the user has typed lower-case
    // digits.
    EXPECT_EQ(picker->GetSelectColor(), colour) << step;
    EXPECT_EQ(channels[0]->GetCurValue(), int(GetRValue(colour))) << step;
    EXPECT_EQ(channels[1]->GetCurValue(), int(GetGValue(colour))) << step;
    EXPECT_EQ(channels[2]->GetCurValue(), int(GetBValue(colour))) << step;
    EXPECT_EQ(hex->GetTitleEx(), CColorPalette::HexText(colour)) << step;
    EXPECT_EQ(Swatch(picker, CColorPalette::kSwatchId)->GetColor(), colour) << step;
    auto* palette = dynamic_cast<MPalette*>(picker->GetControl(CColorPalette::kPaletteId));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetSelectColor(), colour) << step;
  }
  // Keeps the checks to colour changes, so other notes raised by the clicks do not count.
  std::vector<Note> ColourNotes() { return h.NotesWithCode(NotifyColorChanged); }

  CColorPalette* picker = nullptr;
  MEdit* hex = nullptr;
  MSpinButton* channels[3] = {};
};

TEST_F(ColorPaletteTest, APresetAFieldPressAndASpinStepEachReachEveryPart) {
  ExpectShown(0xFDA810, "at first");
  // The text is in red, green, blue order while the number has blue on top, so 0xFDA810 reads as
  // #10A8FD.
  EXPECT_EQ(hex->GetTitleEx(), L"#10A8FD");

  h.Click(Swatch(picker, CColorPalette::kFirstPresetId + 3)->GetRect().CenterPoint());
  ExpectShown(0x00FF00, "green preset");
  // Exactly one note, under the picker's own id: the updates it makes to its other parts must not
  // come back as further changes.
  EXPECT_EQ(ColourNotes(), (std::vector<Note>{{95, NotifyColorChanged, 0, 0x00FF00}}));

  h.Notes().clear();
  h.Click(CPoint(20 + 5, 20 + 120));  // the field's left edge: a light red
  auto* palette = dynamic_cast<MPalette*>(picker->GetControl(CColorPalette::kPaletteId));
  ASSERT_NE(palette, nullptr);
  // The field is 382 wide in this picker, so 5 columns give hue 4, and 120 rows down give 120 *
  // 180 / 150 + 20 = 164.
  EXPECT_NEAR(palette->GetHue(), 5 * 360 / 382, 3);
  EXPECT_NEAR(palette->GetLightness(), 120 * 180 / 150 + 20, 3);
  const unsigned long field = palette->GetSelectColor();
  // The saturation is still 200 because the green preset chosen before is fully saturated and a
  // field press does not alter it.
  EXPECT_EQ(field, MPalette::HslToColor(palette->GetHue(), 200, palette->GetLightness()));
  ExpectShown(field, "field press");
  EXPECT_EQ(ColourNotes(), (std::vector<Note>{{95, NotifyColorChanged, 0, static_cast<long>(field)}}));

  h.Notes().clear();
  MControl* up = channels[2]->GetControl(MSpinButton::kUpId);
  ASSERT_NE(up, nullptr);
  h.Click(up->GetRect().CenterPoint());
  // Blue is the high byte, so one step up adds 0x010000. The light red leaves blue well below 255,
  // so nothing overflows. The match must be exact in every part, so the palette may not round the
  // colour on its way through hue, saturation and lightness.
  const unsigned long bluer = field + 0x010000;
  ExpectShown(bluer, "blue up");
  EXPECT_EQ(ColourNotes(), (std::vector<Note>{{95, NotifyColorChanged, 0, static_cast<long>(bluer)}}));
}

TEST_F(ColorPaletteTest, TypedHexTakesEffectOnceComplete) {
  h.Click(hex->GetRect().CenterPoint());
  h.Key(VK_END);
  // Seven deletions from the end remove the # and the six digits.
  for (int i = 0; i < 7; ++i) h.Key(VK_BACK);
  h.Notes().clear();
  h.Type(L"ff80");
  EXPECT_TRUE(ColourNotes().empty()) << "not a colour yet";
  EXPECT_EQ(picker->GetSelectColor(), 0xFDA810u);
  // These two digits pass through the five-digit ff800 before the text is complete. The single
  // note shows that five digits are not taken as a colour either.
  h.Type(L"00");
  EXPECT_EQ(ColourNotes(), (std::vector<Note>{{95, NotifyColorChanged, 0, 0x0080FF}}));
  EXPECT_EQ(picker->GetSelectColor(), 0x0080FFu);
  EXPECT_EQ(channels[0]->GetCurValue(), 255);
  EXPECT_EQ(channels[1]->GetCurValue(), 128);
  EXPECT_EQ(Swatch(picker, CColorPalette::kFirstPresetId + 1)->GetCheck(), 1) << "the orange preset";
  EXPECT_EQ(hex->GetTitleEx(), L"ff8000") << "what the user typed stays";
}

// The # is optional and digits may be in either case, but there must be exactly six. "+12345" has
// the right length and would pass a general number parser, so a sign has to be refused explicitly.
TEST(ColorPaletteHex, OnlySixHexDigitsAreAColour) {
  const struct {
    const wchar_t* text;
    bool ok;
    unsigned long colour;
  } cases[] = {{L"#FF8000", true, 0x0080FF}, {L"00a0ff", true, 0xFFA000}, {L"#FF800", false, 0},
               {L"#FF80001", false, 0},     {L"GG0000", false, 0},        {L"", false, 0},
               {L"#", false, 0},            {L"+12345", false, 0}};
  for (const auto& c : cases) {
    unsigned long colour = 0;
    EXPECT_EQ(CColorPalette::ParseHex(c.text, &colour), c.ok) << c.text;
    // The output is compared for accepted texts alone; what it holds after a refusal is left open.
    if (c.ok) EXPECT_EQ(colour, c.colour) << c.text;
  }
  EXPECT_EQ(CColorPalette::HexText(0x0080FF), L"#FF8000");
}

}  // namespace
