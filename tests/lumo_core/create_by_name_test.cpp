// Creation of controls by class name through a dialog: the window's table
// of names, the constructor shapes, attachment and listing by kind.
#include <gtest/gtest.h>

#include <string>

#include "lumo/core/control_registry.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/paint_manager.h"
#include "probe_controls.h"

namespace {

// Records the constructor arguments it was given.
class Made : public Probe {
 public:
  Made(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled)
      : Probe(parent, id, rect, visible, enabled), title(title) {}
  // Passes 0 for enabled where the plain shape without that argument passes 1, so a test can tell
  // from the flags which constructor a factory called.
  Made(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible)
      : Probe(parent, id, rect, visible, 0), title(title) {}
  Made(MObject* parent, unsigned id, CRect rect, int visible, int enabled) : Probe(parent, id, rect, visible, enabled) {}
  Made(MObject* parent, unsigned id, CRect rect, int visible) : Probe(parent, id, rect, visible, 1) {}
  std::wstring title = L"(untitled)";
};

// Registers a factory for the test's duration and restores the previous one.
class ScopedRegistration {
 public:
  // Register returns the factory it replaces and the destructor puts that one back, so nested
  // registrations of one name unwind in order. Only the name's pointer is kept, so the string must
  // outlive this object; the tests pass literals.
  ScopedRegistration(const wchar_t* name, ControlFactory factory)
      : name_(name), previous_(ControlRegistry::Register(name, factory)) {}
  ~ScopedRegistration() { ControlRegistry::Register(name_, previous_); }

 private:
  const wchar_t* name_;
  ControlFactory previous_;
};

class CreateByNameTest : public testing::Test {
 protected:
  PaintManager& pm() { return dialog.GetPaintManager(); }
  // Declared before the registrations, so it is destroyed after they have restored the previous
  // factories.
  ProbeDialog dialog;
  ScopedRegistration button{L"MButton", &MakeTitledControl<Made>};
  ScopedRegistration text{L"MText", &MakeTitledVisibleControl<Made>};
  ScopedRegistration area{L"CArea", &MakePlainControl<Made>};
  ScopedRegistration tabs{L"MTabLayout", &MakePlainVisibleControl<Made>};
  // MPanel and DPIControl get working factories so that a refusal to create them comes from the
  // window's table and not from a missing registration.
  ScopedRegistration panel{L"MPanel", &MakePlainVisibleControl<Made>};
  ScopedRegistration dpi{L"DPIControl", &MakePlainVisibleControl<Made>};
};

TEST_F(CreateByNameTest, EachShapeGetsItsArguments) {
  struct Case {
    const wchar_t* name;
    int p1, p2;
    int visible, enabled;
    const wchar_t* title;
  };
  // p1 and p2 reach the constructor as visible and enabled where the shape takes them. MText gets
  // p2 = 1 yet expects enabled 0, and MTabLayout gets 0 yet expects 1: both are the fixed values
  // from Made's shorter constructors, which shows that p2 was dropped.
  const Case cases[] = {
      {L"MButton", 0, 1, 0, 1, L"T"},                // titled: title, visible, enabled
      {L"MText", 1, 1, 1, 0, L"T"},                  // titled, visible only: p2 unused
      {L"CArea", 1, 0, 1, 0, L"(untitled)"},         // plain: the title is unused
      {L"MTabLayout", 0, 0, 0, 1, L"(untitled)"},    // plain, visible only
  };
  unsigned id = 100;
  for (const Case& c : cases) {
    // The cast holds because each name in the table is registered to a factory for Made. The
    // ASSERT below ends the test on null, before made is used.
    auto* made = static_cast<Made*>(dialog.CreateControl(c.name, id, CRect(1, 2, 3, 4), L"T", c.p1, c.p2));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->title, c.title) << id;
    EXPECT_EQ(made->IsVisible(), c.visible) << id;
    EXPECT_EQ(made->IsEnabled(), c.enabled) << id;
    EXPECT_EQ(made->GetControlID(), id);
    EXPECT_EQ(made->GetRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(made->GetParantObject(), static_cast<MObject*>(&dialog));
    EXPECT_EQ(made->GetManager(), &pm());
    EXPECT_TRUE(made->Saw("init"));  // attached with InitControl
    ++id;
  }
}

TEST_F(CreateByNameTest, KindChoosesTheList) {
  MControl* child = dialog.CreateControl(L"CArea", 1, CRect(), L"", 1, 1);
  MControl* back = dialog.CreateArea(L"CArea", 2, CRect(), L"", 1, 1);
  // Kind 7 selects neither list: the control is still built with the dialog as its parent, but the
  // look-up by id 3 finds nothing.
  MControl* loose = pm().CreateControl(7, &dialog, L"CArea", 3, CRect(), L"", 1, 1);
  ASSERT_TRUE(child && back && loose);
  EXPECT_EQ(pm().GetControls(), std::vector<MControl*>{child});
  EXPECT_EQ(pm().GetAreas(), std::vector<MControl*>{back});
  EXPECT_EQ(pm().GetControl(3), nullptr);
  delete loose;  // in no list: the caller owns it
}

TEST_F(CreateByNameTest, NamesOutsideTheWindowsTableOrUnregisteredCreateNothing) {
  const wchar_t* const refused[] = {
      L"",            // empty
      L"MPanel",      // registered, but created with its constructor
      L"DPIControl",  // registered, but only a panel creates it
      L"mbutton",     // names are case-sensitive
      L"NoSuchControl",
  };
  for (const wchar_t* name : refused) {
    // The failure message gives the name's length, which tells the entries apart: 0, 6, 10, 7 and
    // 13.
    EXPECT_EQ(dialog.CreateControl(name, 1, CRect(), L"", 1, 1), nullptr) << std::wstring(name).size();
  }
  EXPECT_EQ(dialog.CreateControl(nullptr, 1, CRect(), L"", 1, 1), nullptr);
  {
    // The null factory replaces any registered one until the end of this block, where the
    // destructor restores it.
    ScopedRegistration nobody(L"MSlider", nullptr);  // listed, but no factory
    EXPECT_EQ(dialog.CreateControl(L"MSlider", 1, CRect(), L"", 1, 1), nullptr);
  }
  EXPECT_TRUE(pm().GetControls().empty());
  EXPECT_TRUE(pm().GetAreas().empty());
}

TEST(ControlTables, WindowAndPanelTablesDifferAsDocumented) {
  int window_names = 0;
  int panel_names = 0;
  const wchar_t* const all[] = {
      L"CArea",         L"MText",         L"MPicture",       L"CPhotoFrame",  L"CSliderPicture", L"CGifPicture",
      L"MProgress",     L"MSlider",       L"MLevelCtrl",     L"MButton",      L"CImageButton",   L"CTextButton",
      L"CCheckButton",  L"CRadioButton",  L"CColorButton",   L"MSpinButton",  L"CSpinButton",    L"CSwitchButton",
      L"CIconButton",   L"CTimerButton",  L"CHelpButton",    L"MEdit",        L"MRichEdit",      L"MEditEx",
      L"MComboBox",     L"MTabCtrl",      L"MTabLayout",     L"MListBox",     L"MPalette",       L"CColorPalette",
      L"CColorSelect",  L"CirclePalette", L"CComboBoxList",  L"MenuItem",     L"KeyboardCtrl",   L"CDeviceCtrl",
      L"BatteryCtrl",   L"KeyFuncControl", L"DListBox",      L"CRecordList",  L"UpgradeButton",  L"DownloadButton",
      L"DPIControl",    L"MouseKeyCtrl",  L"MouseCtrl",      L"MouseLight",   L"MPanel",         L"CTextArea",
      L"MScroll"};
  // Only names in this list are counted, so a name new to a table goes unnoticed here until it is
  // added above. The 49 names give 37 and 44 hits, so at least 32 of them are in both tables.
  for (const wchar_t* name : all) {
    window_names += ControlRegistry::InTable(ControlTable::kWindow, name) ? 1 : 0;
    panel_names += ControlRegistry::InTable(ControlTable::kPanel, name) ? 1 : 0;
  }
  EXPECT_EQ(window_names, 37);
  EXPECT_EQ(panel_names, 44);
  EXPECT_FALSE(ControlRegistry::InTable(ControlTable::kPanel, L"BatteryCtrl"));
  EXPECT_FALSE(ControlRegistry::InTable(ControlTable::kPanel, L"CComboBoxList"));
  EXPECT_TRUE(ControlRegistry::InTable(ControlTable::kPanel, L"MouseLight"));
  EXPECT_FALSE(ControlRegistry::InTable(ControlTable::kWindow, L"MouseLight"));
}

}  // namespace
