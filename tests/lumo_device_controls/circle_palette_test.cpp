// The hue ring: picking by press and by drag, the dead centre and the area
// outside the ring, the drag slack, and the centre disc; turning the hue
// with the arrow keys, as a screen reader reads it.
#include <gtest/gtest.h>
#include <oleacc.h>

#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/circle_palette.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/support/accessible_reader_win32.h"

namespace {

const CRect kRing(100, 50, 231, 181);
const CPoint kCentre(100 + 65, 50 + 65);
// A ring of two halves: one colour left of the middle, another right of it.
constexpr unsigned kLeft = 0x2040C0;
constexpr unsigned kRight = 0x20C040;

long AsColorRef(unsigned rgb) { return static_cast<long>(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)); }

CRect ThumbAround(CPoint p) { return CRect(p.x - 5, p.y - 5, p.x + 5, p.y + 5); }

class CirclePaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Manager().EnableWndDrag(0);
    ring = h.Create<CirclePalette>(L"CirclePalette", 565, kRing);
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->SetImage(MakeStrip(L"ring_halves.png", 66, 131, {kLeft, kRight}).c_str(), 1));
    h.Pump();
  }
  // Where the mouse really is: absolute input may land a pixel off.
  CPoint Mouse() {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(h.Window(), &p);
    return p;
  }
  ControlHarness h;
  CirclePalette* ring = nullptr;
};

TEST_F(CirclePaletteTest, APressOnTheRingMovesTheThumbThereAndReportsTheColourUnderTheMouse) {
  const struct {
    CPoint at;
    std::vector<Note> notes;
  } cases[] = {
      {CPoint(kCentre.x - 50, kCentre.y), {{565, NotifyColorChanged, 0, AsColorRef(kLeft)}}},
      {CPoint(kCentre.x + 40, kCentre.y + 20), {{565, NotifyColorChanged, 0, AsColorRef(kRight)}}},
      {kCentre, {}},                                    // the dead centre
      {CPoint(kCentre.x + 20, kCentre.y + 20), {}},     // inside the ring (distance 28)
      {CPoint(kRing.left + 2, kRing.top + 2), {}},      // outside the ring, inside the control
  };
  CRect thumb = ring->GetThumbRect();
  for (const auto& c : cases) {
    h.Notes().clear();
    h.Click(c.at);
    EXPECT_EQ(h.Notes(), c.notes) << "at " << c.at.x << "," << c.at.y;
    if (!c.notes.empty()) thumb = ThumbAround(Mouse());
    EXPECT_EQ(ring->GetThumbRect(), thumb);
  }
  h.Notes().clear();
  h.Click(CPoint(kCentre.x + 40, kCentre.y + 20));
  EXPECT_TRUE(h.Notes().empty()) << "the thumb is already there";
}

TEST_F(CirclePaletteTest, DraggingTheThumbPicksAlongTheWayButNotWithinFivePixels) {
  const CPoint start = ring->GetThumbRect().CenterPoint();
  h.MoveTo(start);
  EXPECT_EQ(ring->GetMouseState(), CirclePalette::kOverThumb);
  h.Press();
  EXPECT_EQ(ring->GetMouseState(), CirclePalette::kDragging);
  const size_t after_press = h.Notes().size();
  h.MoveTo(CPoint(start.x + 3, start.y + 3));
  EXPECT_EQ(h.Notes().size(), after_press) << "within the slack";
  const CPoint left(kCentre.x - 55, kCentre.y + 10);
  h.MoveTo(left);
  h.Release();
  ASSERT_FALSE(h.Notes().empty());
  EXPECT_EQ(h.Notes().back(), (Note{565, NotifyColorChanged, 0, AsColorRef(kLeft)}));
  EXPECT_EQ(ring->GetThumbRect(), ThumbAround(Mouse()));
  EXPECT_EQ(ring->GetMouseState(), CirclePalette::kOverThumb);
}

TEST_F(CirclePaletteTest, TheSelectedColourFillsTheCentreDiscAndLeavesTheThumb) {
  const CRect thumb = ring->GetThumbRect();
  ring->SetSelectColor(RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(h.Rgb(kCentre), 0x123456u);
  EXPECT_EQ(h.Rgb(CPoint(kCentre.x + 18, kCentre.y)), 0x123456u) << "a disc 40 pixels across";
  EXPECT_EQ(ring->GetThumbRect(), thumb);
  EXPECT_TRUE(h.Notes().empty());
}

// Keys turn the hue picked last ten degrees a press and report the hue's own
// colour, the thumb at the hue's place: red at the top, growing clockwise.
TEST_F(CirclePaletteTest, ArrowsTurnTheHueAndReportItsColour) {
  ring->SetTooltip(L"Hue");
  h.Key(VK_TAB);
  ASSERT_EQ(h.Manager().GetFocusControl(), ring);
  // Where the thumb lies from the centre: -1 left or above, 0 level, 1 right or below.
  const struct {
    UINT vk;
    int hue;
    int across, down;
  } steps[] = {{VK_LEFT, 350, -1, -1}, {VK_UP, 340, -1, -1}, {VK_RIGHT, 350, -1, -1},
               {VK_DOWN, 0, 0, -1}, {VK_RIGHT, 10, 1, -1}};
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const auto& step : steps) {
    h.Notes().clear();
    h.Key(step.vk);
    const long colour = static_cast<long>(CirclePalette::HueColour(step.hue));
    EXPECT_EQ(h.Notes(), (std::vector<Note>{{565, NotifyColorChanged, 0, colour}})) << step.hue;
    std::vector<AccessibleChild> tree = ReadAccessibleChildren(h.Window());
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].role, ROLE_SYSTEM_SLIDER);
    EXPECT_EQ(tree[0].name, L"Hue");
    EXPECT_EQ(tree[0].value, std::to_wstring(step.hue));
    const CPoint thumb = ring->GetThumbRect().CenterPoint();
    const int d = ring->GetDistanse(thumb);
    EXPECT_TRUE(d > CirclePalette::kInnerRadius + 5 && d < CirclePalette::kOuterRadius - 5) << d;
    EXPECT_EQ(sign(thumb.x - kCentre.x), step.across) << step.hue;
    EXPECT_EQ(sign(thumb.y - kCentre.y), step.down) << step.hue;
  }
  EXPECT_EQ(CirclePalette::HueColour(0), RGB(255, 0, 0));
  EXPECT_EQ(CirclePalette::HueColour(120), RGB(0, 255, 0));
  EXPECT_EQ(CirclePalette::HueColour(240), RGB(0, 0, 255));

  // Every hue a key reaches reads back as itself: a full turn ends where it began.
  const CRect start = ring->GetThumbRect();
  for (int i = 0; i < 36; ++i) h.Key(VK_RIGHT);
  EXPECT_EQ(ReadAccessibleChildren(h.Window())[0].value, L"10");
  EXPECT_EQ(ring->GetThumbRect(), start);

  // From a colour picked by press, the right half's green (hue 132).
  h.Click(CPoint(kCentre.x + 40, kCentre.y + 20));
  EXPECT_EQ(ReadAccessibleChildren(h.Window())[0].value, L"132");
  h.Notes().clear();
  h.Key(VK_LEFT);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{565, NotifyColorChanged, 0, static_cast<long>(CirclePalette::HueColour(122))}}));
  EXPECT_EQ(ReadAccessibleChildren(h.Window())[0].value, L"122");
  EXPECT_GT(ring->GetThumbRect().CenterPoint().y, kCentre.y) << "hue 122 lies below right";
}

}  // namespace
