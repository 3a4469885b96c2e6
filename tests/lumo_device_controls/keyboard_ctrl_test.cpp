// The keyboard picture in a real window, driven by real input at its keys'
// areas: click and right-click notifications, band selection, the colour
// toggle, the looks of modes 101 to 103, the animation's frame rate, the
// key tips, and choosing keys from the keyboard as a reader reads them.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <vector>

#include "lumo/controls/keyboard_tips.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "tests/lumo_controls/control_harness.h"
#include "tests/lumo_device_controls/pixel_count.h"
#include "tests/support/accessible_reader_win32.h"

namespace {

constexpr unsigned kId = 138;
// The control is 600 by 240 and the picture 580 by 200, which leaves 10 pixels free on each side
// and 40 below.
const CRect kControl(20, 20, 620, 260);
constexpr int kPictureWidth = 580, kPictureHeight = 200;
// These colours have red in the top byte, as the harness reads pixels. Colours passed to the
// control are COLORREFs with red in the lowest byte, so the two must not be mixed.
constexpr unsigned kPictureRgb = 0x202428;
constexpr unsigned kLitRgb = 0x10A8FD;
constexpr unsigned kBandRgb = 0x4CFF29;
constexpr unsigned kOutlineRgb = 0xFFAA00;
// A copy: the class's constant is not exported for reference use.
constexpr unsigned long kInsertColour = KeyboardCtrl::kInsertColour;

// One row of the test keyboard. The order of the table gives the keys their indexes, and the rects
// need Area() before they can be used as mouse positions.
struct SampleKey {
  const wchar_t* text;
  unsigned long value;
  CRect rect;  // on the picture
};
// A, B, C, D in a row; Space and Fn below.
const SampleKey kKeys[] = {{L"A", 4, {10, 10, 60, 60}},    {L"B", 5, {70, 10, 120, 60}},
                           {L"C", 6, {130, 10, 180, 60}},  {L"D", 7, {190, 10, 240, 60}},
                           {L"Space", 44, {10, 80, 240, 130}}, {L"Fn", 175, {400, 80, 450, 130}}};

class KeyboardCtrlTest : public ::testing::Test {
 protected:
  // Either part can be left out: no keys for the empty control, no picture for the plain mode. The
  // control may come back null, so the callers assert on it.
  KeyboardCtrl* Make(bool keys = true, bool picture = true) {
    h.Manager().EnableWndDrag(0);
    auto* kb = h.Create<KeyboardCtrl>(L"KeyboardCtrl", kId, kControl);
    if (!kb) return nullptr;
    if (picture) {
      kb->SetKeyboardImage(MakeStrip(L"keyboard_plain.png", kPictureWidth, kPictureHeight, {kPictureRgb}).c_str());
      // The picture's size is set apart from the image, and the centring is checked against these
      // numbers.
      kb->SetWidthAndHeight(kPictureWidth, kPictureHeight);
    }
    if (keys) {
      for (const SampleKey& key : kKeys) kb->AddKeyItem(key.text, key.text, key.value, key.rect);
    }
    h.Pump();
    return kb;
  }
  // A key's area in the window.
  CRect Area(KeyboardCtrl* kb, int index) {
    // Adds the control's corner and the picture's offset. Key A becomes (40, 30, 90, 80): left is
    // 20 + 10 + 10, top is 20 + 0 + 10.
    CRect r = kKeys[index].rect;
    r.OffsetRect(kControl.left + kb->GetPictureOffset().x, kControl.top + kb->GetPictureOffset().y);
    return r;
  }
  // A point inside a key, clear of its caption and its rounded corners.
  CPoint Edge(KeyboardCtrl* kb, int index) {
    const CRect r = Area(kb, index);
    return CPoint(r.left + 4, (r.top + r.bottom) / 2);
  }
  // Lists key values, not indexes, in the order the keys were added, so the expected lists have to
  // follow that order.
  std::vector<unsigned long> CheckedKeys(KeyboardCtrl* kb) {
    std::vector<unsigned long> checked;
    for (const KEY_INFO& item : kb->GetKeyItems()) {
      if (item.checked) checked.push_back(item.key_value);
    }
    return checked;
  }

  ControlHarness h;
};

TEST_F(KeyboardCtrlTest, PictureIsCentredAndKeysKeepTheirInsertionDefaults) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  // The picture is centred across only: (600 - 580) / 2 = 10 from the left and 0 from the top.
  EXPECT_EQ(kb->GetPictureOffset(), CPoint((kControl.Width() - kPictureWidth) / 2, 0));
  const std::vector<KEY_INFO> items = kb->GetKeyItems();
  ASSERT_EQ(items.size(), std::size(kKeys));
  EXPECT_EQ(items[4].index, 4);
  EXPECT_EQ(items[4].key_value, 44u);
  EXPECT_EQ(items[4].text, L"Space");
  EXPECT_EQ(items[4].colour, 0x00E1FFu);
  EXPECT_EQ(items[4].checked, 0);
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kSelect);
  EXPECT_EQ(h.Rgb(Edge(kb, 0)), kPictureRgb);
  // Two pixels in is still left of the picture, which starts at 10, so the dialog's own background
  // must show through.
  EXPECT_EQ(h.Rgb(CPoint(kControl.left + 2, kControl.top + 2)), h.Rgb(CPoint(2, 2))) << "left of the picture";
}

TEST_F(KeyboardCtrlTest, ClicksNotifyTheKeyOrMinusOneAndZero) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  h.Click(Area(kb, 1).CenterPoint());
  // The gap between A and B is 10 pixels wide, so 4 pixels past A's right edge hits neither.
  h.Click(CPoint(Area(kb, 0).right + 4, Area(kb, 0).top + 20));  // between A and B
  h.Click(Area(kb, 5).CenterPoint());
  // The third field is the key's index and the fourth its value. A click beside the keys sends -1
  // with the value 0.
  EXPECT_EQ(h.NotesWithCode(NotifyClicked),
            (std::vector<Note>{{kId, NotifyClicked, 1, 5}, {kId, NotifyClicked, static_cast<unsigned>(-1), 0},
                               {kId, NotifyClicked, 5, 175}}));
  EXPECT_EQ(kb->GetCurrentKeyValue(), 175u);
  EXPECT_EQ(kb->GetSelectItem(), 5);

  h.Notes().clear();
  // Fn is still selected from the clicks above, so a note sent before the selection moved would
  // name Fn instead of D.
  h.MoveTo(Area(kb, 3).CenterPoint());
  h.PressRight();
  h.ReleaseRight();
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{kId, NotifyRightClicked, 3, 7}})) << "the clicked key, not the one before";
  EXPECT_EQ(kb->GetSelectItem(), 3);

  // Beside the keys the selection stays.
  h.Notes().clear();
  h.MoveTo(CPoint(Area(kb, 3).right + 4, Area(kb, 3).top + 20));
  h.PressRight();
  h.ReleaseRight();
  // A right click beside the keys reports the key still selected, D, whereas a left click there
  // reports -1.
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{kId, NotifyRightClicked, 3, 7}}));
}

TEST_F(KeyboardCtrlTest, WithoutKeysEveryKeyOperationIsHarmless) {
  KeyboardCtrl* kb = Make(false);
  ASSERT_NE(kb, nullptr);
  kb->SetKeyCheck(4, 1);
  kb->SetKeyColor(4, 0x123456);
  kb->SetTipKey(4, L"x", L"y");
  // A frame has one byte per key, so without keys the 20 bytes cannot form one and the frame count
  // must stay 0. The temporary vector lives until the call has returned.
  kb->SetLightModeData(std::vector<unsigned char>(20, 7).data(), 20);
  EXPECT_EQ(kb->GetKeyColor(4), 0u);
  EXPECT_EQ(kb->GetCheckItemCount(), 0);
  EXPECT_EQ(kb->GetLightFrameCount(), 0);
  h.Click(CPoint(kControl.left + 50, kControl.top + 50));
  EXPECT_EQ(h.NotesWithCode(NotifyClicked),
            (std::vector<Note>{{kId, NotifyClicked, static_cast<unsigned>(-1), 0}}));
  EXPECT_EQ(kb->GetCurrentKeyValue(), 0u);
}

TEST_F(KeyboardCtrlTest, UnknownKeysChangeNothing) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  kb->SetKeyColor(999, 0x123456);
  kb->SetKeyCheck(999, 1);
  EXPECT_EQ(kb->GetKeyColor(999), 0u);
  EXPECT_EQ(kb->GetCheckItemCount(), 0);
  // The loop makes sure that an unknown value did not fall back to some existing key and recolour
  // it.
  for (const KEY_INFO& item : kb->GetKeyItems()) EXPECT_EQ(item.colour, kInsertColour);
}

// The checked list is compared only when a band is expected; for a short move the test expects the
// earlier check on Fn to remain.
struct BandCase {
  const char* name;
  CPoint from, to;  // on the picture
  std::vector<unsigned long> checked;
  unsigned code;
};

TEST_F(KeyboardCtrlTest, ARightButtonBandChecksExactlyTheKeysItCrosses) {
  // The second band spans y 3 to 100 and so meets A and Space, but at x 30 to 55 misses the
  // others. The third crosses A to D in height 4 and checks none of them, yet still ends as a
  // band. The last moves 15 by 10 pixels and counts as a click.
  const BandCase cases[] = {
      {"over A to C", {5, 5}, {150, 40}, {4, 5, 6}, NotifyRightReleased},
      {"down the left column", {30, 3}, {55, 100}, {4, 44}, NotifyRightReleased},
      {"band 4 pixels high", {5, 28}, {230, 32}, {}, NotifyRightReleased},
      {"short move, no band", {75, 20}, {90, 30}, {}, NotifyRightClicked},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardCtrl* kb = Make();
    ASSERT_NE(kb, nullptr);
    kb->SetKeyboardCtrlMode(KeyboardCtrl::kSelect);
    kb->EnableFrameSelect(1);
    // Fn lies outside all the bands, so its check tells whether a band replaced the old checks or
    // left them alone.
    kb->SetKeyCheck(175, 1);  // cleared by any band
    const CPoint origin(kControl.left + kb->GetPictureOffset().x, kControl.top + kb->GetPictureOffset().y);
    const CPoint from(origin.x + c.from.x, origin.y + c.from.y);
    const CPoint to(origin.x + c.to.x, origin.y + c.to.y);
    h.MoveTo(from);
    h.PressRight();
    // The stop halfway gives the control more than one move while the button is held, as in a real
    // drag.
    h.MoveTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    h.MoveTo(to);
    const bool band = c.code == NotifyRightReleased;
    // The band has a colour of its own, so counting its pixels shows whether it is drawn; after
    // the release none may be left.
    EXPECT_EQ(CountPixels(h, kControl, kBandRgb) > 0, band) << "the dotted band while dragging";
    h.ReleaseRight();
    EXPECT_EQ(CountPixels(h, kControl, kBandRgb), 0);
    EXPECT_EQ(CheckedKeys(kb), band ? c.checked : std::vector<unsigned long>{175});
    // One gesture gives one note: a band sends the released code in place of the right click, not
    // in addition to it.
    ASSERT_EQ(h.Notes().size(), 1u);
    EXPECT_EQ(h.Notes()[0].code, c.code);
    if (band) {
      // The note names no key, both fields being 0, so a page has to read the checked keys from
      // the control.
      EXPECT_EQ(h.Notes()[0], (Note{kId, NotifyRightReleased, 0, 0}));
    }
    h.Notes().clear();
    // The old control has to go before the next case creates another one with the same id and
    // place.
    h.Manager().ClearAllControls();
  }
}

TEST_F(KeyboardCtrlTest, WithoutFrameSelectionARightDragIsARightClick) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  // The drag starts on A and ends on C, which separates the key pressed on from the key released
  // on. The note must name A.
  h.MoveTo(Area(kb, 0).TopLeft());
  h.PressRight();
  h.MoveTo(Area(kb, 2).CenterPoint());
  h.ReleaseRight();
  EXPECT_EQ(kb->GetCheckItemCount(), 0);
  EXPECT_EQ(h.Notes(), (std::vector<Note>{{kId, NotifyRightClicked, 0, 4}})) << "the key pressed on";
}

TEST_F(KeyboardCtrlTest, SelectModeLightsCheckedHoveredAndSelectedKeysOnly) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kSelect);
  // A, B and C are each lit for a different reason, checked, selected and hovered, and D for none,
  // so a missing reason shows up at its own key.
  kb->SetKeyCheck(4, 1);
  h.Click(Area(kb, 1).CenterPoint());  // selects B
  h.MoveTo(Area(kb, 2).CenterPoint());  // hovers C
  EXPECT_EQ(h.Rgb(Edge(kb, 0)), kLitRgb);
  EXPECT_EQ(h.Rgb(Edge(kb, 1)), kLitRgb);
  EXPECT_EQ(h.Rgb(Edge(kb, 2)), kLitRgb);
  EXPECT_EQ(h.Rgb(Edge(kb, 3)), kPictureRgb);
  EXPECT_EQ(h.Rgb(Area(kb, 0).TopLeft()), kPictureRgb) << "rounded corner";
  // The reset drops the selection along with the checks. C is not read afterwards because the
  // pointer still hovers over it.
  kb->ResetAllItemCheck();
  EXPECT_EQ(kb->GetSelectItem(), -1);
  EXPECT_EQ(h.Rgb(Edge(kb, 0)), kPictureRgb);
  EXPECT_EQ(h.Rgb(Edge(kb, 1)), kPictureRgb);
}

TEST_F(KeyboardCtrlTest, ColourModeClickTogglesTheKeyBetweenBlackAndCyan) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kColours);
  kb->SetKeyColor(5, 0x123456);  // COLORREF: red 0x56, green 0x34, blue 0x12
  EXPECT_EQ(h.Rgb(Edge(kb, 1)), 0x563412u);
  // The first click turns the set colour black, the next turns black into 0xFFFF00, and the third
  // goes back. As a COLORREF 0xFFFF00 is blue and green, which the harness reads as 0x00FFFF.
  const struct {
    unsigned long colour;
    unsigned rgb;
  } after[] = {{0, 0x000000}, {0xFFFF00, 0x00FFFF}, {0, 0x000000}};
  for (const auto& step : after) {
    h.Click(Area(kb, 1).CenterPoint());
    EXPECT_EQ(kb->GetKeyColor(5), step.colour);
    EXPECT_EQ(h.Rgb(Edge(kb, 1)), step.rgb);
  }
  EXPECT_EQ(kb->GetKeyColor(4), kInsertColour) << "other keys keep theirs";
  EXPECT_EQ(h.NotesWithCode(NotifyClicked).size(), 3u);
}

// From the keyboard: Left/Right along the row, Up/Down to the nearest key
// above or below, Enter and Space as a click on the selected key; a reader
// reads a list with the selected key as value.
TEST_F(KeyboardCtrlTest, ArrowsMoveTheSelectionOverTheKeysAndEnterClicksIt) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  // The colour mode makes a click visible as a changed key colour, so the test can tell moving
  // from clicking.
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kColours);
  kb->SetTitle(L"Keys");
  h.Key(VK_TAB);
  ASSERT_EQ(h.Manager().GetFocusControl(), kb);
  // Right on D and Down on Space have no key to go to and stay. Up from Fn, centred at x 425,
  // finds D as the nearest key above. Space is centred at 125, with B at 95 and C at 155 both 30
  // away, so the key added first wins.
  const struct {
    UINT vk;
    const wchar_t* selected;
  } steps[] = {{VK_RIGHT, L"A"},    {VK_RIGHT, L"B"}, {VK_RIGHT, L"C"},  {VK_RIGHT, L"D"},
               {VK_RIGHT, L"D"},    {VK_DOWN, L"Space"}, {VK_DOWN, L"Space"}, {VK_RIGHT, L"Fn"},
               {VK_UP, L"D"},       {VK_LEFT, L"C"}, {VK_LEFT, L"B"},  {VK_LEFT, L"A"}, {VK_LEFT, L"A"},
               {VK_DOWN, L"Space"}, {VK_UP, L"B"}};  // B and C as near: the first
  for (const auto& step : steps) {
    h.Key(step.vk);
    const std::vector<AccessibleChild> tree = ReadAccessibleChildren(h.Window());
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].role, ROLE_SYSTEM_LIST);
    EXPECT_EQ(tree[0].name, L"Keys");
    EXPECT_EQ(tree[0].value, step.selected);
  }
  EXPECT_TRUE(h.NotesWithCode(NotifyClicked).empty()) << "moving clicks nothing";
  // The chosen key is outlined in the focus mark's colour, the others not.
  const auto outlined = [&](int index) { return h.Rgb(CPoint(Area(kb, index).left - 2, Area(kb, index).top + 20)); };
  // The sample lies 2 pixels left of the key, in the gap, because the outline is drawn outside the
  // key's own area.
  EXPECT_EQ(outlined(1), kOutlineRgb);
  EXPECT_NE(outlined(2), kOutlineRgb);
  // The arrows passed over A several times; had they acted as clicks, its colour would have
  // toggled.
  EXPECT_EQ(kb->GetKeyColor(4), kInsertColour);

  // Enter, Space and the mouse each toggle B once: from the insertion colour to black, to cyan and
  // back to black, which is the 0 read below.
  h.Key(VK_RETURN);
  h.Key(VK_SPACE);
  h.Click(Area(kb, 1).CenterPoint());
  EXPECT_EQ(h.NotesWithCode(NotifyClicked), (std::vector<Note>(3, Note{kId, NotifyClicked, 1, 5})));
  EXPECT_EQ(kb->GetKeyColor(5), 0u) << "toggled three times";
  EXPECT_NE(outlined(1), kOutlineRgb) << "a click chooses by the mouse";
  EXPECT_EQ(kb->GetCurrentKeyValue(), 5u);

  // The animations only show light: neither a tab stop nor in a reader's tree.
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kAnimation);
  EXPECT_TRUE(ReadAccessibleChildren(h.Window()).empty());
  EXPECT_FALSE(kb->IsTabStop());
}

TEST_F(KeyboardCtrlTest, LightModeColourSetsEveryKey) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  // With a first argument of 0 the given colour goes to the keys; with 1 it is ignored and they
  // turn white.
  kb->SetLightModeColor(0, 0x0000FF);
  EXPECT_EQ(kb->GetKeyColor(175), 0x0000FFu);
  kb->SetLightModeColor(1, 0x0000FF);
  EXPECT_EQ(kb->GetKeyColor(4), 0xFFFFFFu);
  kb->SetKeyCheck(6, 1);
  // Only the checked key takes this colour; D keeps the white from the step before.
  kb->SetAllSelectColor(0x00FF00);
  EXPECT_EQ(kb->GetKeyColor(6), 0x00FF00u);
  EXPECT_EQ(kb->GetKeyColor(7), 0xFFFFFFu);
  kb->ResetAllItemsColor();
  EXPECT_EQ(kb->GetKeyColor(6), kInsertColour);
}

TEST_F(KeyboardCtrlTest, LightSpeedSetsTheTicksPerFrame) {
  // Higher speeds need fewer ticks per frame, down to 1. Values outside 0 to 4 give 1 as well, on
  // the negative side too.
  const struct {
    int speed;
    int ticks;
  } table[] = {{0, 12}, {1, 9}, {2, 6}, {3, 3}, {4, 1}, {7, 1}, {-1, 1}};
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  // Two frames of six keys need 12 bytes, since the frame count is the data size divided by the
  // number of keys.
  const std::vector<unsigned char> two_frames(2 * std::size(kKeys), 128);
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kAnimation);
  for (const auto& row : table) {
    SCOPED_TRACE(row.speed);
    kb->SetLightSpeed(row.speed);
    kb->SetLightModeData(two_frames.data(), static_cast<int>(two_frames.size()));
    ASSERT_EQ(kb->GetLightFrameCount(), 2);
    EXPECT_EQ(kb->GetTicksPerFrame(), row.ticks);
    // One tick fewer than the limit must leave frame 0 showing, and the next one moves on: at
    // speed 2 five calls change nothing and the sixth does. Each row ends on frame 0 again, so the
    // rows do not disturb each other.
    for (int t = 1; t < row.ticks; ++t) kb->OnControlTimer();
    EXPECT_EQ(kb->GetLightFrame(), 0);
    kb->OnControlTimer();
    EXPECT_EQ(kb->GetLightFrame(), 1);
    for (int t = 0; t < row.ticks; ++t) kb->OnControlTimer();
    EXPECT_EQ(kb->GetLightFrame(), 0) << "wraps after the last frame";
  }
}

TEST_F(KeyboardCtrlTest, AnimationDataSetsEachKeysAlphaAndRemovingItLightsEveryKey) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kAnimation);
  const size_t n = std::size(kKeys);
  // The bytes run frame by frame, and within a frame in key order, so key k of frame f is at f * n
  // + k. C in frame 1 is byte 6 + 2 = 8.
  std::vector<unsigned char> data(2 * n, 0);
  data[1] = 255;      // frame 0: only B
  data[n + 2] = 255;  // frame 1: only C
  // This speed gives one tick per frame, so a single timer call below is enough to reach frame 1.
  kb->SetLightSpeed(7);
  kb->SetLightModeData(data.data(), static_cast<int>(data.size()));
  EXPECT_TRUE(kb->IsRunTimer());
  // Alpha 0 leaves the picture untouched, while 255 covers it fully with the key's colour, so
  // exact colours can be compared.
  EXPECT_EQ(h.Rgb(Edge(kb, 0)), kPictureRgb);
  EXPECT_EQ(h.Rgb(Edge(kb, 1)), 0x00FFFFu);
  kb->OnControlTimer();
  EXPECT_EQ(h.Rgb(Edge(kb, 1)), kPictureRgb);
  EXPECT_EQ(h.Rgb(Edge(kb, 2)), 0x00FFFFu);

  // Taking the data away stops the timer and shows the keys at full strength instead of leaving
  // the last frame's alphas in place.
  kb->SetLightModeData(nullptr, 0);
  EXPECT_EQ(kb->GetLightFrameCount(), 0);
  EXPECT_FALSE(kb->IsRunTimer());
  for (int i = 0; i < static_cast<int>(n); ++i) EXPECT_EQ(h.Rgb(Edge(kb, i)), 0x00FFFFu) << i;
  EXPECT_EQ(kb->OnControlTimer(), 0);
  // The mode is changed before the data is set, so this checks that valid data alone does not
  // start the timer.
  kb->SetKeyboardCtrlMode(KeyboardCtrl::kSelect);
  kb->SetLightModeData(data.data(), static_cast<int>(data.size()));
  EXPECT_FALSE(kb->IsRunTimer()) << "ticks only in the animation mode";
}

TEST_F(KeyboardCtrlTest, PlainModeDrawsBlueKeysWithoutThePicture) {
  KeyboardCtrl* kb = Make(true, false);
  ASSERT_NE(kb, nullptr);
  // Without a picture there is nothing to centre, and the keys start at an offset of 6 pixels on
  // both axes.
  EXPECT_EQ(kb->GetPictureOffset(), CPoint(6, 6));
  const CRect a = Area(kb, 0);
  EXPECT_EQ(h.Rgb(CPoint(a.left + 2, a.top + 2)), 0x007ACCu);
  EXPECT_NE(h.Rgb(a.TopLeft()), 0x007ACCu) << "inset by one pixel";
  // The key is shrunk by its one-pixel inset, so blue pixels can be missing from this area only
  // where something is drawn on the face.
  CRect face = a;
  face.DeflateRect(1, 1);
  EXPECT_LT(CountPixels(h, face, 0x007ACC), face.Width() * face.Height()) << "the caption";
}

TEST_F(KeyboardCtrlTest, HoveringAKeyShowsItsTipAboveIt) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  kb->EnableKBTips(true);
  // Only B gets tip texts. Space shows what an unset key falls back to: the word Keyboard and the
  // key's own text.
  kb->SetTipKey(5, L"Macro", L"Play");
  const struct {
    int key;
    const wchar_t* lines[3];
  } cases[] = {{1, {L"B", L"Macro", L"Play"}}, {4, {L"Space", L"Keyboard", L"Space"}}};
  for (const auto& c : cases) {
    const CRect area = Area(kb, c.key);
    h.MoveTo(CPoint(area.left + 10, area.top + 10));
    // The tip is checked after a second move on the same key, because the first only enters it.
    h.MoveTo(CPoint(area.left + 12, area.top + 12));  // still on the key: the tip shows
    CKeyboardTips* tips = kb->GetTipsWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(IsWindowVisible(tips->GetSafeHwnd()));
    EXPECT_EQ(tips->GetTitle(), c.lines[0]);
    EXPECT_EQ(tips->GetLine2(), c.lines[1]);
    EXPECT_EQ(tips->GetLine3(), c.lines[2]);
    // The tip is a window of its own, so the middle of the key's top edge is converted to screen
    // coordinates. The tip is 190 by 100, reaches 95 to each side and ends at that edge.
    POINT anchor{(area.left + area.right) / 2, area.top};
    ClientToScreen(h.Window(), &anchor);
    RECT shown{};
    GetWindowRect(tips->GetSafeHwnd(), &shown);
    EXPECT_EQ(CRect(shown), CRect(anchor.x - 95, anchor.y - 100, anchor.x + 95, anchor.y));
  }
  h.MoveTo(CPoint(Area(kb, 5).right + 30, Area(kb, 5).top));  // off every key
  // Leaving the keys hides the tip but keeps its window, so the pointer may still be used here.
  EXPECT_FALSE(IsWindowVisible(kb->GetTipsWindow()->GetSafeHwnd()));
  kb->ResetTipKey();
  EXPECT_TRUE(kb->GetKeyItems()[1].tip_key.empty());
}

TEST_F(KeyboardCtrlTest, WithoutTipsEnabledNoTipWindowIsMade) {
  KeyboardCtrl* kb = Make();
  ASSERT_NE(kb, nullptr);
  // The same two moves as in the test with tips: the hover is still tracked, and only the window
  // is left out. Callers of GetTipsWindow() must therefore expect null.
  h.MoveTo(Area(kb, 1).CenterPoint());
  h.MoveTo(CPoint(Area(kb, 1).left + 5, Area(kb, 1).top + 5));
  EXPECT_EQ(kb->GetHoverItem(), 1);
  EXPECT_EQ(kb->GetTipsWindow(), nullptr);
}

}  // namespace
