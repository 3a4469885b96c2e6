// Keyboard use and screen readers on a real window: Tab through nested
// controls with the focus mark, keys acting on the focused control, and the
// window's accessible object as a reader sees it (AccessibleObjectFromWindow,
// focus events through an out-of-context event hook).
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "control_harness.h"
#include "lumo/controls/button.h"
#include "lumo/controls/check_button.h"
#include "lumo/controls/combo_box.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/picture.h"
#include "lumo/controls/slider.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "lumo/core/paint_manager.h"
#include "tests/support/accessible_reader_win32.h"

namespace {

constexpr unsigned kMarkColour = 0xFFAA00;  // the toolkit's focus mark, RGB

// A page of controls nested in a panel, as the program's pages are.
struct Page {
  // The button is created before the check box but lies to its right at the same height. Creation
  // order and reading order therefore differ, and the tests can tell which one the Tab key and the
  // accessible tree follow.
  explicit Page(ControlHarness& h) {
    panel = new MPanel(h.Dialog().GetObjectFace(), 1, CRect(0, 0, 640, 400), 1);
    h.Manager().AddControl(panel);
    button = Child<MButton>(L"MButton", 2, CRect(300, 20, 400, 50), L"Apply");
    check = Child<CCheckButton>(L"CCheckButton", 3, CRect(20, 20, 200, 50), L"Precision");
    slider = Child<MSlider>(L"MSlider", 4, CRect(20, 100, 220, 130), L"");
    slider->SetMinProgress(0);
    slider->SetMaxProgress(99);
    // The slider has no title, so the tooltip is what a screen reader gets as its name.
    slider->SetTooltip(L"Pointer speed");
    label = Child<MText>(L"MText", 5, CRect(20, 150, 200, 170), L"Report rate");
    decoration = Child<MPicture>(L"MPicture", 6, CRect(400, 200, 500, 300), L"");
    hidden = Child<MButton>(L"MButton", 7, CRect(20, 200, 100, 230), L"Hidden");
    hidden->SetVisible(0);
    disabled = Child<MButton>(L"MButton", 8, CRect(20, 250, 100, 280), L"Reset");
    disabled->SetEnabled(0);
    unplaced = Child<MButton>(L"MButton", 9, CRect(), L"Unplaced");
  }
  template <typename T>
  T* Child(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title) {
    // Null when the created control is not a T, so a wrong class name shows up at the first use of
    // the pointer.
    return dynamic_cast<T*>(panel->CreateControl(class_name, id, rect, title, 1, 1));
  }

  MPanel* panel;
  MButton* button;
  CCheckButton* check;
  MSlider* slider;
  MText* label;
  MPicture* decoration;
  MButton* hidden;
  MButton* disabled;
  MButton* unplaced;  // shown, but given no place on the page
};

class KeyboardAccessTest : public testing::Test {
 protected:
  // page is built from h, so h must stay declared before it: members are initialised in the order
  // of their declaration.
  KeyboardAccessTest() : page(h) {}
  // The ring just outside the control's rectangle.
  unsigned MarkPixel(const MControl* control) {
    const CRect r = control->GetRect();
    // Three pixels left of the control at half its height: (17, 35) for the check box and (297,
    // 35) for the button.
    return h.Rgb(CPoint(r.left - 3, (r.top + r.bottom) / 2));
  }

  ControlHarness h;
  Page page;
};

TEST_F(KeyboardAccessTest, TabWalksNestedControlsInReadingOrderWithAVisibleMark) {
  // Nothing has the focus yet, so this goes to the first control in reading order: the check box
  // at x = 20, not the button at x = 300.
  h.Key(VK_TAB);
  EXPECT_EQ(h.Manager().GetFocusControl(), page.check);
  EXPECT_EQ(MarkPixel(page.check), kMarkColour);
  h.Key(VK_TAB);
  EXPECT_EQ(h.Manager().GetFocusControl(), page.button);
  EXPECT_NE(MarkPixel(page.check), kMarkColour) << "the mark follows the focus";
  EXPECT_EQ(MarkPixel(page.button), kMarkColour);
  h.Key(VK_TAB);
  EXPECT_EQ(h.Manager().GetFocusControl(), page.slider) << "hidden, disabled and unplaced controls are skipped";
  h.Key(VK_TAB);
  EXPECT_EQ(h.Manager().GetFocusControl(), page.check) << "wraps to the first";
  // Shift+Tab goes backwards and wraps as well, from the first control to the last.
  h.Key(VK_TAB, true);
  EXPECT_EQ(h.Manager().GetFocusControl(), page.slider);

  // An empty spot of the panel, so no control is pressed.
  h.Click(CPoint(600, 380));
  EXPECT_NE(MarkPixel(page.slider), kMarkColour) << "a mouse press ends the mark";
}

TEST_F(KeyboardAccessTest, KeysActOnTheFocusedControlAsTheMouseWould) {
  h.Key(VK_TAB);
  h.Key(VK_SPACE);
  EXPECT_EQ(page.check->GetCheck(), 1);
  h.Key(VK_TAB);
  h.Notes().clear();
  h.Key(VK_SPACE);
  h.Key(VK_RETURN);
  // Space and Enter make one click each, hence two equal notes from the button.
  EXPECT_EQ(h.NotesWithCode(NotifyClicked), (std::vector<Note>{{2, NotifyClicked, 0, 0}, {2, NotifyClicked, 0, 0}}));

  h.Key(VK_TAB);
  h.Notes().clear();
  // Each step starts from the value the one before left: 0, 1, 2, then Page Up adds 9 to make 11,
  // Left gives 10, End 99, where Right changes nothing, and Home returns to 0.
  const struct {
    WORD vk;
    int value;
  } steps[] = {{VK_RIGHT, 1}, {VK_UP, 2}, {VK_PRIOR, 11}, {VK_LEFT, 10}, {VK_END, 99}, {VK_RIGHT, 99}, {VK_HOME, 0}};
  std::vector<Note> expected;
  for (const auto& step : steps) {
    h.Key(step.vk);
    EXPECT_EQ(page.slider->GetProgress(), step.value) << step.vk;
    // Notes are added in pairs, so the last but one is the latest scroll note and holds the
    // previous value. The second Right finds 99 there and adds nothing, which leaves six pairs for
    // seven keys.
    if (expected.empty() || expected[expected.size() - 2].wparam != static_cast<unsigned>(step.value)) {
      expected.push_back({4, NotifyScrolled, static_cast<unsigned>(step.value), 0});
      expected.push_back({4, NotifyClicked, 0, 0});
    }
  }
  EXPECT_EQ(h.Notes(), expected) << "each step is a drag and its release; a step at an end sends nothing";
}

// ---- screen readers ------------------------------------------------------------------

std::vector<long> g_focus_events;

// An out-of-context hook calls back on the thread that set it, while that thread pumps messages,
// so the vector needs no lock.
void CALLBACK OnFocusEvent(HWINEVENTHOOK, DWORD, HWND, LONG object, LONG child, DWORD, DWORD) {
  if (object == OBJID_CLIENT) g_focus_events.push_back(child);
}

TEST_F(KeyboardAccessTest, TheWindowAnswersScreenReadersWithItsVisibleControls) {
  page.check->SetCheck(1);
  page.slider->SetProgress(42);
  const std::vector<AccessibleChild> tree = ReadAccessibleChildren(h.Window());
  // Drawing order inside the panel; the panel, the picture without a name, the hidden and the unplaced button are left out.
  ASSERT_EQ(tree.size(), 5u);
  // The disabled button is listed although Tab skips it, with the unavailable state in place of
  // focusable. The order is that of creation, so Apply comes before Precision.
  const struct {
    long role;
    const wchar_t* name;
    long state;
    const wchar_t* value;
  } expected[] = {
      {ROLE_SYSTEM_PUSHBUTTON, L"Apply", STATE_SYSTEM_FOCUSABLE, L""},
      {ROLE_SYSTEM_CHECKBUTTON, L"Precision", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED, L""},
      {ROLE_SYSTEM_SLIDER, L"Pointer speed", STATE_SYSTEM_FOCUSABLE, L"42"},
      {ROLE_SYSTEM_STATICTEXT, L"Report rate", STATE_SYSTEM_READONLY, L""},
      {ROLE_SYSTEM_PUSHBUTTON, L"Reset", STATE_SYSTEM_UNAVAILABLE, L""},
  };
  // The size was asserted to be 5 above, which keeps expected[i] in range.
  for (size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(tree[i].role, expected[i].role) << i;
    EXPECT_EQ(tree[i].name, expected[i].name) << i;
    EXPECT_EQ(tree[i].state, expected[i].state) << i;
    EXPECT_EQ(tree[i].value, expected[i].value) << i;
  }

  // The keys below must supply both events, so older ones are dropped first.
  g_focus_events.clear();
  DWORD process = 0;
  GetWindowThreadProcessId(h.Window(), &process);
  // Limited to this process but to no single thread (0), so focus changes in other programs stay
  // out of the list.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocusEvent, process, 0,
                                       WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  h.Key(VK_TAB);
  h.Key(VK_TAB);
  // The events arrive through the message queue some time after the keys, so the test pumps until
  // both are there or two seconds have passed.
  ASSERT_TRUE(PumpUntil([] { return g_focus_events.size() >= 2; }));
  UnhookWinEvent(hook);
  // Child ids count from 1 in the order of the tree above: the check box is second and the button
  // first.
  EXPECT_EQ(g_focus_events, (std::vector<long>{2, 1})) << "the check box, then the button";
  IAccessible* client = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(h.Window(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&client)),
            S_OK);
  VARIANT focus;
  ASSERT_EQ(client->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.lVal, 1);
  client->Release();
  // Child id 1 is index 0 of the tree, so the focused state has to appear on the button there.
  EXPECT_TRUE(ReadAccessibleChildren(h.Window())[0].state & STATE_SYSTEM_FOCUSED);
}

// A slider, a combo box and an edit named by the text beside them: the
// name is the label's, as it reads now; a tooltip of their own comes first.
TEST_F(KeyboardAccessTest, ControlsLabelledByATextTakeItsNameAsItChanges) {
  // A tooltip would win over the label, so the one set by Page has to go first.
  page.slider->SetTooltip(L"");
  auto* combo = page.Child<MComboBox>(L"MComboBox", 9, CRect(300, 100, 450, 130), L"");
  combo->AddItem(L"1000 Hz", 1000);
  combo->SetCurSel(0);
  auto* edit = page.Child<MEdit>(L"MEdit", 10, CRect(300, 150, 450, 180), L"");
  edit->SetEditText(L"12");
  for (MControl* control : std::initializer_list<MControl*>{page.slider, combo, edit}) control->SetLabelledBy(page.label);
  auto names = [&] {
    std::vector<std::wstring> out;
    for (const AccessibleChild& child : ReadAccessibleChildren(h.Window())) {
      // Keeps only the three labelled kinds, in creation order: the slider from Page, then the
      // combo box and the edit.
      if (child.role == ROLE_SYSTEM_SLIDER || child.role == ROLE_SYSTEM_COMBOBOX || child.role == ROLE_SYSTEM_TEXT) {
        out.push_back(child.name + L"=" + child.value);
      }
    }
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"Report rate=0", L"Report rate=1000 Hz", L"Report rate=12"}));
  // The links are not set again, so the new name can only come from reading the label at the time
  // of the question.
  page.label->SetTitle(L"Polling");
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"Polling=0", L"Polling=1000 Hz", L"Polling=12"}));
  combo->SetTooltip(L"Rate");
  // Index 1 is the combo box; its value stays and only the name changes.
  EXPECT_EQ(names()[1], L"Rate=1000 Hz");
}

}  // namespace
