// The button page's handlers against a real database file and the real
// layout of the R480: what a profile shows, what applying stores, the
// left-click rule and the factory defaults that are never stored.
#include <gtest/gtest.h>

#include <vector>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/button_page.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Runs ButtonPageLogic on a database file and the R480 layout, then checks the view it shows, the
// row in the database and the task codes it posts. The fixture hands over the layout keys before a
// test body starts. Choose follows the order the page works in, button, type, value, and
// ApplyAssignment turns that choice into a stored row, a removed row or a refusal. The last test
// calls AssignmentText directly and needs no database.
constexpr int kProfile = 1;
// Texts are their numbers, so that each label says where it came from.
std::wstring Text(int number) { return L"t" + std::to_wstring(number); }

std::vector<LayoutKey> R480Keys() {
  DeviceLayout layout;
  const std::string path = testpaths::SourcePath("install/layouts/R480.xml");
  EXPECT_TRUE(ReadDeviceLayout(std::wstring(path.begin(), path.end()), 601, &layout));
  return layout.keys.value_or(std::vector<LayoutKey>());
}

class ButtonPageTest : public storagetest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    logic.SetLayoutKeys(R480Keys());
    // Tests address buttons by index, 0 for 208 up to 6 for 214, so another count has to stop
    // here. A fatal failure in SetUp keeps the test body from running.
    ASSERT_EQ(logic.view().buttons.size(), 7u);
  }

  // Selects button `key_code`, the type and the value with item data `data`.
  void Choose(int key_code, int type, int data) {
    for (size_t i = 0; i < logic.view().buttons.size(); ++i) {
      if (logic.view().buttons[i].key_code == key_code) logic.SelectButton(kProfile, static_cast<int>(i));
    }
    ASSERT_EQ(logic.selected_key_code(), key_code);
    logic.SelectType(type);
    // The values searched are those of the chosen type, so this has to follow SelectType. Data
    // that no value carries selects nothing and raises no failure here.
    for (size_t i = 0; i < logic.view().values.size(); ++i) {
      if (logic.view().values[i].data == data) logic.SelectValue(static_cast<int>(i));
    }
  }

  std::wstring Label(int key_code) const {
    for (const ButtonLabel& b : logic.view().buttons) {
      if (b.key_code == key_code) return b.label;
    }
    return L"?";
  }

  std::vector<int> posted;
  ButtonPageLogic logic{db, {[this](int code) { posted.push_back(code); }, [] { return true; }}, Text,
                        language::kEnglish};
};

TEST_F(ButtonPageTest, ANewProfileShowsFactoryLabelsAndPreselectsTheFactoryFunction) {
  logic.ShowProfileButtons(kProfile);
  const ButtonPageView& view = logic.view();
  EXPECT_EQ(view.selected_button, 0);
  EXPECT_EQ(logic.selected_key_code(), 208);
  EXPECT_EQ(view.type, function_type::kMouse);
  EXPECT_EQ(view.selected_value, 0);
  EXPECT_EQ(Label(209), L"t821");
  EXPECT_EQ(Label(214), L"t273");
  logic.SelectButton(kProfile, 6);  // DPI-: a media and DPI function from the factory
  EXPECT_EQ(view.type, function_type::kMedia);
  EXPECT_EQ(view.values[view.selected_value].data, 241);
  EXPECT_TRUE(posted.empty());
}

TEST_F(ButtonPageTest, ApplyingStoresTheRowAndLabelsTheButton) {
  // The name uses the Chinese word for macro while the page runs in English: the word becomes text
  // 331 and the number stays, so both label and stored text are "t331 1".
  const int macro = db.AddMacro(L"宏 1");
  logic.ShowProfileButtons(kProfile);
  struct Case {
    int key_code, type, data;
    const wchar_t* label;
  };
  const Case cases[] = {
      {209, function_type::kMedia, 238, L"t230"},
      {210, function_type::kShortcut, 15, L"t715"},
      {211, function_type::kMacro, macro, L"t331 1"},
      {212, function_type::kMouse, 209, L"t821"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key_code);
    Choose(c.key_code, c.type, c.data);
    EXPECT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kStored);
    KeyAssignmentRecord row;
    ASSERT_TRUE(db.GetMouseKey(kProfile, c.key_code, &row));
    EXPECT_EQ(row.macro_type, c.type);
    EXPECT_EQ(row.macro_value, c.data);
    EXPECT_EQ(row.macro_desc, c.label);
    EXPECT_EQ(Label(c.key_code), c.label);
  }
  EXPECT_EQ(posted, std::vector<int>(4, task::kSendButton));

  // Shown again, each button carries its assignment and selecting it shows it.
  logic.ShowProfileButtons(kProfile);
  for (const Case& c : cases) EXPECT_EQ(Label(c.key_code), c.label);
  // This choice is not applied. Selecting the button again reads 15 back from the row, so the
  // abandoned shortcut 0 leaves no trace.
  Choose(210, function_type::kShortcut, 0);
  logic.SelectButton(kProfile, 2);
  EXPECT_EQ(logic.view().type, function_type::kShortcut);
  EXPECT_EQ(logic.view().values[logic.view().selected_value].data, 15);
}

TEST_F(ButtonPageTest, ACapturedKeyIsStoredByItsCodeAndName) {
  logic.ShowProfileButtons(kProfile);
  Choose(213, function_type::kKey, 0);
  EXPECT_TRUE(logic.view().key_box);
  logic.StartKeyCapture();
  // 0xA0 is the left Shift key. The next captured key replaces it, so the row ends up with A
  // alone.
  logic.CaptureKey(0xA0, L"Shift");
  logic.CaptureKey('A', L"A");
  EXPECT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kStored);
  KeyAssignmentRecord row;
  ASSERT_TRUE(db.GetMouseKey(kProfile, 213, &row));
  // 4 is the USB HID usage of A, not the virtual key code 65 that was captured.
  EXPECT_EQ(row.macro_value, 4);
  EXPECT_EQ(row.macro_desc, L"A");

  logic.SelectButton(kProfile, 5);
  EXPECT_TRUE(logic.view().key_box);
  EXPECT_EQ(logic.view().key_text, L"A");
}

TEST_F(ButtonPageTest, FactoryFunctionsAndAnEmptyKeyRemoveTheRow) {
  logic.ShowProfileButtons(kProfile);
  Choose(211, function_type::kMedia, 234);
  ASSERT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kStored);
  Choose(211, function_type::kMouse, 211);
  EXPECT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kDefault);
  KeyAssignmentRecord row;
  EXPECT_FALSE(db.GetMouseKey(kProfile, 211, &row));
  EXPECT_EQ(Label(211), L"t823");

  Choose(212, function_type::kMedia, 234);
  ASSERT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kStored);
  // No key is captured after the type is chosen, so the key is empty, and applying it removes the
  // row as choosing the factory function does.
  Choose(212, function_type::kKey, 0);
  EXPECT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kDefault);
  EXPECT_FALSE(db.GetMouseKey(kProfile, 212, &row));
  // Two stores and two removals: a removal posts its task as well.
  EXPECT_EQ(posted.size(), 4u);
}

TEST_F(ButtonPageTest, TheLastLeftClickButtonKeepsItsFunction) {
  logic.ShowProfileButtons(kProfile);
  Choose(208, function_type::kMouse, 209);
  // Giving 208 the function 209 would leave no left-click button. The refusal writes no row and
  // posts no task.
  EXPECT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kRefused);
  KeyAssignmentRecord row;
  EXPECT_FALSE(db.GetMouseKey(kProfile, 208, &row));
  EXPECT_TRUE(posted.empty());

  // With a second left-click button the first may change.
  Choose(211, function_type::kMouse, 208);
  ASSERT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kStored);
  Choose(208, function_type::kMouse, 209);
  EXPECT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kStored);
  // Now 211 is the only one.
  Choose(211, function_type::kMedia, 238);
  // 211 has left click from its row and 208 lost it through its own, so the rule must look at
  // stored assignments and not just at the factory layout.
  EXPECT_EQ(logic.ApplyAssignment(kProfile), ApplyOutcome::kRefused);
}

TEST(AssignmentTextTest, LabelsComeFromTheCatalogueOrTheStoredText) {
  struct Case {
    int type, value;
    const wchar_t* desc;
    int language;
    const wchar_t* shown;
  };
  // A value the catalogue knows overrides the stored text, as shortcut 3 gives t703. Media 250 and
  // mouse 214 fall back to the stored text. "Macro 7" has its word replaced under Chinese and is
  // kept under English.
  const Case cases[] = {
      {function_type::kMedia, 241, L"x", language::kEnglish, L"t273"},
      {function_type::kMedia, 250, L"kept", language::kEnglish, L"kept"},
      {function_type::kMouse, 214, L"kept", language::kEnglish, L"kept"},
      {function_type::kShortcut, 3, L"x", language::kEnglish, L"t703"},
      {function_type::kMacro, 1, L"Macro 7", language::kChinese, L"t331 7"},
      {function_type::kMacro, 1, L"Macro 7", language::kEnglish, L"Macro 7"},
      {function_type::kKey, 4, L"A", language::kEnglish, L"A"},
  };
  for (const Case& c : cases) {
    KeyAssignmentRecord row;
    row.macro_type = c.type;
    row.macro_value = c.value;
    row.macro_desc = c.desc;
    EXPECT_EQ(AssignmentText(row, c.language, Text), c.shown) << c.type << " " << c.value;
  }
}

}  // namespace
