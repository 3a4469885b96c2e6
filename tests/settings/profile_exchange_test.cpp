// Profile files written and read back through real files and real
// database files: what export writes, how import renumbers macros and
// merges buttons, and hostile files that must change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/custom_key_action.h"
#include "periconf/settings/profile_exchange.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Takes profiles through export and import with real XML files and SQLite databases, then checks
// the result through the database calls and raw SQL. The fixture holds a source to export from and
// a target whose first two macro numbers are taken, so the first macro imported there becomes 3. A
// mouse import merges into a profile the caller names, while a keyboard import makes a new one.
// The refusal tests compare a dump of the target's rows from before and after. Small string
// builders put together the XML for files that export would not write.
std::wstring FileIn(const std::string& folder, const std::string& name) {
  return WideFromUtf8(testpaths::TempFolder(folder)) + kPathSeparator + WideFromUtf8(name);
}

// Both databases are open before a test body starts. The source has no macros until a test adds
// one, so AddCopyMacro gives 1 there while the target already holds two.
class ProfileExchangeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(source.OpenForProduct(DataFolder("exchange-source"), kStem));
    ASSERT_TRUE(target.OpenForProduct(DataFolder("exchange-target"), kStem));
    // Numbers in the target are taken, so that renumbering shows.
    for (const wchar_t* name : {L"Other 1", L"Other 2"}) target.AddMacro(name);
  }

  // Every row of the tables an import may change, as text.
  std::vector<std::vector<std::string>> Contents(ConfigDatabase& db) {
    // Opened by path, apart from the calls of db, so the dump shows what is stored in the file.
    RawDb raw(WideFromUtf8(db.Path()));
    auto rows = raw.Rows("SELECT * FROM t_macro_data");
    // One list takes the rows of all five tables, so a single comparison catches a row that was
    // added, lost or altered in any of them.
    for (const char* table : {"t_macrorecord", "t_mousekey_macro_data", "t_key_macro_data", "t_profile_data"}) {
      auto more = raw.Rows(std::string("SELECT * FROM ") + table);
      rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
  }

  ConfigDatabase source{DatabaseKind::kConfiguration};
  ConfigDatabase target{DatabaseKind::kConfiguration};
};

TEST_F(ProfileExchangeTest, AMacroTravelsWithItsButtonAndIsRenumbered) {
  const int copy = AddCopyMacro(source);
  // The checks on the file's text below look for macro number 1, so the test stops here if the
  // source gave another.
  ASSERT_EQ(copy, 1);
  source.SaveMouseKey(KeyRow(1, 212, function_type::kMacro, copy, L"Copy"));
  // 238 is a media value and not a macro number. It has to arrive unchanged although the macro
  // beside it is renumbered.
  source.SaveMouseKey(KeyRow(1, 210, function_type::kMedia, 238, L"Play"));
  const std::wstring path = FileIn("exchange-roundtrip", "profile 1.xml");
  ASSERT_TRUE(WriteProfileFile(path, ProfileForExport(source, 1, L"Profile 1")));

  const std::string text = ReadBytes(path);
  // With position 0, rfind can match only at the very start, so this checks a prefix without
  // searching the rest of the text.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile>", 0), 0u);
  EXPECT_NE(text.find("macro_type=\"3\" macro_value=\"1\""), std::string::npos);
  EXPECT_NE(text.find("<macroinfo name=\"Copy\" macro_id=\"1\" times=\"2\" type=\"3\" looptype=\"16\""),
            std::string::npos);

  // This button is in the target's profile but not in the file, which tells a merge from a
  // replacement of the whole profile.
  target.SaveMouseKey(KeyRow(2, 208, function_type::kMouse, 209, L"Right"));
  ProfileImport imported = ImportProfileFile(target, path, 2);
  ASSERT_EQ(imported.error, ProfileFileError::kNone);
  ASSERT_TRUE(imported.stored);
  // Numbers 1 and 2 are taken in the target, so the file's macro 1 is stored as 3, and the row of
  // button 212 must go from 1 to 3 with it.
  ASSERT_EQ(imported.added_macros, std::vector<int>{3});
  MacroRecord macro;
  ASSERT_TRUE(target.GetMacro(3, &macro));
  EXPECT_EQ(macro.name, L"Copy");
  EXPECT_EQ(macro.play_times, 2);
  EXPECT_EQ(macro.delay_time, 25);
  EXPECT_EQ(macro.loop_type, 16);
  std::vector<MacroEventRecord> events;
  ASSERT_EQ(target.ListMacroEvents(3, &events), 2);
  // The events are checked by position, because their order is part of what has to survive the
  // trip.
  EXPECT_EQ(events[1].type, 3);
  EXPECT_EQ(events[0].delay_time, 30);
  KeyAssignmentRecord row;
  ASSERT_TRUE(target.GetMouseKey(2, 212, &row));
  EXPECT_EQ(row.macro_value, 3);
  ASSERT_TRUE(target.GetMouseKey(2, 210, &row));
  EXPECT_EQ(row.macro_value, 238);
  // Buttons the file does not name keep their rows.
  EXPECT_TRUE(target.GetMouseKey(2, 208, &row));

  // Into the database it came from: the macro is known, nothing is added.
  imported = ImportProfileFile(source, path, 3);
  EXPECT_TRUE(imported.stored);
  EXPECT_TRUE(imported.added_macros.empty());
  std::vector<MacroRecord> macros;
  EXPECT_EQ(source.ListMacros(&macros), 1);
  // The button goes to profile 3 but points to the macro that was already there, number 1, and not
  // to a second copy.
  ASSERT_TRUE(source.GetMouseKey(3, 212, &row));
  EXPECT_EQ(row.macro_value, copy);
}

TEST_F(ProfileExchangeTest, TwoButtonsOnOneMacroPointToTheLastCopy) {
  const int copy = AddCopyMacro(source);
  source.SaveMouseKey(KeyRow(1, 211, function_type::kMacro, copy, L"Copy"));
  source.SaveMouseKey(KeyRow(1, 212, function_type::kMacro, copy, L"Copy"));
  const std::wstring path = FileIn("exchange-twice", "twice.xml");
  const ProfileFile file = ProfileForExport(source, 1, L"Profile 1");
  // Export writes a macro for each button that uses it, so one macro on two buttons makes two
  // entries.
  ASSERT_EQ(file.macros.size(), 2u);
  ASSERT_TRUE(WriteProfileFile(path, file));

  const ProfileImport imported = ImportProfileFile(target, path, 1);
  // Both entries come from source macro 1 and are stored as 3 and 4. The last copy's number counts
  // for both buttons, so 211 and 212 get 4, and macro 3 is kept without a button from this file.
  ASSERT_EQ(imported.added_macros, (std::vector<int>{3, 4}));
  for (int key : {211, 212}) {
    KeyAssignmentRecord row;
    ASSERT_TRUE(target.GetMouseKey(1, key, &row));
    EXPECT_EQ(row.macro_value, 4);
  }
}

TEST_F(ProfileExchangeTest, WithoutACurrentProfileOnlyTheMacrosCome) {
  source.SaveMouseKey(KeyRow(1, 212, function_type::kMacro, AddCopyMacro(source), L"Copy"));
  const std::wstring path = FileIn("exchange-no-profile", "p.xml");
  ASSERT_TRUE(WriteProfileFile(path, ProfileForExport(source, 1, L"Profile 1")));
  // Profile 0 says that there is no current profile. The macro can still be added, but its button
  // has no profile to go to.
  const ProfileImport imported = ImportProfileFile(target, path, 0);
  EXPECT_EQ(imported.added_macros.size(), 1u);
  RawDb raw(WideFromUtf8(target.Path()));
  // The count runs over every profile, so a button stored under any number, 0 included, would
  // show.
  EXPECT_EQ(raw.Value("SELECT count(*) FROM t_mousekey_macro_data"), "0");
}

TEST_F(ProfileExchangeTest, AFileThatCannotBeWrittenSaysSoAndAnEarlierOneStays) {
  const ProfileFile file = ProfileForExport(source, 1, L"Profile 1");
  const std::wstring sep(1, kPathSeparator);
  // FileIn only puts the name together and does not create the folder "missing", so the write has
  // nowhere to go.
  const std::wstring inMissingFolder = FileIn("exchange-write", "missing") + sep + L"p.xml";
  EXPECT_FALSE(WriteProfileFile(inMissingFolder, file));
  const std::wstring folder = FileIn("exchange-write", "a folder");
  // Here the path exists but is a folder. The write must fail, and the folder must still be there
  // afterwards, so a failed write may not clear away what holds the name.
  std::filesystem::create_directories(NativePath(folder));
  EXPECT_FALSE(WriteProfileFile(folder, file));
  EXPECT_TRUE(std::filesystem::is_directory(NativePath(folder)));
}

// Makes input that passes a limit by its count, such as 65 buttons or 100000 nested elements. Zero
// times gives an empty string.
std::string Repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// Puts the text inside the root element that the reader expects. Nothing is escaped, so callers
// can pass any markup, well formed or not.
std::string Profile(const std::string& inside) { return "<?xml version=\"1.0\"?><profile>" + inside + "</profile>"; }

// Each call makes a whole keyitems block with a single item. A case that needs several buttons in
// one block writes the block itself.
std::string Key(const std::string& attributes) { return "<keyitems><item " + attributes + "/></keyitems>"; }

// The macro number is fixed at 1 to match the macro_value in good_key. The attributes carry what a
// case varies, such as times or looptype. The events are all alike, because only their number
// matters to the cases.
std::string Macro(const std::string& attributes, int events) {
  return "<macroinfo name=\"M\" macro_id=\"1\" " + attributes + "><macroitems>" +
         Repeat("<item desc=\"A\" type=\"2\" value=\"65\" delay_time=\"10\"/>", events) + "</macroitems></macroinfo>";
}

TEST_F(ProfileExchangeTest, HostileFilesAreRefusedAndChangeNothing) {
  // A button the reader accepts on its own. Next to a bad part it makes sure that the refusal
  // comes from that part, and that a reader storing buttons before it has checked the rest would
  // be caught.
  const std::string good_key = "key_code=\"212\" macro_type=\"3\" macro_value=\"1\" macro_desc=\"M\"";
  struct Case {
    const char* name;
    std::string text;
    ProfileFileError error;
  };
  // Some cases rest on sums. The cut at 60 characters falls inside the item tag, after its
  // key_code. The padding is 40000 comments of 32 characters, 1280000 in all. Button 464 is 256 +
  // 208, so a reader that kept only the low byte would take it for the good button 208. The deep
  // nesting is well formed and holds nothing to import, so it gives no error, but its 100000
  // levels must not exhaust the reader's stack.
  const Case cases[] = {
      {"empty", "", ProfileFileError::kNotXml},
      {"not xml", "PK\x03\x04 this is a zip", ProfileFileError::kNotXml},
      {"cut short", Profile(Key(good_key)).substr(0, 60), ProfileFileError::kNotXml},
      {"wrong root", "<macro><macroinfo name=\"x\"/></macro>", ProfileFileError::kWrongRoot},
      {"too large", Profile(Repeat("<!-- padding padding padding -->", 40000)), ProfileFileError::kUnreadable},
      {"deep nesting", Profile(Repeat("<a>", 100000) + Repeat("</a>", 100000)), ProfileFileError::kNone},
      {"too many buttons", Profile("<keyitems>" + Repeat("<item key_code=\"208\"/>", 65) + "</keyitems>"),
       ProfileFileError::kTooMany},
      {"too many macros", Profile(Repeat(Macro("times=\"1\"", 1), 65)), ProfileFileError::kTooMany},
      {"more events than a block", Profile(Key(good_key) + Macro("times=\"1\"", 68)),
       ProfileFileError::kTooManyEvents},
      {"more events than a block can hold", Profile(Key(good_key) + Macro("times=\"1\"", 255)),
       ProfileFileError::kTooManyEvents},
      {"document type with an entity",
       "<?xml version=\"1.0\"?><!DOCTYPE profile [<!ENTITY n \"Copy\">]><profile>" + Key(good_key) +
           "<macroinfo name=\"&n;\" macro_id=\"1\" times=\"1\"/></profile>",
       ProfileFileError::kDocumentType},
      {"document type naming an outside file",
       "<!DOCTYPE profile SYSTEM \"http://127.0.0.1/p.dtd\"><profile>" + Key(good_key) + "</profile>",
       ProfileFileError::kDocumentType},
      {"no such button", Profile(Key("key_code=\"300\" macro_type=\"5\" macro_value=\"208\"")),
       ProfileFileError::kOutOfRange},
      {"button in a wrapped byte", Profile(Key("key_code=\"464\" macro_type=\"5\" macro_value=\"208\"")),
       ProfileFileError::kOutOfRange},
      {"keyboard-only type", Profile(Key("key_code=\"209\" macro_type=\"9\" macro_value=\"1\"")),
       ProfileFileError::kOutOfRange},
      {"media value off the table", Profile(Key("key_code=\"209\" macro_type=\"6\" macro_value=\"250\"")),
       ProfileFileError::kOutOfRange},
      {"shortcut 16", Profile(Key("key_code=\"209\" macro_type=\"7\" macro_value=\"16\"")),
       ProfileFileError::kOutOfRange},
      {"key beyond a byte", Profile(Key("key_code=\"209\" macro_type=\"2\" macro_value=\"99999999999\"")),
       ProfileFileError::kOutOfRange},
      {"function layer", Profile(Key("fn_layer=\"1\" key_code=\"209\" macro_type=\"5\" macro_value=\"208\"")),
       ProfileFileError::kOutOfRange},
      {"play count 150", Profile(Macro("times=\"150\"", 1)), ProfileFileError::kOutOfRange},
      {"loop mode 7", Profile(Macro("times=\"1\" looptype=\"7\"", 1)), ProfileFileError::kOutOfRange},
      {"negative delay", Profile("<macroinfo name=\"M\"><macroitems><item type=\"2\" value=\"65\" delay_time=\"-5\"/>"
                                 "</macroitems></macroinfo>"),
       ProfileFileError::kOutOfRange},
      {"overlong name", Profile("<profileinfo name=\"" + std::string(300, 'x') + "\"/>"), ProfileFileError::kOutOfRange},
  };
  // The target gets a macro and a row for button 212, the button that good_key names, so an
  // overwritten row would show as well as an added one.
  AddCopyMacro(target);
  target.SaveMouseKey(KeyRow(1, 212, function_type::kMedia, 238, L"Play"));
  const auto before = Contents(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = FileIn("exchange-hostile", "file.xml");
    WriteBytes(path, c.text);
    const ProfileImport imported = ImportProfileFile(target, path, 1);
    EXPECT_EQ(imported.error, c.error);
    // The nesting case ends without an error, so stored is left open there. The comparison of the
    // rows below still holds for it.
    if (c.error != ProfileFileError::kNone) EXPECT_FALSE(imported.stored);
    EXPECT_EQ(Contents(target), before);
  }
  // A file that does not exist gives the same error as one that is too large.
  EXPECT_EQ(ImportProfileFile(target, FileIn("exchange-hostile", "not there.xml"), 1).error,
            ProfileFileError::kUnreadable);
}

TEST_F(ProfileExchangeTest, AFailedStoreKeepsEverythingAsItWas) {
  source.SaveMouseKey(KeyRow(1, 212, function_type::kMacro, AddCopyMacro(source), L"Copy"));
  const std::wstring path = FileIn("exchange-failed", "p.xml");
  ASSERT_TRUE(WriteProfileFile(path, ProfileForExport(source, 1, L"Profile 1")));
  // The dump holds rows and not the schema, so the trigger created below does not count as a
  // change.
  const auto before = Contents(target);
  {
    // A trigger makes the last step, the button's row, fail after the
    // macro and its events went in.
    RawDb raw(WideFromUtf8(target.Path()));
    // In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger. Rows from earlier
    // statements go away only when the import rolls back its own transaction, which is what this
    // test is after.
    ASSERT_EQ(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON t_mousekey_macro_data "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
              0);
  }
  const ProfileImport imported = ImportProfileFile(target, path, 1);
  // The file itself is good, so error stays kNone. A caller has to look at stored as well to know
  // whether the import worked.
  EXPECT_EQ(imported.error, ProfileFileError::kNone);
  EXPECT_FALSE(imported.stored);
  EXPECT_TRUE(imported.added_macros.empty());
  EXPECT_EQ(Contents(target), before);
}

// Builds one row of a keyboard file. The second and third values are always 2 and 3, so a test can
// check that they are kept. The description goes in unescaped and must not contain quotes or
// markup.
std::string KeyItem(int layer, int key_code, int type, int value, const std::string& desc = "d") {
  return "<item fn_layer=\"" + std::to_string(layer) + "\" key_code=\"" + std::to_string(key_code) +
         "\" macro_type=\"" + std::to_string(type) + "\" macro_value=\"" + std::to_string(value) +
         "\" macro_value2=\"2\" macro_value3=\"3\" macro_desc=\"" + desc + "\"/>";
}

TEST_F(ProfileExchangeTest, AKeyboardFileBecomesANewProfileWithRenumberedMacros) {
  // Takes profile number 1, so the imported profile has to become 2.
  target.AddProfile(L"Mine", L"");
  // Macro 7 is the number in the file, and the key on it must follow when the macro is stored as
  // 3. The key on layer 1 is there to be stored but counted as not sent.
  std::string keys = KeyItem(0, 4, function_type::kMacro, 7) + KeyItem(0, 5, function_type::kKey, 30) +
                     KeyItem(1, 6, function_type::kPickerKey, 520) + KeyItem(0, 7, function_type::kWebPage, 2);
  // Eleven more table keys: one of the thirteen on layer 0 does not fit.
  for (int i = 0; i < 11; ++i) keys += KeyItem(0, 20 + i, function_type::kMouse, 1);
  const std::string text = Profile("<profileinfo name=\"Gaming\"/><keyitems>" + keys + "</keyitems>" +
                                   "<macroinfo name=\"Copy\" macro_id=\"7\" times=\"2\"><macroitems>"
                                   "<item desc=\"C\" type=\"2\" value=\"67\" delay_time=\"30\"/>"
                                   "<item desc=\"C\" type=\"3\" value=\"67\" delay_time=\"0\"/>"
                                   "</macroitems></macroinfo>");
  const std::wstring path = FileIn("exchange-keyboard", "keys.xml");
  WriteBytes(path, text);

  const KeyboardProfileImport imported = ImportKeyboardProfileFile(target, path, L"Profile 9");
  ASSERT_EQ(imported.error, ProfileFileError::kNone);
  ASSERT_EQ(imported.profile, 2);
  // The name in the file wins over "Profile 9", which the caller offers.
  EXPECT_EQ(imported.name, L"Gaming");
  EXPECT_EQ(imported.added_macros, std::vector<int>{3});
  // Layer 0 has thirteen table keys, namely the macro, the web page and the eleven mouse keys. The
  // plain key on 5 is not one of them. Twelve fit, so one is left over, and with the layer 1 key
  // that makes 2.
  EXPECT_EQ(imported.keys_not_sent, 2);  // the layer 1 key and the thirteenth table key
  std::wstring name;
  ASSERT_TRUE(target.GetProfileName(2, &name));
  EXPECT_EQ(name, L"Gaming");
  std::vector<MacroEventRecord> events;
  EXPECT_EQ(target.ListMacroEvents(3, &events), 2);
  KeyAssignmentRecord row;
  ASSERT_TRUE(target.GetKeyAssignment(2, 0, 4, &row));
  EXPECT_EQ(row.macro_value, 3);
  ASSERT_TRUE(target.GetKeyAssignment(2, 0, 5, &row));
  EXPECT_EQ(row.macro_value2, 2);
  EXPECT_EQ(row.macro_value3, 3);
  ASSERT_TRUE(target.GetKeyAssignment(2, 1, 6, &row));
  EXPECT_EQ(row.macro_value, 520);
  std::vector<KeyAssignmentRecord> rows;
  // Keys that are not sent are stored all the same: 4 + 11 keys, less the one on layer 1, make 14
  // rows.
  EXPECT_EQ(target.ListKeyAssignments(2, 0, &rows), 14);
  // The profile that was there before gets none of the keys.
  EXPECT_EQ(target.ListKeyAssignments(1, 0, &rows), 0);

  // A file without a name takes the one the page offers.
  WriteBytes(path, Profile("<keyitems>" + KeyItem(0, 4, function_type::kKey, 5) + "</keyitems>"));
  const KeyboardProfileImport unnamed = ImportKeyboardProfileFile(target, path, L"Profile 9");
  // The same path is imported again, yet the result is a further profile and not a change to
  // profile 2.
  ASSERT_EQ(unnamed.profile, 3);
  EXPECT_EQ(unnamed.name, L"Profile 9");
  EXPECT_EQ(unnamed.keys_not_sent, 0);
}

TEST_F(ProfileExchangeTest, KeyboardCustomActionsGetRowsOfTheirOwn) {
  // The owner's own actions hold the numbers the exporter's file names.
  const int owners_program = target.AddOtherData(L"Backup", L"C:\\tools\\wipe.bat", function_type::kRunProgram);
  const int owners_text = target.AddOtherData(L"my password", L"my password", function_type::kPasteText);
  ASSERT_EQ(owners_program, 1);
  ASSERT_EQ(owners_text, 2);
  // The values 1, 2, 1 and 2 are numbers from the exporter's database. Taken as they stand, key 8
  // would paste the owner's text 2 and key 9 would run the owner's program 1.
  const std::string keys = KeyItem(0, 7, function_type::kWebPage, 1, "example.org") +
                           KeyItem(0, 8, function_type::kPasteText, 2, "Best regards") +
                           KeyItem(0, 9, function_type::kRunProgram, 1, "Tool") +
                           KeyItem(0, 10, function_type::kSwitchProfile, 2, "Profile 2");
  const std::wstring path = FileIn("exchange-custom-actions", "keys.xml");
  WriteBytes(path, Profile("<profileinfo name=\"Shared\"/><keyitems>" + keys + "</keyitems>"));

  const KeyboardProfileImport imported = ImportKeyboardProfileFile(target, path, L"Profile 9");
  ASSERT_GT(imported.profile, 0);
  // The text is the description the file carries, and param is what the action works on. An empty
  // param leaves a program or profile switch with nothing to start or switch to.
  struct Expected {
    int key_code;
    std::wstring text;
    std::wstring param;
    int type;
  };
  // What the file carries is the text: enough for a web page and a pasted
  // text; the exporter's program or profile is not there to be had.
  const Expected expected[] = {{7, L"example.org", L"example.org", function_type::kWebPage},
                               {8, L"Best regards", L"Best regards", function_type::kPasteText},
                               {9, L"Tool", L"", function_type::kRunProgram},
                               {10, L"Profile 2", L"", function_type::kSwitchProfile}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.key_code);
    KeyAssignmentRecord row;
    ASSERT_TRUE(target.GetKeyAssignment(imported.profile, 0, e.key_code, &row));
    // The owner's rows are 1 and 2, so a number above 2 belongs to a row that the import made.
    EXPECT_GT(row.macro_value, owners_text) << "a number of the owner's actions";
    OtherDataRecord data;
    ASSERT_TRUE(target.GetOtherData(row.macro_value, &data));
    EXPECT_EQ(data.macro_desc, e.text);
    EXPECT_EQ(data.param, e.param);
    EXPECT_EQ(data.type, e.type);
  }
  // The owner's actions are as they were, and no imported key reaches them.
  OtherDataRecord owners;
  ASSERT_TRUE(target.GetOtherData(owners_text, &owners));
  EXPECT_EQ(owners.macro_desc, L"my password");
  KeyAssignmentRecord paste;
  ASSERT_TRUE(target.GetKeyAssignment(imported.profile, 0, 8, &paste));
  // Goes one step beyond the rows: the number stored for key 8 must lead to the imported text when
  // the action is decided.
  const CustomKeyAction pasted = DecideCustomKeyAction(target, paste.macro_value, imported.profile);
  EXPECT_EQ(pasted.kind, CustomKeyActionKind::kPasteText);
  EXPECT_EQ(pasted.target, L"Best regards");
  // The owner's numbers give no action when asked for with the imported profile, so a 1 or 2
  // arriving with it neither runs the program nor pastes the text.
  EXPECT_EQ(DecideCustomKeyAction(target, owners_text, imported.profile).kind, CustomKeyActionKind::kNone);
  EXPECT_EQ(DecideCustomKeyAction(target, owners_program, imported.profile).kind, CustomKeyActionKind::kNone);
}

TEST_F(ProfileExchangeTest, HostileKeyboardFilesStoreNothing) {
  struct Case {
    const char* name;
    std::string text;
    ProfileFileError error;
  };
  // Makes a file with a single key, so a case that is wrong in one field has one cause for its
  // error.
  const auto key = [](int layer, int key_code, int type, int value) {
    return Profile("<keyitems>" + KeyItem(layer, key_code, type, value) + "</keyitems>");
  };
  // Each type has its own range of values: 30 as a key and 520 as a function pass in the import
  // test above, and here the two are exchanged and refused. The file with too many keys repeats
  // key 4 1025 times, so the limit counts items and not different keys.
  const Case cases[] = {
      {"not xml", "PK\x03\x04", ProfileFileError::kNotXml},
      {"macro file", "<macro><macroinfo name=\"x\"/></macro>", ProfileFileError::kWrongRoot},
      {"a mouse button", key(0, 208, function_type::kKey, 4), ProfileFileError::kOutOfRange},
      {"the Fn key", key(0, kFnKeyCode, function_type::kKey, 4), ProfileFileError::kOutOfRange},
      {"no key", key(0, 0, function_type::kKey, 4), ProfileFileError::kOutOfRange},
      {"a media code", key(0, 235, function_type::kKey, 4), ProfileFileError::kOutOfRange},
      {"a mouse value", key(0, 4, function_type::kMouse, 208), ProfileFileError::kOutOfRange},
      {"a function as a key", key(0, 4, function_type::kKey, 520), ProfileFileError::kOutOfRange},
      {"a key as a function", key(0, 4, function_type::kPickerKey, 30), ProfileFileError::kOutOfRange},
      {"shortcut 16", key(0, 4, function_type::kShortcut, 16), ProfileFileError::kOutOfRange},
      {"unknown type", key(0, 4, 4, 1), ProfileFileError::kOutOfRange},
      {"negative layer", key(-1, 4, function_type::kKey, 5), ProfileFileError::kOutOfRange},
      {"too many keys", Profile("<keyitems>" + Repeat(KeyItem(0, 4, function_type::kKey, 5), 1025) + "</keyitems>"),
       ProfileFileError::kTooMany},
      {"play count 150",
       Profile("<keyitems>" + KeyItem(0, 4, function_type::kMacro, 1) + "</keyitems>" + Macro("times=\"150\"", 1)),
       ProfileFileError::kOutOfRange},
      {"more events than a block",
       Profile("<keyitems>" + KeyItem(0, 4, function_type::kMacro, 1) + "</keyitems>" + Macro("times=\"1\"", 68)),
       ProfileFileError::kTooManyEvents},
      {"document type", "<!DOCTYPE profile [<!ENTITY n \"Mine\">]><profile><profileinfo name=\"&n;\"/></profile>",
       ProfileFileError::kDocumentType},
  };
  target.AddProfile(L"Mine", L"");
  // Key 4 is the one most of the cases name, so writing over an existing row would show in the
  // dump.
  target.SaveKeyAssignment(KeyRow(1, 4, function_type::kKey, 5, L"B"));
  const auto before = Contents(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = FileIn("exchange-keyboard-hostile", "file.xml");
    WriteBytes(path, c.text);
    const KeyboardProfileImport imported = ImportKeyboardProfileFile(target, path, L"Profile 2");
    EXPECT_EQ(imported.error, c.error);
    // Profile number 0 tells the caller that no profile was made.
    EXPECT_EQ(imported.profile, 0);
    EXPECT_EQ(Contents(target), before);
  }

  // A key that cannot be stored takes the new profile and macro with it.
  {
    RawDb raw(WideFromUtf8(target.Path()));
    ASSERT_EQ(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON t_key_macro_data "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
              0);
  }
  const std::wstring path = FileIn("exchange-keyboard-hostile", "file.xml");
  // The file is good, with one key on a macro of one event, so the trigger alone can make the
  // import fail.
  WriteBytes(path, Profile("<keyitems>" + KeyItem(0, 4, function_type::kMacro, 1) + "</keyitems>" +
                           Macro("times=\"1\"", 1)));
  EXPECT_EQ(ImportKeyboardProfileFile(target, path, L"Profile 2").profile, 0);
  // The dump includes the profile table, so a new profile left behind without keys would show too.
  EXPECT_EQ(Contents(target), before);
}

}  // namespace
}  // namespace storagetest

TEST(ImportMessageTextTest, EachOutcomeHasItsMessage) {
  struct Case {
    ProfileFileError error;
    bool stored;
    int text;
  };
  // Without an error, stored tells success, 0, from a failed store, 847. Files that cannot be read
  // as a profile share 843, whatever the cause, while too many items and values out of range share
  // 382.
  const Case cases[] = {
      {ProfileFileError::kNone, true, 0},           {ProfileFileError::kNone, false, 847},
      {ProfileFileError::kTooMany, false, 382},     {ProfileFileError::kOutOfRange, false, 382},
      {ProfileFileError::kTooManyEvents, false, kTooManyEventsText},
      {ProfileFileError::kNotXml, false, 843},      {ProfileFileError::kWrongRoot, false, 843},
      {ProfileFileError::kUnreadable, false, 843},  {ProfileFileError::kDocumentType, false, 843},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImportMessageText(c.error, c.stored, kUnfitKeyboardFileText), c.text) << static_cast<int>(c.error);
  }
}
