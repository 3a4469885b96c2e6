// Chinese titles in controls that draw text each of the toolkit's ways (GDI
// labels and check boxes, GDI+ buttons, the rich edit's text services) show
// glyphs, not the empty boxes of Open Sans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumo/controls/rich_edit.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/scoped_handles.h"
#include "lumo/core/tooltip_host.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/support/glyph_probe.h"

namespace {

const wchar_t kMiddle[] = L"\u4E2D";  // 中
const CRect kPlace(20, 20, 220, 90);

class ChineseTextTest : public ::testing::Test {
 protected:
  // Share of the white ink's height that its middle covers inside kPlace.
  double Cover() {
    const Surface& buffer = h.PaintedBuffer();
    return MiddleStrokeCover(kPlace.left, kPlace.top, kPlace.right, kPlace.bottom, [&](int x, int y) {
      const unsigned p = buffer.Pixel(x, y);
      return ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 160 && (p & 0xFF) > 160;
    });
  }
  ControlHarness h;
};

TEST_F(ChineseTextTest, EveryWayOfDrawingTextShowsTheGlyph) {
  for (const wchar_t* class_name : {L"MText", L"MButton", L"CCheckButton", L"MRichEdit"}) {
    h.Manager().ClearAllControls();
    auto* control = h.Create<MControlFont>(class_name, 5, kPlace, kMiddle);
    ASSERT_NE(control, nullptr) << class_name;
    control->SetFont(L"Open Sans Semibold", 40, 0);
    control->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    control->SetTitle(kMiddle);
    EXPECT_GT(Cover(), 0.8) << class_name;
  }
}

TEST_F(ChineseTextTest, RichEditChangesFaceWhenTheTextNeedsIt) {
  auto* edit = h.Create<MRichEdit>(L"MRichEdit", 5, kPlace, L"abc");
  ASSERT_TRUE(edit->HasTextServices());
  edit->SetFont(L"Open Sans Semibold", 40, 0);
  edit->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
  edit->SetSelAll();
  edit->ReplaceSel(kMiddle, TRUE);
  EXPECT_EQ(edit->GetTitle(), kMiddle);
  EXPECT_GT(Cover(), 0.8) << "text replaced through the text services";
  edit->Undo();
  EXPECT_GT(Cover(), 0.8) << "undo never brings the boxes back";
}

// The native tooltip (the name image buttons show on hover) in the face it
// draws with: every character has a glyph, the Chinese ones too.
TEST_F(ChineseTextTest, TooltipsDrawInAFaceWithTheTextsGlyphs) {
  for (const std::wstring text : {L"Close", L"\u5173\u95ED"}) {  // 关闭
    h.Manager().SetTooltip(text.c_str(), CRect(0, 0, 50, 20));
    const HWND tip = h.Manager().GetTooltipHost().Window();
    ASSERT_NE(tip, nullptr);
    ScopedGetDC dc(tip);
    ScopedSelectObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(tip, WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(text.size());
    ASSERT_NE(GetGlyphIndicesW(dc.Get(), text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS),
              GDI_ERROR);
    for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF);
  }
}

}  // namespace
