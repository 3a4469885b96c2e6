// Opening, creating and clearing the database files.
#include <gtest/gtest.h>

#include <filesystem>

#include "periconf/product/language_ids.h"
#include "periconf/storage/database_repair.h"
#include "periconf/storage/profiles.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Gives the same word for every id, so the profile names the tests expect are this word and a
// number: "Profile 1", "Profile 2", "Profile 3".
std::wstring EnglishWord(int) { return L"Profile"; }

// "table: columns" for every table and "index: table(column)" for every
// index, as a fresh configuration file must hold them.
const std::vector<std::string> kConfigurationObjects = {
    "t_configdata: config_id profile key value",
    "t_profile_data: profile name status app type",
    "profileindex: t_profile_data(profile)",
    "t_key_macro_data: key_id profile fn_layer key_code layout_value layout_desc macro_type macro_value "
    "macro_value2 macro_value3 macro_desc",
    "keyindex: t_key_macro_data(key_id)",
    "t_mousekey_macro_data: key_id profile fn_layer key_code layout_value layout_desc macro_type macro_value "
    "macro_value2 macro_value3 macro_desc",
    "mousekeyindex: t_mousekey_macro_data(key_id)",
    "t_key_otherdata: macro_value macro_desc param type",
    "otheridindex: t_key_otherdata(macro_value)",
    "t_macro_data: macro_id play_times delay_type delay_time link_count loop_type name",
    "macroidindex: t_macro_data(macro_id)",
    "t_macrorecord: record_id macro_id type record_index desc value delay_time",
    "macrorecordindex: t_macrorecord(record_id)",
    "t_light_data: light_id profile name mode brightness speed direction colorful colorindex color_value "
    "config_func reserved status",
    "lightindex: t_light_data(light_id)",
    "t_key_light_data: keylight_id profile light_id key_code key_rgb",
    "keylightindex: t_key_light_data(keylight_id)",
    "t_musiclayer_data: layer_id profile name deviceindex foremode fore_amplitude backmode backb_right sel",
    "musiclayerindex: t_musiclayer_data(layer_id)",
};

// The whole list is compared with ObjectsOf in order, so a table or index created in another order
// fails the test just as a missing one does.
const std::vector<std::string> kLightFrameObjects = {
    "t_default_light_frames: frames_id light_id frameIndex key_value rgb_value",
    "t_light_frames: frames_id light_id frameIndex key_value rgb_value",
    "led_frames_index: t_light_frames(frames_id)",
};

// The file's own objects (sqlite_sequence aside) in creation order, in the
// form of the lists above.
std::vector<std::string> ObjectsOf(const std::wstring& path) {
  RawDb raw(path);
  std::vector<std::string> objects;
  // Each row is type, name and owning table, read below as object[0], object[1] and object[2].
  // SQLite makes sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out of
  // the lists.
  for (const auto& object : raw.Rows("SELECT type, name, tbl_name FROM sqlite_master "
                                     "WHERE name <> 'sqlite_sequence' ORDER BY rowid")) {
    std::string line = object[1] + ":";
    if (object[0] == "table") {
      for (const auto& column : raw.Rows("SELECT name FROM pragma_table_info('" + object[1] + "')")) {
        line += " " + column[0];
      }
    } else {
      // Each index in the lists covers one column, so a single value fills the brackets:
      // macroidindex becomes "macroidindex: t_macro_data(macro_id)".
      line += " " + object[2] + "(" + raw.Value("SELECT name FROM pragma_index_info('" + object[1] + "')") + ")";
    }
    objects.push_back(line);
  }
  return objects;
}

// Opening a path without a file creates the file with its full schema but writes no settings or
// profiles; those come with the first LoadProfileList, which the next test covers.
TEST(ConfigOpenTest, FreshFileHoldsEveryTableAndIndexAndNoRows) {
  std::wstring folder = DataFolder("fresh");
  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_FALSE(FileExists(ConfigPath(folder)));
  EXPECT_TRUE(db.OpenForProduct(folder, kStem));
  EXPECT_TRUE(db.IsOpened());
  EXPECT_EQ(db.Path(), Utf8FromWide(ConfigPath(folder)));
  db.Close();

  EXPECT_EQ(ObjectsOf(ConfigPath(folder)), kConfigurationObjects);
  RawDb raw(ConfigPath(folder));
  // Ten tables and nine indexes from the list make 19, and sqlite_sequence is the twentieth.
  EXPECT_EQ(raw.Value("SELECT count(*) FROM sqlite_master"), "20");  // with sqlite_sequence
  // SQLite adds a row here at the first insert into an AUTOINCREMENT table and keeps it when the
  // rows are deleted, so an empty table also rules out rows that were written and removed again.
  EXPECT_EQ(raw.Value("SELECT count(*) FROM sqlite_sequence"), "0");
  EXPECT_EQ(raw.Value("SELECT count(*) FROM t_configdata"), "0");
}

TEST(ConfigOpenTest, FirstProfileLoadWritesTheDefaultRows) {
  std::wstring folder = DataFolder("default-rows");
  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_TRUE(db.OpenForProduct(folder, kStem));
  ProfileList list;
  int wakeup = 0;
  // On an empty database this call adds three profiles, the first of them active, and a full set
  // of 55 settings for each.
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, EnglishWord, &list, &wakeup);
  db.Close();

  RawDb raw(ConfigPath(folder));
  EXPECT_EQ(raw.Rows("SELECT profile, name, status, app, type FROM t_profile_data"),
            (Rows{{"1", "Profile 1", "1", "", "0"}, {"2", "Profile 2", "0", "", "0"}, {"3", "Profile 3", "0", "", "0"}}));
  for (const char* profile : {"1", "2", "3"}) {
    std::string where = std::string(" FROM t_configdata WHERE profile = ") + profile;
    EXPECT_EQ(raw.Value("SELECT count(*)" + where), "55");
    // Ordering by config_id gives the rows as they were inserted, so the positions checked below
    // pin the order of the defaults as well as their values. Adding a default in the middle shifts
    // every later index.
    Rows rows = raw.Rows("SELECT key, value" + where + " ORDER BY config_id");
    ASSERT_EQ(rows.size(), 55u);
    EXPECT_EQ(rows.front(), (std::vector<std::string>{"version", "1.0.1"}));
    EXPECT_EQ(rows[5], (std::vector<std::string>{"wakeupmethod", "1"}));
    EXPECT_EQ(rows[19], (std::vector<std::string>{"dpi_index", "2"}));
    EXPECT_EQ(rows[26], (std::vector<std::string>{"dpi_group5_value", "10000"}));
    EXPECT_EQ(rows[41], (std::vector<std::string>{"dpi_group4_rgb", "13070079"}));
    EXPECT_EQ(rows[45], (std::vector<std::string>{"lightmode5_area0_rgb", "255"}));
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"lightmode2_area3_rgb", "16711680"}));
  }
  // The table holds 3 * 55 = 165 rows, so 55 distinct keys means that the profiles draw on one
  // shared set of keys.
  EXPECT_EQ(raw.Value("SELECT count(DISTINCT key) FROM t_configdata"), "55");
}

TEST(ConfigOpenTest, ExistingFileIsOpenedAsItIs) {
  std::wstring folder = DataFolder("existing");
  {
    // The inner scope ends this object before the file's bytes are read, so the comparison further
    // down starts from a finished file.
    ConfigDatabase db(DatabaseKind::kConfiguration);
    ASSERT_TRUE(db.OpenForProduct(folder, kStem));
    EXPECT_EQ(db.AddProfile(L"kept", L""), 1);
    EXPECT_TRUE(db.WriteDefaultConfig(1));
  }
  std::string before = ReadBytes(ConfigPath(folder));
  ConfigDatabase db(DatabaseKind::kConfiguration);
  EXPECT_TRUE(db.OpenForProduct(folder, kStem));
  std::wstring name;
  EXPECT_TRUE(db.GetProfileName(1, &name));
  EXPECT_EQ(name, L"kept");
  db.Close();
  // Opening and reading must not write: even a repeated schema step or a changed header field
  // would show up as a different byte.
  EXPECT_EQ(ReadBytes(ConfigPath(folder)), before);
  EXPECT_EQ(DamagedFileName(ConfigPath(folder)), ConfigPath(folder) + L".damaged-1");  // nothing set aside
}

TEST(ConfigOpenTest, OpeningWhileConnectedKeepsTheConnection) {
  std::wstring first = DataFolder("held-first");
  std::wstring second = DataFolder("held-second");
  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_TRUE(db.OpenForProduct(first, kStem));
  // A second open on a connected object reports success but ignores the new folder. The true
  // result therefore says only that a database is open, not that it is the one asked for.
  EXPECT_TRUE(db.OpenForProduct(second, kStem));
  EXPECT_FALSE(FileExists(ConfigPath(second)));
  // Row number 1 fits the first folder's still empty profile table; the write goes there because
  // the connection was kept.
  EXPECT_EQ(db.AddProfile(L"in first", L""), 1);

  db.Close();  // a device switch closes first
  EXPECT_FALSE(db.IsOpened());
  EXPECT_TRUE(db.OpenForProduct(second, kStem));
  EXPECT_TRUE(FileExists(ConfigPath(second)));
}

TEST(ConfigOpenTest, NonAsciiFolderNamesReachTheFile) {
  // The name mixes plain ASCII, CJK and U+1F5B1, which needs a surrogate pair where wchar_t has 16
  // bits. A path conversion that handles only one unit per character would fail on it.
  std::wstring folder = DataFolder("unicode") + L"Dokumente 文档 \U0001F5B1" + kPathSeparator;
  {
    ConfigDatabase db(DatabaseKind::kConfiguration);
    // Opening creates the file but not the folders above it, so the caller has to make the db
    // folder first, as the test does next.
    EXPECT_FALSE(db.OpenForProduct(folder, kStem));  // the db folder does not exist yet
  }
  std::filesystem::create_directories(NativePath(folder + L"db"));
  ConfigDatabase db(DatabaseKind::kConfiguration);
  EXPECT_TRUE(db.OpenForProduct(folder, kStem));
  EXPECT_EQ(db.AddProfile(L"配置方案 1", L""), 1);
  db.Close();
  RawDb raw(ConfigPath(folder));
  // These are the UTF-8 bytes of the four Chinese characters, three for each. The space after \x88
  // also ends the escape; without it the digit 1 would be read as part of the hex number.
  EXPECT_EQ(raw.Value("SELECT name FROM t_profile_data"), "\xE9\x85\x8D\xE7\xBD\xAE\xE6\x96\xB9\xE6\xA1\x88 1");
}

TEST(ConfigOpenTest, RoutinesBeforeAnyOpenReportFailure) {
  ConfigDatabase db(DatabaseKind::kConfiguration);
  // The outputs start filled, so the checks can tell a cleared result from one left alone: a
  // failed GetConfigValue empties the string and a failed ListProfiles empties the vector.
  std::wstring value = L"stale";
  std::vector<ProfileRecord> profiles(2);
  KeyAssignmentRecord key;
  // SaveMouseKey also returns 0 for a button whose values are zero. A nonzero value makes sure
  // that the 0 expected below comes from the closed database.
  key.macro_value = 1;
  MacroRecord macro;
  EXPECT_FALSE(db.IsOpened());
  EXPECT_FALSE(db.SetConfigValue(1, L"dpi_index", L"3"));
  EXPECT_FALSE(db.GetConfigValue(1, L"dpi_index", &value));
  EXPECT_EQ(value, L"");
  EXPECT_EQ(db.AddProfile(L"x", L""), 0);
  EXPECT_EQ(db.ListProfiles(&profiles), 0);
  EXPECT_TRUE(profiles.empty());
  EXPECT_EQ(db.GetActiveProfile(), 0);
  EXPECT_EQ(db.SaveMouseKey(key), 0);
  EXPECT_FALSE(db.GetMacro(1, &macro));
  EXPECT_FALSE(db.DeleteMacro(1));
  EXPECT_EQ(db.CountLights(1), 0);
  EXPECT_FALSE(db.WriteDefaultConfig(1));
  EXPECT_FALSE(db.ClearAll());
  EXPECT_FALSE(db.AddMacroEvents({MacroEventRecord()}));
  EXPECT_EQ(db.AddKeyLights({KeyLightRecord()}), 0);
}

// The reset empties the tables checked at the end but spares macros and their events, so a macro's
// number stays valid across it. The profile and setting rows are then written anew by
// LoadProfileList, just as for a fresh file.
TEST(ConfigOpenTest, FactoryResetKeepsMacrosAndRestartsNumbering) {
  std::wstring folder = DataFolder("factory-reset");
  ConfigDatabase db(DatabaseKind::kConfiguration);
  ASSERT_TRUE(db.OpenForProduct(folder, kStem));
  ProfileList list;
  int wakeup = 0;
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, EnglishWord, &list, &wakeup);
  db.AddProfile(L"Profile 4", L"");
  // Moves the setting off its default of 2, so finding 2 again after the reset shows that the row
  // was rewritten and not merely kept.
  db.SetConfigValue(1, L"dpi_index", L"5");
  int macro = db.AddMacro(L"Macro 1");
  db.AddMacroEvents({{0, macro, 2, 0, L"A", 65, 10}, {0, macro, 3, 1, L"A", 65, 10}});
  KeyAssignmentRecord button{0, 1, 0, 208, 0, L"", 3, macro, 0, 0, L"Macro 1"};
  db.SaveMouseKey(button);
  db.AddLight({0, 1, L"901", 1, 3, 2, 0, 0, 0, 0xFFFFFF, 0x27, 0, 1});
  db.AddMusicLayer(1, L"Music");
  db.AddOtherData(L"calc", L"calc.exe", 8);
  db.Close();

  db.OpenAndClear(folder, kStem);
  // The call's own result isn't looked at; the object must be left connected, since the macro
  // checks and the profile load go on without another open.
  EXPECT_TRUE(db.IsOpened());
  std::vector<MacroRecord> macros;
  EXPECT_EQ(db.ListMacros(&macros), 1);
  std::vector<MacroEventRecord> events;
  EXPECT_EQ(db.ListMacroEvents(macro, &events), 2);
  // Writes the three default profiles into the emptied tables. "Profile 4" was added by hand, so
  // it doesn't come back.
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, EnglishWord, &list, &wakeup);
  db.Close();

  RawDb raw(ConfigPath(folder));
  EXPECT_EQ(raw.Rows("SELECT profile, name, status FROM t_profile_data"),
            (Rows{{"1", "Profile 1", "1"}, {"2", "Profile 2", "0"}, {"3", "Profile 3", "0"}}));
  EXPECT_EQ(raw.Value("SELECT count(*) FROM t_configdata"), "165");
  EXPECT_EQ(raw.Value("SELECT value FROM t_configdata WHERE profile = 1 AND key = 'dpi_index'"), "2");
  // The first load used up the numbers 1 to 165. If numbering went on after the clear, the
  // smallest config_id would now be above 165.
  EXPECT_EQ(raw.Value("SELECT min(config_id) FROM t_configdata"), "1");
  // Each of these tables got one row before the reset, so a count of 0 comes from the clear and
  // not from a table that was never filled.
  for (const char* table : {"t_mousekey_macro_data", "t_light_data", "t_musiclayer_data", "t_key_otherdata"}) {
    EXPECT_EQ(raw.Value(std::string("SELECT count(*) FROM ") + table), "0") << table;
  }
}

// The light frame file exists in two forms, the one installed with the program and the one
// OpenLightLayer creates when there is none. Both must have the same schema, so a change to the
// creation path needs the installed file changed with it.
TEST(LightLayerTest, InstalledFileHasTheSchemaOfTheCreationPath) {
  std::wstring installed = WideFromUtf8(testpaths::BinPath("db/lightlayer_v1.data"));
  ASSERT_TRUE(FileExists(installed));
  EXPECT_EQ(ObjectsOf(installed), kLightFrameObjects);

  std::wstring folder = DataFolder("lightlayer-created");
  ConfigDatabase created(DatabaseKind::kLightFrames);
  EXPECT_TRUE(created.OpenLightLayer(folder));
  created.Close();
  std::wstring createdPath = folder + L"db" + kPathSeparator + L"lightlayer_v1.data";
  EXPECT_EQ(ObjectsOf(createdPath), kLightFrameObjects);

  // Column types and keys too, not only names.
  const std::string columns = "SELECT name, type, pk FROM pragma_table_info('t_light_frames')";
  EXPECT_EQ(RawDb(installed).Rows(columns), RawDb(createdPath).Rows(columns));
}

TEST(LightLayerTest, ListsTheFramesOfOneEffect) {
  std::wstring folder = DataFolder("lightlayer-frames");
  std::wstring path = folder + L"db" + kPathSeparator + L"lightlayer_v1.data";
  {
    ConfigDatabase created(DatabaseKind::kLightFrames);
    ASSERT_TRUE(created.OpenLightLayer(folder));
  }
  // The insert leaves frames_id out, so SQLite numbers the rows 1, 2 and 3. The row of effect 5
  // sits between the two of effect 4, so a list that ignored light_id would return three.
  RawDb(path).Exec(
      "INSERT INTO t_light_frames(light_id, frameIndex, key_value, rgb_value) VALUES "
      "(4, 0, 41, 255), (5, 0, 42, 65280), (4, 1, 43, 16711680)");
  ConfigDatabase frames(DatabaseKind::kLightFrames);
  ASSERT_TRUE(frames.OpenLightLayer(folder));
  std::vector<LightFrameRecord> list;
  ASSERT_EQ(frames.ListLightFrames(4, &list), 2);
  EXPECT_EQ(list[0].frames_id, 1);
  EXPECT_EQ(list[0].key_value, 41);
  // This is the third row inserted: effect 5's frame is skipped and effect 4's second frame
  // follows directly.
  EXPECT_EQ(list[1].frameIndex, 1);
  EXPECT_EQ(list[1].rgb_value, 16711680);
}

}  // namespace
}  // namespace storagetest
