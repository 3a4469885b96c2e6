// Record routines: what one routine writes, its partner reads back
// unchanged, and the rules the routines add on top of plain storage.
#include <gtest/gtest.h>

#include <functional>

#include "tests/storage/storage_fixture.h"

// In the records' own (global) namespace, where argument lookup finds them.
static bool operator==(const KeyAssignmentRecord& a, const KeyAssignmentRecord& b) {
  // These operators compare every field, the row number included, so a test has to put the number
  // returned by the insert into its own record before comparing. A field added to a record needs
  // adding here too, or the round trips won't notice when it is lost.
  return a.key_id == b.key_id && a.profile == b.profile && a.fn_layer == b.fn_layer && a.key_code == b.key_code &&
         a.layout_value == b.layout_value && a.layout_desc == b.layout_desc && a.macro_type == b.macro_type &&
         a.macro_value == b.macro_value && a.macro_value2 == b.macro_value2 && a.macro_value3 == b.macro_value3 &&
         a.macro_desc == b.macro_desc;
}
static bool operator==(const MacroRecord& a, const MacroRecord& b) {
  return a.macro_id == b.macro_id && a.play_times == b.play_times && a.delay_type == b.delay_type &&
         a.delay_time == b.delay_time && a.link_count == b.link_count && a.loop_type == b.loop_type && a.name == b.name;
}
static bool operator==(const MacroEventRecord& a, const MacroEventRecord& b) {
  return a.record_id == b.record_id && a.macro_id == b.macro_id && a.type == b.type &&
         a.record_index == b.record_index && a.desc == b.desc && a.value == b.value && a.delay_time == b.delay_time;
}
static bool operator==(const LightRecord& a, const LightRecord& b) {
  return a.light_id == b.light_id && a.profile == b.profile && a.name == b.name && a.mode == b.mode &&
         a.brightness == b.brightness && a.speed == b.speed && a.direction == b.direction &&
         a.colorful == b.colorful && a.colorindex == b.colorindex && a.color_value == b.color_value &&
         a.config_func == b.config_func && a.reserved == b.reserved && a.status == b.status;
}
static bool operator==(const MusicLayerRecord& a, const MusicLayerRecord& b) {
  return a.layer_id == b.layer_id && a.profile == b.profile && a.name == b.name && a.deviceindex == b.deviceindex &&
         a.foremode == b.foremode && a.fore_amplitude == b.fore_amplitude && a.backmode == b.backmode &&
         a.backb_right == b.backb_right && a.sel == b.sel;
}

namespace storagetest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Texts that stress the conversion: CJK, a character outside the BMP,
// quotes and SQL-looking text (it is bound, so stored as it is), empty.
const std::wstring kName = L"配置方案 \U0001F5B1 it's \"; DROP TABLE t_profile_data; --";

// The name becomes the test's suffix, and the function does the writing, reading and checking on
// the database it is handed.
struct RoundTrip {
  const char* name;
  std::function<void(ConfigDatabase&)> check;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it
// the struct would be shown as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// Each entry runs as its own test on its own database, which is why the cases can expect row
// numbers to start at 1.
const RoundTrip kRoundTrips[] = {
    {"setting",
     [](ConfigDatabase& db) {
       db.WriteDefaultConfig(2);
       // The largest negative colour, 0xFF000000 as a signed 32-bit number. Settings are kept as
       // text, so the sign has to come back as written.
       EXPECT_TRUE(db.SetConfigValue(2, L"dpi_group3_rgb", L"-16777216"));
       std::wstring value;
       EXPECT_TRUE(db.GetConfigValue(2, L"dpi_group3_rgb", &value));
       EXPECT_EQ(value, L"-16777216");
       // The neighbouring key still has its default, so the write touched one row only.
       EXPECT_TRUE(db.GetConfigValue(2, L"dpi_group4_rgb", &value));
       EXPECT_EQ(value, L"13070079");
     }},
    {"profile",
     [](ConfigDatabase& db) {
       // Takes row 1, so the profile under test gets number 2 and a routine that always used the
       // first row would be caught.
       ASSERT_EQ(db.AddProfile(L"first", L""), 1);
       ASSERT_EQ(db.AddProfile(kName, L"app.exe"), 2);
       std::vector<ProfileRecord> profiles;
       ASSERT_EQ(db.ListProfiles(&profiles), 2);
       EXPECT_EQ(profiles[1].profile, 2);
       EXPECT_EQ(profiles[1].name, kName);
       // A new profile isn't active; SetActiveProfile is what sets the status.
       EXPECT_EQ(profiles[1].status, 0);
       EXPECT_EQ(profiles[1].app, L"app.exe");
       EXPECT_EQ(profiles[1].type, 0);
       EXPECT_TRUE(db.RenameProfile(1, L"配置方案 9"));
       std::wstring name;
       EXPECT_TRUE(db.GetProfileName(1, &name));
       EXPECT_EQ(name, L"配置方案 9");
     }},
    {"mouse button",
     [](ConfigDatabase& db) {
       // Negative numbers and the largest 32-bit int check that no column narrows or drops the
       // sign. No macro 7 exists, and the save doesn't ask for one.
       KeyAssignmentRecord button{0, 2, 0, 211, -5, kName, 3, 7, -1, 2147483647, L"宏 1"};
       button.key_id = db.SaveMouseKey(button);
       EXPECT_EQ(button.key_id, 1);
       KeyAssignmentRecord read;
       EXPECT_TRUE(db.GetMouseKey(2, 211, &read));
       EXPECT_EQ(read, button);
     }},
    {"keyboard key",
     [](ConfigDatabase& db) {
       KeyAssignmentRecord key{0, 1, 1, 41, 4, L"Esc", 2, 0, 65, 0, L""};
       key.key_id = db.SaveKeyAssignment(key);
       EXPECT_EQ(key.key_id, 1);
       KeyAssignmentRecord read;
       // A keyboard key is looked up by profile, function layer and key code together, whereas
       // GetMouseKey takes no layer.
       EXPECT_TRUE(db.GetKeyAssignment(1, 1, 41, &read));
       EXPECT_EQ(read, key);
       EXPECT_FALSE(db.GetKeyAssignment(1, 0, 41, &read));  // another function layer
     }},
    {"custom key data",
     [](ConfigDatabase& db) {
       int id = db.AddOtherData(kName, L"https://example.invalid/?q='x'", 9);
       EXPECT_EQ(id, 1);
       OtherDataRecord data;
       EXPECT_TRUE(db.GetOtherData(id, &data));
       EXPECT_EQ(data.macro_desc, kName);
       EXPECT_EQ(data.param, L"https://example.invalid/?q='x'");
       EXPECT_EQ(data.type, 9);
     }},
    {"macro",
     [](ConfigDatabase& db) {
       MacroRecord macro{0, 99, 3, 250, 0, 32, kName};
       macro.macro_id = db.AddMacroWithSettings(macro);
       EXPECT_EQ(macro.macro_id, 1);
       MacroRecord read;
       EXPECT_TRUE(db.GetMacro(1, &read));
       EXPECT_EQ(read, macro);
       int playTimes = 0;
       EXPECT_TRUE(db.GetMacroPlayTimes(1, &playTimes));
       EXPECT_EQ(playTimes, 99);
       // The 77 and the name are there to be dropped: link_count stays at the 0 it was inserted
       // with, and the name comes from RenameMacro.
       MacroRecord changed{1, 5, 1, 10, 77, 16, L"ignored"};
       EXPECT_TRUE(db.UpdateMacroSettings(changed));
       EXPECT_TRUE(db.RenameMacro(1, L"宏 2"));
       EXPECT_TRUE(db.GetMacro(1, &read));
       EXPECT_EQ(read, (MacroRecord{1, 5, 1, 10, 0, 16, L"宏 2"}));  // link_count and name stay out of it
     }},
    {"macro event",
     [](ConfigDatabase& db) {
       // The event names macro 4 although no such macro has been added, so the insert doesn't
       // depend on the macro's row.
       MacroEventRecord event{0, 4, 2, 0, L"Ctrl", 17, 1550};
       event.record_id = db.AddMacroEvent(event);
       EXPECT_EQ(event.record_id, 1);
       std::vector<MacroEventRecord> events;
       ASSERT_EQ(db.ListMacroEvents(4, &events), 1);
       EXPECT_EQ(events[0], event);
     }},
    {"light mode",
     [](ConfigDatabase& db) {
       LightRecord light{0, 2, L"902", 3, 4, 1, 1, 7, 0, 0x0000FF, 0x27, 0, 0};
       light.light_id = db.AddLight(light);
       EXPECT_EQ(light.light_id, 1);
       LightRecord read;
       EXPECT_TRUE(db.GetLight(2, 3, &read));
       EXPECT_EQ(read, light);
       // The 99s and "other" stand in the fields that find or name the row, which UpdateLight
       // takes from its arguments or leaves alone. The status of 1 is dropped too, since a mode is
       // made active through SetActiveLight.
       LightRecord changed{99, 99, L"other", 99, 2, 0, 0, 3, 1, 0x123456, 0x41, 5, 1};
       EXPECT_TRUE(db.UpdateLight(2, 3, changed));
       EXPECT_TRUE(db.GetLight(2, 3, &read));
       // Row, profile, name, mode and status are not the update's to change.
       EXPECT_EQ(read, (LightRecord{1, 2, L"902", 3, 2, 0, 0, 3, 1, 0x123456, 0x41, 5, 0}));
     }},
    {"key lights",
     [](ConfigDatabase& db) {
       // The batch returns how many rows it wrote, not a row number as the single inserts do.
       // Light 7 gets rows 1 and 3 and light 8 gets row 2, so the second key listed for light 7
       // has number 3.
       EXPECT_EQ(db.AddKeyLights({{0, 1, 7, 41, 255}, {0, 1, 8, 42, 65280}, {0, 1, 7, 43, 16711680}}), 3);
       std::vector<KeyLightRecord> keys;
       ASSERT_EQ(db.ListKeyLights(7, &keys), 2);
       EXPECT_EQ(keys[1].keylight_id, 3);
       EXPECT_EQ(keys[1].key_code, 43);
       EXPECT_EQ(keys[1].key_rgb, 16711680);
       EXPECT_TRUE(db.DeleteKeyLights(7));
       EXPECT_EQ(db.ListKeyLights(7, &keys), 0);
       EXPECT_EQ(db.ListKeyLights(8, &keys), 1);
     }},
    {"music layer",
     [](ConfigDatabase& db) {
       EXPECT_EQ(db.AddMusicLayer(1, L"Music"), 1);
       EXPECT_EQ(db.AddMusicLayer(2, L"Music"), 2);
       MusicLayerRecord layer;
       EXPECT_TRUE(db.GetMusicLayer(2, &layer));
       // Apart from the number, profile and name, these are the values AddMusicLayer fills in by
       // itself: 13 for foremode, 300 for fore_amplitude, 100 for backb_right and 0 for the rest.
       EXPECT_EQ(layer, (MusicLayerRecord{2, 2, L"Music", 0, 13, 300, 0, 100, 0}));
       layer.foremode = 17;
       layer.fore_amplitude = 450;
       EXPECT_TRUE(db.UpdateMusicLayer(layer));
       MusicLayerRecord read;
       EXPECT_TRUE(db.GetMusicLayer(2, &read));
       EXPECT_EQ(read, layer);
       EXPECT_TRUE(db.GetMusicLayer(1, &read));
       // The first layer keeps its 13, so the update changed only the row of the record it was
       // given.
       EXPECT_EQ(read.foremode, 13);
       EXPECT_EQ(db.CountMusicLayers(2), 1);
     }},
};

class RecordRoundTripTest : public DatabaseTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(RecordRoundTripTest, ReadsBackWhatWasWritten) { GetParam().check(db); }

INSTANTIATE_TEST_SUITE_P(Records, RecordRoundTripTest, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // suffixes, so "mouse button" becomes "mouse_button". Names in the
                           // table must also stay distinct, or the tests can't be registered.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

using RecordRulesTest = DatabaseTest;

// SetConfigValue updates but never inserts. A profile therefore needs WriteDefaultConfig before
// its first setting, and a key missing from the defaults can't be added this way.
TEST_F(RecordRulesTest, SettingWithoutRowChangesNothingAndSaysSo) {
  EXPECT_FALSE(db.SetConfigValue(1, L"dpi_index", L"4"));
  std::wstring value = L"stale";
  EXPECT_FALSE(db.GetConfigValue(1, L"dpi_index", &value));
  EXPECT_EQ(value, L"");
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_configdata"), "0");
}

// Both profiles hold the same keys. Writing 3 for profile 2 leaves profile 1 at its default of 0,
// and a key in other letter case counts as missing instead of matching loosely.
TEST_F(RecordRulesTest, SettingKeysAreCaseSensitiveAndPerProfile) {
  db.WriteDefaultConfig(1);
  db.WriteDefaultConfig(2);
  EXPECT_TRUE(db.SetConfigValue(2, L"report_rate", L"3"));
  std::wstring value;
  EXPECT_FALSE(db.GetConfigValue(2, L"Report_Rate", &value));
  EXPECT_TRUE(db.GetConfigValue(1, L"report_rate", &value));
  EXPECT_EQ(value, L"0");
}

TEST_F(RecordRulesTest, OnlyOneProfileIsActive) {
  db.AddProfile(L"a", L"");
  db.AddProfile(L"b", L"");
  // Adding profiles activates none of them, and 0 stands for no active profile.
  EXPECT_EQ(db.GetActiveProfile(), 0);
  EXPECT_TRUE(db.SetActiveProfile(1));
  EXPECT_TRUE(db.SetActiveProfile(2));
  EXPECT_EQ(db.GetActiveProfile(), 2);
  EXPECT_EQ(RawDb(path).Rows("SELECT profile, status FROM t_profile_data"), (Rows{{"1", "0"}, {"2", "1"}}));
  EXPECT_TRUE(db.DeleteProfile(2));
  // Deleting the active profile doesn't promote another, so a caller has to choose the next one
  // itself.
  EXPECT_EQ(db.GetActiveProfile(), 0);
}

TEST_F(RecordRulesTest, SavingAButtonReplacesItsRowAndZeroValuesOnlyDelete) {
  KeyAssignmentRecord button{0, 1, 0, 209, 0, L"", 5, 1, 0, 0, L"Left"};
  EXPECT_EQ(db.SaveMouseKey(button), 1);
  button.macro_value = 2;
  // The second save drops row 1 and writes the button as row 2. A key_id kept from an earlier save
  // is therefore stale after the next one.
  EXPECT_EQ(db.SaveMouseKey(button), 2);
  // The same button code in another profile: replacing or deleting in profile 1 must leave this
  // row alone.
  KeyAssignmentRecord other{0, 2, 0, 209, 0, L"", 5, 3, 0, 0, L""};
  db.SaveMouseKey(other);
  std::vector<KeyAssignmentRecord> buttons;
  ASSERT_EQ(db.ListMouseKeys(1, &buttons), 1);
  EXPECT_EQ(buttons[0].macro_value, 2);

  button.macro_value = 0;
  button.macro_value2 = 0;
  // With macro_value and macro_value2 both zero the old row is removed and nothing is written. The
  // 0 returned here means no row, not a failed call.
  EXPECT_EQ(db.SaveMouseKey(button), 0);
  EXPECT_EQ(db.ListMouseKeys(1, &buttons), 0);
  EXPECT_EQ(db.ListMouseKeys(2, &buttons), 1);  // other profiles untouched

  button.macro_value2 = 65;  // a keyboard key has its code in macro_value2
  EXPECT_GT(db.SaveMouseKey(button), 0);
}

TEST_F(RecordRulesTest, KeyboardKeyWithoutCodeIsNotStored) {
  // Only the key code is zero here. The 65 in macro_value2 is a valid assignment, so the refusal
  // must come from the code.
  KeyAssignmentRecord key{0, 1, 0, 0, 0, L"", 2, 0, 65, 0, L""};
  EXPECT_EQ(db.SaveKeyAssignment(key), 0);
  key.key_code = 41;
  db.SaveKeyAssignment(key);
  key.fn_layer = 1;
  db.SaveKeyAssignment(key);
  key.profile = 2;
  db.SaveKeyAssignment(key);
  std::vector<KeyAssignmentRecord> keys;
  EXPECT_EQ(db.ListKeyAssignments(1, 1, &keys), 1);
  // Three rows exist by now: profile 1 on layers 0 and 1, and profile 2 on layer 1. The clear
  // takes both layers of profile 1 and leaves the third row.
  db.ClearProfileKeys(1);
  EXPECT_EQ(db.ListKeyAssignments(1, 0, &keys), 0);
  EXPECT_EQ(db.ListKeyAssignments(1, 1, &keys), 0);
  EXPECT_EQ(db.ListKeyAssignments(2, 1, &keys), 1);
}

// A failed GetOtherData keeps what the caller had in the record, unlike GetConfigValue, which
// empties its output. Callers can preset fallback values here but not there.
TEST_F(RecordRulesTest, MissingCustomKeyDataLeavesOutputsAlone) {
  OtherDataRecord data{L"before", L"param", 11};
  EXPECT_FALSE(db.GetOtherData(5, &data));
  EXPECT_EQ(data.macro_desc, L"before");
  EXPECT_EQ(data.type, 11);
}

TEST_F(RecordRulesTest, NewMacroPlaysOnceWithRecordedDelays) {
  EXPECT_EQ(db.AddMacro(L"Macro 1"), 1);
  MacroRecord macro;
  ASSERT_TRUE(db.GetMacro(1, &macro));
  // By field: number 1, play_times 1, delay_type 1, then zeros for delay_time, link_count and
  // loop_type.
  EXPECT_EQ(macro, (MacroRecord{1, 1, 1, 0, 0, 0, L"Macro 1"}));
}

TEST_F(RecordRulesTest, EventsComeBackInRecordIndexOrder) {
  std::vector<MacroEventRecord> events;
  // The events go in with indexes 3, 0, 2, 1, so a list ordered by row number would begin with 3.
  // Each value is 75 plus its index, which shows that whole records move and not just the index.
  for (int index : {3, 0, 2, 1}) events.push_back({0, 1, 2 + index % 2, index, L"K", 75 + index, 10 * index});
  events.push_back({0, 2, 2, 0, L"other macro", 1, 1});
  db.AddMacroEvents(events);
  std::vector<MacroEventRecord> read(5);  // earlier contents are dropped
  ASSERT_EQ(db.ListMacroEvents(1, &read), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(read[i].record_index, i);
    EXPECT_EQ(read[i].value, 75 + i);
  }
  EXPECT_TRUE(db.DeleteMacroEvents(1));
  EXPECT_EQ(db.ListMacroEvents(1, &read), 0);
  EXPECT_EQ(db.ListMacroEvents(2, &read), 1);
}

TEST_F(RecordRulesTest, DeletingAMacroTakesItsEventsKeyboardKeysAndButtons) {
  int kept = db.AddMacro(L"kept");
  int gone = db.AddMacro(L"gone");
  db.AddMacroEvents({{0, kept, 2, 0, L"A", 65, 0}, {0, gone, 2, 0, L"B", 66, 0}, {0, gone, 3, 1, L"B", 66, 0}});
  db.SaveKeyAssignment({0, 1, 0, 41, 0, L"", 3, gone, 0, 0, L"gone"});
  db.SaveKeyAssignment({0, 1, 0, 42, 0, L"", 3, kept, 0, 0, L"kept"});
  // Same number as the deleted macro but macro_type 2, not 3. The delete has to match the type as
  // well, or it would wipe an ordinary key whose value happens to equal the macro's number.
  db.SaveKeyAssignment({0, 1, 0, 43, 0, L"", 2, gone, 0, 0, L"a key, not the macro"});
  db.SaveMouseKey({0, 1, 0, 208, 0, L"", 3, gone, 0, 0, L"gone"});

  EXPECT_TRUE(db.DeleteMacro(gone));
  MacroRecord macro;
  EXPECT_FALSE(db.GetMacro(gone, &macro));
  EXPECT_TRUE(db.GetMacro(kept, &macro));
  std::vector<MacroEventRecord> events;
  EXPECT_EQ(db.ListMacroEvents(gone, &events), 0);
  EXPECT_EQ(db.ListMacroEvents(kept, &events), 1);
  std::vector<KeyAssignmentRecord> keys;
  // Key 42 stays because it plays the other macro, and key 43 because of its type; key 41 went
  // with the macro.
  ASSERT_EQ(db.ListKeyAssignments(1, 0, &keys), 2);
  EXPECT_EQ(keys[0].key_code, 42);
  EXPECT_EQ(keys[1].key_code, 43);
  EXPECT_EQ(db.ListMouseKeys(1, &keys), 0);
}

TEST_F(RecordRulesTest, EachProfileKeepsOneActiveLightMode) {
  for (int profile : {1, 2}) {
    for (int mode : {1, 2, 3}) db.AddLight({0, profile, L"90" + std::to_wstring(mode), mode, 3, 2, 0, 0, 0, 0, 1, 0, 0});
  }
  EXPECT_EQ(db.CountLights(2), 3);
  EXPECT_TRUE(db.SetActiveLight(1, 3));
  // Profile 2 goes from mode 1 to mode 2, so its first choice has to be switched off again.
  EXPECT_TRUE(db.SetActiveLight(2, 1));
  EXPECT_TRUE(db.SetActiveLight(2, 2));
  EXPECT_EQ(db.GetActiveLightMode(2), 2);
  EXPECT_EQ(db.GetActiveLightMode(1), 3);
  // One active mode for each of the two profiles. Without the switching off there would be 3, and
  // if it reached across profiles only 1.
  EXPECT_EQ(RawDb(path).Value("SELECT count(*) FROM t_light_data WHERE status = 1"), "2");
  std::vector<LightRecord> lights;
  ASSERT_EQ(db.ListLights(2, &lights), 3);
  EXPECT_EQ(lights[0].status, 0);
  EXPECT_EQ(lights[1].status, 1);
  EXPECT_EQ(lights[2].mode, 3);
}

TEST_F(RecordRulesTest, MusicLayerOfAProfileIsItsFirstRow) {
  // No row gives 0, which can't be mistaken for a layer, as row numbers start at 1.
  EXPECT_EQ(db.FindMusicLayer(2), 0);
  db.AddMusicLayer(1, L"Music");
  const int second = db.AddMusicLayer(2, L"Music");
  db.AddMusicLayer(2, L"Music");
  // Profile 2 owns rows 2 and 3, and the lower one is returned. A duplicate added later therefore
  // doesn't take over from the layer already in use.
  EXPECT_EQ(db.FindMusicLayer(2), second);
  EXPECT_EQ(db.FindMusicLayer(1), 1);
}

TEST_F(RecordRulesTest, TextIsStoredAsUtf8) {
  db.AddProfile(L"配置方案 1", L"");
  // Three bytes for each of the four characters, beginning with E9858D, then 20 for the space and
  // 31 for the digit 1.
  EXPECT_EQ(RawDb(path).Value("SELECT hex(name) FROM t_profile_data"), "E9858DE7BDAEE696B9E6A1882031");
}

}  // namespace
}  // namespace storagetest
