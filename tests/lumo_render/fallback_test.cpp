// Text in a face that lacks its characters: Chinese in Open Sans. The
// toolkit must draw it in a face that has them (under Wine the prefix's
// WenQuanYi Micro Hei) instead of the empty boxes Open Sans itself draws,
// and measure it as drawn.
#include "lumo/core/render/character_map.h"
#include "lumo/core/render/file_bytes.h"
#include "tests/lumo_render/render_fixture.h"
#include "tests/support/glyph_probe.h"

namespace {

// Draws the same Chinese character directly through GDI+ or GDI and again through MRender, then
// compares how much of the ink's height the middle covers. The direct drawing is the control: it
// shows that the font alone gives boxes, so a better result from MRender comes from the fallback.
// Character maps read from the two font files are checked on their own, and the last test holds a
// measured width against the columns that received ink.
const wchar_t kMiddle[] = L"\u4E2D";  // 中

// The bytes of Lumo.dll's embedded Open Sans Semibold.
std::vector<unsigned char> EmbeddedFont() {
  HMODULE lumo = ::GetModuleHandleW(L"Lumo.dll");
  HRSRC info = ::FindResourceW(lumo, MAKEINTRESOURCEW(LUMO_RES_FONT_SEMIBOLD), L"ttf");
  // Each lookup runs only if the one before it succeeded, so a missing resource ends as an empty
  // vector, which the test asserts against.
  HGLOBAL loaded = info ? ::LoadResource(lumo, info) : nullptr;
  const auto* bytes = static_cast<const unsigned char*>(loaded ? ::LockResource(loaded) : nullptr);
  if (!bytes) return {};
  return std::vector<unsigned char>(bytes, bytes + ::SizeofResource(lumo, info));
}

// The CJK face the Wine prefix was given.
std::vector<unsigned char> PrefixCjkFont() {
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  const std::vector<char> bytes = ReadFileBytes(std::wstring(windows) + L"\\Fonts\\wqy-microhei.ttc");
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

class FallbackTest : public EmbeddedFontTest {
 protected:
  // White text on black: how much of the ink's height its middle covers.
  static double Cover(Dib& dib) {
    // Red alone tells white from black; edge pixels smoothed to 128 or darker count as background.
    return MiddleStrokeCover(0, 0, dib.Width(), dib.Height(),
                             [&](int x, int y) { return Red(dib.Rgb(x, y)) > 128; });
  }
};

TEST_F(FallbackTest, CharacterMapsTellWhichFacesHaveChinese) {
  const std::vector<unsigned char> open_sans = EmbeddedFont();
  const std::vector<unsigned char> cjk = PrefixCjkFont();
  ASSERT_FALSE(open_sans.empty());
  ASSERT_FALSE(cjk.empty()) << "the Wine prefix has no WenQuanYi Micro Hei";
  const CharacterMap latin = CharacterMap::FromFontFile(open_sans.data(), open_sans.size());
  const CharacterMap chinese = CharacterMap::FromFontFile(cjk.data(), cjk.size());
  EXPECT_TRUE(latin.Has(U'A'));
  EXPECT_TRUE(latin.Has(U'\u00E9'));
  EXPECT_FALSE(latin.Has(U'\u4E2D'));
  EXPECT_EQ(latin.CountMissing(L"Apply\r\n"), 0u) << "line breaks need no glyph";
  // Only the two Chinese characters are missing; the space, O and K are in the font.
  EXPECT_EQ(latin.CountMissing(L"\u5E94\u7528 OK"), 2u);
  EXPECT_TRUE(chinese.Has(U'\u4E2D')) << "first font of a collection";
  EXPECT_TRUE(chinese.Has(U'A'));
  EXPECT_EQ(chinese.CountMissing(L"\u5E94\u7528 OK"), 0u);
  // Cut files read as fonts without characters, never past their end.
  for (size_t size : {size_t{0}, size_t{11}, size_t{200}}) {
    // The buffer stays whole and only the size shrinks, so a reader that ignored the size would
    // find the full font and the map would not be empty.
    EXPECT_TRUE(CharacterMap::FromFontFile(open_sans.data(), size).Empty()) << size;
  }
}

TEST_F(FallbackTest, ChineseIsDrawnWithGlyphsWhereOpenSansDrawsBoxes) {
  auto font = Font(40);
  ASSERT_TRUE(font);
  Gdiplus::StringFormat format;
  Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
  const Gdiplus::RectF box(4, 4, 72, 56);
  Dib boxes(80, 64), drawn(80, 64);
  boxes.Fill(0);
  drawn.Fill(0);
  {
    // The inner blocks destroy each Graphics before Cover reads the pixels, so GDI+ has finished
    // with the surface by then.
    Gdiplus::Graphics g(boxes.Dc());
    g.DrawString(kMiddle, -1, font.get(), box, &format, &white);
  }
  {
    Gdiplus::Graphics g(drawn.Dc());
    MRender::DrawString(g, kMiddle, *font, box, format, white);
  }
  // The character has a vertical stroke through its full height, so its middle is nearly all ink;
  // an empty box has ink there only at its top and bottom edges.
  EXPECT_LT(Cover(boxes), 0.4) << "Open Sans's own rendering is not an empty box";
  EXPECT_GT(Cover(drawn), 0.8);
}

TEST_F(FallbackTest, GdiTextFallsBackToo) {
  ScopedFont font = GdiFont(40);
  ASSERT_TRUE(font.Get());
  Dib boxes(80, 64), drawn(80, 64);
  boxes.Fill(0);
  drawn.Fill(0);
  RECT raw{4, 4, 76, 60};
  ::SetTextColor(boxes.Dc(), RGB(255, 255, 255));
  ::SetBkMode(boxes.Dc(), TRANSPARENT);
  {
    ScopedSelectObject select(boxes.Dc(), font.Get());
    ::DrawTextW(boxes.Dc(), kMiddle, -1, &raw, DT_SINGLELINE);
  }
  CRect box(4, 4, 76, 60);
  MRender::DrawTextW(drawn.Dc(), box, kMiddle, RGB(255, 255, 255), font.Get(), DT_SINGLELINE);
  EXPECT_LT(Cover(boxes), 0.4);
  EXPECT_GT(Cover(drawn), 0.8);
}

TEST_F(FallbackTest, MeasuredWidthIsTheDrawnWidth) {
  auto font = Font(24);
  ASSERT_TRUE(font);
  const std::wstring text = L"\u9F20\u6807\u5DF2\u8FDE\u63A5";  // 鼠标已连接
  const SIZE measured = MRender::GetTextBounds(*font, text);
  Dib dib(300, 60);
  dib.Fill(0);
  {
    Gdiplus::Graphics g(dib.Dc());
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    MRender::DrawString(g, text, *font, Gdiplus::RectF(0, 0, 300, 60), format, white);
  }
  // The bounds start crossed, at 300 and -1, so a surface without ink leaves right below left and
  // stops the test before a width is computed.
  int left = dib.Width(), right = -1;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (Red(dib.Rgb(x, y)) <= 64) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  ASSERT_GE(right, left);
  const int inked = right - left + 1;
  // With 110 inked columns, measured widths from 108 to 118 pass.
  EXPECT_GE(measured.cx + 2, inked);
  EXPECT_LE(measured.cx, inked + 8) << "measured as the boxes, drawn as the glyphs";
}

}  // namespace
