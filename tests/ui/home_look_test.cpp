/*
 * Checks how LookOf turns a LinkState into the look of the home page, without a window. One test
 * sets the view alone and compares the result field by field with a table; the other sets the
 * device list and the selection and looks at the strip. Each look is computed afresh from the
 * state passed in.
 */
#include "periconf/ui/home_look.h"

#include <gtest/gtest.h>

#include <string>

#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"

namespace {

constexpr int kUnchanged = -1;

// Tells an empty optional from one that holds false: empty gives -1, false gives 0, true gives 1.
int Tri(const std::optional<bool>& value) { return value ? (*value ? 1 : 0) : kUnchanged; }

TEST(HomeLook, EachLinkViewShowsWhatTheOwnerExpects) {
  struct Case {
    LinkView view;
    int line;
    bool pages;
    int indicators;
    int device_list;
    int wake_up;
    const wchar_t* icon;
  };
  const Case cases[] = {
      {LinkView::kNoSelection, 61, false, kUnchanged, kUnchanged, kUnchanged, nullptr},
      {LinkView::kNoDevice, 61, false, kUnchanged, 0, kUnchanged, nullptr},
      {LinkView::kCable, 60, true, 1, 1, 0, skin::kCableIcon},
      {LinkView::kReceiverLinked, 60, true, 1, 1, kUnchanged, skin::kReceiverIcon},
      {LinkView::kReceiverSilent, 61, false, 0, 0, kUnchanged, nullptr},
      {LinkView::kNoConnection, 61, false, 0, 0, 1, nullptr},
      {LinkView::kKeyboard, 60, true, 1, 1, kUnchanged, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.view));
    LinkState state;
    state.view = c.view;
    const HomeLook look = LookOf(state);
    EXPECT_EQ(look.line_text, c.line);
    EXPECT_EQ(look.pages, c.pages);
    EXPECT_EQ(Tri(look.indicators), c.indicators);
    EXPECT_EQ(Tri(look.device_list), c.device_list);
    EXPECT_EQ(Tri(look.wake_up), c.wake_up);
    // A null icon becomes an empty string on both sides, so the texts are compared and no string
    // is built from null.
    EXPECT_EQ(look.connection_icon ? std::wstring(look.connection_icon) : L"", c.icon ? c.icon : L"");
  }
}

TEST(HomeLook, TheSelectedDevicesFamilyChoosesTheStrip) {
  LinkState state;
  state.devices = {{L"R480", 601, kDeviceStateAnswered}, {L"K1", 500, kDeviceStateSilent}};
  state.selected_device = 0;
  EXPECT_EQ(LookOf(state).strip, control::kMouseStrip);
  state.selected_device = 1;
  EXPECT_EQ(LookOf(state).strip, control::kKeyboardStrip);
  state.selected_device = -1;
  EXPECT_EQ(LookOf(state).strip, control::kMouseStrip) << "nothing selected: the mouse strip is hidden";
}

}  // namespace
