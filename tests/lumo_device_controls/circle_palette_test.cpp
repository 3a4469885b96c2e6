// The hue ring: picking by press and by drag, the dead centre and the area
// outside the ring, the drag slack, and the centre disc; turning the thumb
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

// The thumb starts up right of the centre; Left turns it towards the top and
// on into the left half, picking the colour under it at each step.
TEST_F(CirclePaletteTest, ArrowsTurnTheThumbAndReportTheColourUnderIt) {
  ring->SetTooltip(L"Hue");
  h.Key(VK_TAB);
  ASSERT_EQ(h.Manager().GetFocusControl(), ring);
  std::vector<unsigned> halves;
  for (int i = 0; i < 6; ++i) {
    h.Notes().clear();
    const CRect before = ring->GetThumbRect();
    h.Key(VK_LEFT);
    ASSERT_EQ(h.Notes().size(), 1u) << "step " << i;
    EXPECT_NE(ring->GetThumbRect(), before);
    const CPoint thumb = ring->GetThumbRect().CenterPoint();
    const int d = ring->GetDistanse(thumb);
    EXPECT_TRUE(d > CirclePalette::kInnerRadius + 5 && d < CirclePalette::kOuterRadius - 5) << d;
    EXPECT_EQ(h.Notes()[0].lparam, AsColorRef(thumb.x < kCentre.x ? kLeft : kRight)) << "step " << i;
    halves.push_back(thumb.x < kCentre.x);
  }
  EXPECT_EQ(halves, (std::vector<unsigned>{0, 0, 0, 0, 0, 1})) << "ten degrees a step";
  std::vector<AccessibleChild> tree = ReadAccessibleChildren(h.Window());
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].role, ROLE_SYSTEM_SLIDER);
  EXPECT_EQ(tree[0].name, L"Hue");
  EXPECT_EQ(tree[0].value, L"228") << "the left half's blue";

  h.Notes().clear();
  h.Key(VK_RIGHT);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{565, NotifyColorChanged, 0, AsColorRef(kRight)}}));
  EXPECT_EQ(ReadAccessibleChildren(h.Window())[0].value, L"132");
}

}  // namespace
