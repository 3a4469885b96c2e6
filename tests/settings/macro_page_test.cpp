// The macro page's stored side: names for new macros, event edits, events
// replaced in one go, and macro files out and back in; hostile files change
// nothing.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/language_ids.h"
#include "periconf/settings/macro_page.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

std::vector<std::wstring> Texts(const std::vector<RecordedEvent>& events) {
  std::vector<std::wstring> texts;
  for (const auto& e : events) texts.push_back(e.text);
  return texts;
}

TEST(MacroPageTest, NewMacrosTakeTheFirstFreeNumber) {
  EXPECT_EQ(FreeMacroName(L"Macro", {}), L"Macro 1");
  // The lowest number not in use wins, so the gap between 1 and 3 is filled instead of counting on
  // to 4. "Other" takes up no number.
  EXPECT_EQ(FreeMacroName(L"Macro", {L"Macro 1", L"Macro 3", L"Other"}), L"Macro 2");
  std::vector<std::wstring> all;
  for (int n = 1; n <= 1000; ++n) all.push_back(L"Macro " + std::to_wstring(n));
  // The search ends at 1000. With all of 1 to 1000 taken it returns "Macro 1000" anyway, so
  // callers cannot rely on the name being unique.
  EXPECT_EQ(FreeMacroName(L"Macro", all), L"Macro 1000");
  // Text from an edit box goes through both steps: BoxNumber reads it and ClampPlayTimes brings it
  // into 1 to 99. Empty text ends up as 1, like "0".
  for (auto [text, expected] : {std::pair{L"0", 1}, {L"150", 99}, {L"", 1}, {L"7", 7}}) {
    EXPECT_EQ(ClampPlayTimes(BoxNumber(text)), expected) << text;
  }
}

TEST(MacroPageTest, EventEditsMoveAndSelect) {
  struct Case {
    const char* name;
    EventEdit edit;
    int selected;
    // Expected return value of EditEvents, which tells the caller whether the list has to be
    // written to the database.
    bool store;
    std::vector<std::wstring> after;
    int selection;
  };
  // Moving an event takes the selection along with it. After a delete the index stays, so it now
  // points at the event that followed; only when the last one goes does it step back, from 2 to 1.
  // Moving the last event down changes nothing yet still returns true, whereas moving the first
  // one up returns false.
  const Case cases[] = {
      {"up", EventEdit::kUp, 1, true, {L"b", L"a", L"c"}, 0},
      {"first up", EventEdit::kUp, 0, false, {L"a", L"b", L"c"}, 0},
      {"down", EventEdit::kDown, 1, true, {L"a", L"c", L"b"}, 2},
      {"last down stores again", EventEdit::kDown, 2, true, {L"a", L"b", L"c"}, 2},
      {"delete keeps the position", EventEdit::kDelete, 1, true, {L"a", L"c"}, 1},
      {"delete the last", EventEdit::kDelete, 2, true, {L"a", L"b"}, 1},
      {"no selection", EventEdit::kDelete, -1, false, {L"a", L"b", L"c"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case because EditEvents changes the list and the selection in place.
    std::vector<RecordedEvent> events = {{L"a", 2, 'A', 0}, {L"b", 3, 'A', 0}, {L"c", 2, 'C', 0}};
    int selection = c.selected;
    EXPECT_EQ(EditEvents(c.edit, &events, &selection), c.store);
    EXPECT_EQ(Texts(events), c.after);
    EXPECT_EQ(selection, c.selection);
  }
}

class MacroFilesTest : public DatabaseTest {
 protected:
  // Counts rows through a RawDb on the database path rather than through `db`, so the answer does
  // not depend on the class under test. The table name is pasted into the SQL, so pass only fixed
  // names.
  int Count(const std::string& table) { return std::stoi(RawDb(path).Value("SELECT COUNT(*) FROM " + table)); }
  // `folder` already ends in a path separator, which is why the name is simply appended.
  std::wstring File(const std::string& name) { return folder + WideFromUtf8(name); }
};

TEST_F(MacroFilesTest, ExportedMacroComesBackAsASecondMacro) {
  // The name holds letters and quotation marks outside ASCII, so the round trip also covers the
  // conversion to UTF-8 and back.
  MacroRecord macro{0, 3, 3, 25, 0, 16, L"Copy «ü»"};
  const int id = db.AddMacroWithSettings(macro);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(StoreMacroEvents(db, id, {{L"Ctrl", 2, 0xA2, 25}, {L"C", 2, 'C', 25}, {L"C", 3, 'C', 25}, {L"Ctrl", 3, 0xA2, 0}}));
  ASSERT_TRUE(ExportMacroFile(db, id, File("copy.xml")));
  // Searching with rfind from position 0 can only match at the very start, so this is a "starts
  // with" test. It fixes the declaration, the CRLF after it and the root element.
  EXPECT_EQ(ReadBytes(File("copy.xml")).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<macro>", 0), 0u);

  int imported = 0;
  ASSERT_EQ(ImportMacroFile(db, File("copy.xml"), &imported), MacroFileStatus::kOk);
  // An import adds a new macro even if one of the same name exists; it must not overwrite the
  // exported one.
  EXPECT_NE(imported, id);
  MacroRecord back;
  ASSERT_TRUE(db.GetMacro(imported, &back));
  EXPECT_EQ(back.name, macro.name);
  EXPECT_EQ(std::vector<int>({back.play_times, back.delay_type, back.delay_time, back.loop_type}),
            std::vector<int>({3, 3, 25, 16}));
  std::vector<MacroEventRecord> original, copied;
  db.ListMacroEvents(id, &original);
  db.ListMacroEvents(imported, &copied);
  ASSERT_EQ(copied.size(), 4u);
  for (std::size_t i = 0; i < copied.size(); ++i) {
    // Only the fields an export has to preserve are compared. The macro ID is left out because the
    // two macros have different ones.
    EXPECT_EQ(std::make_tuple(copied[i].type, copied[i].record_index, copied[i].desc, copied[i].value, copied[i].delay_time),
              std::make_tuple(original[i].type, original[i].record_index, original[i].desc, original[i].value,
                              original[i].delay_time));
  }
}

TEST_F(MacroFilesTest, AnExportThatCannotBeWrittenSaysSo) {
  const int id = db.AddMacro(L"Copy");
  const std::wstring sep(1, kPathSeparator);
  // The export does not create missing folders; it reports failure.
  EXPECT_FALSE(ExportMacroFile(db, id, folder + L"missing" + sep + L"m.xml"));
  EXPECT_FALSE(ExportMacroFile(db, id, folder));  // a folder, not a file
  // The database holds a single macro, so id + 1 belongs to none. The check below makes sure that
  // this failure does not leave an empty file behind.
  EXPECT_FALSE(ExportMacroFile(db, id + 1, File("gone.xml")));  // no such macro
  EXPECT_FALSE(FileExists(File("gone.xml")));
}

#ifndef _WIN32
// A disk that fills up while a file is written: writing past `bytes` fails.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the write
  // fail with an error instead, which is what a full disk looks like to the exporter. The limit
  // holds for the whole process, so keep the object's life short.
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Starts from the old limits so that the hard limit stays as it was. Only the soft limit is
    // lowered, and a process without privileges may raise that again up to the hard one.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the signal handler returns. The other way round, a write in between
  // could still end the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  // A copy would restore the limit and the handler a second time, possibly while another limit is
  // in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*signal_)(int);
};

TEST_F(MacroFilesTest, AnExportCutShortKeepsTheEarlierFileWhole) {
  const int id = db.AddMacro(L"Long");
  std::vector<RecordedEvent> events;
  // Types 2 and 3 alternate, giving 30 presses and releases of A. Sixty events need more than the
  // 1024 bytes allowed below, so the export has to fail partway.
  for (int i = 0; i < 60; ++i) events.push_back({L"A", 2 + i % 2, 'A', 10});
  ASSERT_TRUE(StoreMacroEvents(db, id, events));
  const std::string earlier = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<macro><macroinfo name=\"old\"/></macro>";
  WriteBytes(File("m.xml"), earlier);
  {
    // The inner scope ends the limit before the checks and the second export, which needs the full
    // space.
    FileSizeLimit disk(1024);
    EXPECT_FALSE(ExportMacroFile(db, id, File("m.xml")));
  }
  // A failed export must leave the target byte for byte as it was and must also remove its partial
  // file. Writing straight into the target would break the first of these.
  EXPECT_EQ(ReadBytes(File("m.xml")), earlier);
  EXPECT_FALSE(FileExists(File("m.xml.partial")));
  // With room again the export replaces it.
  ASSERT_TRUE(ExportMacroFile(db, id, File("m.xml")));
  MacroFile read;
  ASSERT_EQ(ReadMacroFile(File("m.xml"), &read), MacroFileStatus::kOk);
  EXPECT_EQ(read.events.size(), 60u);
}
#endif

std::string Items(int count, const std::string& item) {
  std::string text;
  for (int i = 0; i < count; ++i) text += item;
  return text;
}

TEST_F(MacroFilesTest, HostileFilesAreRefusedWholeAndStoreNothing) {
  // A valid macroinfo element, and below it a valid item. Most cases combine these with a single
  // defect, so the expected status can come only from that defect.
  const std::string info = "<macroinfo name=\"m\" times=\"1\" type=\"1\" looptype=\"0\" delaytime=\"10\"/>";
  const std::string key = "<item desc=\"A\" type=\"2\" looptype=\"0\" value=\"65\" delay_time=\"5\"/>";
  struct Case {
    const char* name;
    std::string text;
    MacroFileStatus status;
  };
  // The limit of 67 events is what one macro block can carry, so 68 is the smallest count refused.
  // The huge play count does not fit in a 32-bit integer and must be refused, not wrapped into
  // some valid number. The oversized file is well-formed and padded with spaces, so its size alone
  // decides. A document type is refused by itself, even where its entity would only expand to a
  // plain name.
  const Case cases[] = {
      {"not XML", "this is no macro", MacroFileStatus::kNotMacroFile},
      {"cut short", "<macro>" + info + "<macroitems>" + key, MacroFileStatus::kNotMacroFile},
      {"another root", "<profile>" + info + "</profile>", MacroFileStatus::kNotMacroFile},
      {"no macroinfo", "<macro><macroitems>" + key + "</macroitems></macro>", MacroFileStatus::kNotMacroFile},
      {"68 events", "<macro>" + info + "<macroitems>" + Items(68, key) + "</macroitems></macro>",
       MacroFileStatus::kTooManyEvents},
      {"300 events", "<macro>" + info + "<macroitems>" + Items(300, key) + "</macroitems></macro>",
       MacroFileStatus::kTooManyEvents},
      {"play count 0", "<macro><macroinfo name=\"m\" times=\"0\" type=\"1\"/></macro>", MacroFileStatus::kBadValue},
      {"loop mode 7", "<macro><macroinfo name=\"m\" times=\"1\" type=\"1\" looptype=\"7\"/></macro>",
       MacroFileStatus::kBadValue},
      {"huge play count", "<macro><macroinfo name=\"m\" times=\"99999999999999\" type=\"1\"/></macro>",
       MacroFileStatus::kBadValue},
      {"event of another type", "<macro>" + info + "<macroitems><item type=\"9\" value=\"65\"/></macroitems></macro>",
       MacroFileStatus::kBadValue},
      {"negative delay", "<macro>" + info + "<macroitems><item type=\"2\" value=\"65\" delay_time=\"-4\"/></macroitems></macro>",
       MacroFileStatus::kBadValue},
      {"key beyond the virtual keys", "<macro>" + info + "<macroitems><item type=\"2\" value=\"300\"/></macroitems></macro>",
       MacroFileStatus::kBadValue},
      {"larger than any macro file", "<macro>" + info + std::string(kMaxMacroFileBytes, ' ') + "</macro>",
       MacroFileStatus::kUnreadable},
      {"document type with an entity",
       "<?xml version=\"1.0\"?><!DOCTYPE macro [<!ENTITY n \"Copy\">]><macro>"
       "<macroinfo name=\"&n;\" times=\"1\" type=\"1\"/><macroitems>" + key + "</macroitems></macro>",
       MacroFileStatus::kDocumentType},
      {"document type naming an outside file",
       "<!DOCTYPE macro SYSTEM \"http://127.0.0.1/m.dtd\"><macro>" + info + "</macro>",
       MacroFileStatus::kDocumentType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(File("hostile.xml"), c.text);
    // An arbitrary value no import would hand out. It must still be there afterwards, since a
    // refused import may not touch the output ID.
    int id = -7;
    EXPECT_EQ(ImportMacroFile(db, File("hostile.xml"), &id), c.status);
    EXPECT_EQ(id, -7);
    // All cases share one database, so a row left by any of them would fail this check in that
    // case and in those after it.
    EXPECT_EQ(Count("t_macro_data"), 0);
    EXPECT_EQ(Count("t_macrorecord"), 0);
  }
  int id = 0;
  EXPECT_EQ(ImportMacroFile(db, File("missing.xml"), &id), MacroFileStatus::kUnreadable);

  // 67 events and an item without its delay are fine.
  WriteBytes(File("full.xml"), "<macro>" + info + "<macroitems>" + Items(66, key) +
                                   "<item type=\"3\" value=\"65\"/></macroitems></macro>");
  ASSERT_EQ(ImportMacroFile(db, File("full.xml"), &id), MacroFileStatus::kOk);
  std::vector<MacroEventRecord> events;
  // 66 full items plus the short one make exactly the limit of 67. ListMacroEvents returns the
  // number of events it read.
  EXPECT_EQ(db.ListMacroEvents(id, &events), 67);
  EXPECT_EQ(events.back().delay_time, 0);
}

}  // namespace
// The list, selection and play settings as the page shows them, against a
// real database: names under each language's word, the empty rename, the
// delete's new selection and the settings stored with their bounds.
TEST_F(MacroFilesTest, TheListFollowsTheDatabaseAndTheLanguage) {
  // Answers only the number for the word "macro" and returns an empty text for others, so a shown
  // "Word" can come only from this lookup.
  const TextLookup text = [](int number) { return number == kMacroWordText ? std::wstring(L"Word") : L""; };
  for (const wchar_t* name : {L"Macro 1", L"\x5B8F 2", L"Mine"}) db.AddMacro(name);
  auto shown = [](const MacroPageLogic& logic) {
    std::vector<std::wstring> names;
    for (const MacroListEntry& entry : logic.view().macros) names.push_back(entry.text);
    return names;
  };
  MacroPageLogic logic(db, text, language::kChinese);
  logic.LoadMacroList();
  // A stored name made of another language's word and a number is shown with the current
  // language's word. Under Chinese "Macro 1" turns into "Word 1" and the second name stays; under
  // English it is the other way round. "Mine" follows no such pattern and never changes.
  EXPECT_EQ(shown(logic), (std::vector<std::wstring>{L"Word 1", L"\x5B8F 2", L"Mine"}));
  EXPECT_EQ(logic.view().selected, 0);
  logic.SetLanguage(language::kEnglish);
  EXPECT_EQ(shown(logic), (std::vector<std::wstring>{L"Macro 1", L"Word 2", L"Mine"}));

  ASSERT_TRUE(logic.NewMacro());
  // The list shows "Macro 1", "Word 2" and "Mine" at this point. No shown name is "Word 1", so
  // number 1 counts as free although a stored macro already uses it with another word.
  EXPECT_EQ(logic.view().macros.back().text, L"Word 1") << "the shown names are the ones taken";
  EXPECT_EQ(logic.view().selected, 3);

  EXPECT_FALSE(logic.Rename(2, L""));
  EXPECT_EQ(logic.view().macros[2].text, L"Mine");
  // Rename works on the index it is given, not on the selection, which is still 3 here.
  ASSERT_TRUE(logic.Rename(2, L"Ours"));
  MacroRecord stored;
  ASSERT_TRUE(db.GetMacro(logic.view().macros[2].macro_id, &stored));
  EXPECT_EQ(stored.name, L"Ours");

  logic.Select(2);
  // The play count 150 is cut to 99 both in the view and in the database. Fixed delay is stored as
  // delay type 3 and loop button 2 as loop type 32.
  logic.SaveSettings(150, DelayMode::kFixed, 40, 2);
  EXPECT_EQ(logic.view().play_times, 99);
  ASSERT_TRUE(db.GetMacro(logic.SelectedMacro(), &stored));
  EXPECT_EQ((std::vector<int>{stored.play_times, stored.delay_type, stored.delay_time, stored.loop_type}),
            (std::vector<int>{99, 3, 40, 32}));
  // Going to another macro and back makes the checks below cover what selecting a macro loads, not
  // what SaveSettings left in the view.
  logic.Select(0);
  logic.Select(2);
  EXPECT_EQ(logic.view().delay_mode, DelayMode::kFixed);
  EXPECT_EQ(logic.view().fixed_delay, 40);
  EXPECT_EQ(logic.view().loop_button, 2);

  ASSERT_TRUE(logic.DeleteSelected());
  // Index 2 of four entries was deleted. The macro added last moves up to index 2, but the
  // selection goes to 1.
  EXPECT_EQ(logic.view().selected, 1) << "the entry above is selected";
  EXPECT_EQ(shown(logic), (std::vector<std::wstring>{L"Macro 1", L"Word 2", L"Word 1"}));
  std::vector<MacroRecord> left;
  EXPECT_EQ(db.ListMacros(&left), 3);
}

}  // namespace storagetest
