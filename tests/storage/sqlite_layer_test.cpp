// The SQLite wrappers and the text conversion under them.
#include <gtest/gtest.h>

#include "periconf/storage/sqlite_db.h"
#include "periconf/storage/sqlite_statement.h"
#include "periconf/storage/sqlite_transaction.h"
#include "base/utf8_text.h"
#include "tests/storage/storage_fixture.h"

namespace storagetest {
namespace {

// Exercises the thin classes over SQLite and the UTF-8 conversion they depend on. A connection
// prepares statements, a statement is bound, stepped and read, and a transaction object opens on
// construction and rolls back on destruction unless it was committed. The tests also fix what
// happens without a connection: calls return an error code or a neutral value and do not crash.
constexpr int kMisuse = 21;
// The create flag makes a missing file appear; without it, opening one fails, as a test below
// checks.
constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

struct Utf8Case {
  std::wstring wide;
  std::string utf8;
};

TEST(Utf8TextTest, ConvertsBothWays) {
  const Utf8Case cases[] = {
      {L"", ""},
      {L"dpi_group0_value", "dpi_group0_value"},
      {L"配置方案 1", "\xE9\x85\x8D\xE7\xBD\xAE\xE6\x96\xB9\xE6\xA1\x88 1"},
      {L"\u00e9t\u00e9", "\xC3\xA9t\xC3\xA9"},
      {L"\U0001F5B1", "\xF0\x9F\x96\xB1"},  // outside the BMP: a surrogate pair on Windows
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
  }
}

TEST(Utf8TextTest, BrokenInputBecomesReplacementCharacter) {
  // 0xE9 announces a three-byte sequence, but `z` cannot continue it. Only the broken byte is
  // replaced, and `z` survives.
  EXPECT_EQ(WideFromUtf8(std::string("a\xE9z")), L"a\uFFFDz");        // cut sequence
  // Both bytes of the overlong form collapse into a single replacement character, as do the three
  // bytes of the surrogate below.
  EXPECT_EQ(WideFromUtf8(std::string("\xC0\xAF")), L"\uFFFD");         // overlong
  EXPECT_EQ(WideFromUtf8(std::string("\xED\xA0\x80")), L"\uFFFD");     // encoded surrogate
  // The cast selects the overload that takes a pointer; null counts as empty text.
  EXPECT_EQ(WideFromUtf8(static_cast<const char*>(nullptr)), L"");
  std::wstring loneSurrogate(1, static_cast<wchar_t>(0xD800));
  EXPECT_EQ(Utf8FromWide(loneSurrogate + L"x"), "\xEF\xBF\xBDx");
}

class SQLiteLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    path = Utf8FromWide(DataFolder("sqlite-layer") + L"plain.db");
    ASSERT_TRUE(db.Open(path, kCreate));
    ASSERT_EQ(db.Execute("CREATE TABLE t (v INTEGER, s TEXT)"), 0);
  }
  // Runs on the same connection as the test, so it also sees rows that are not committed yet.
  int Count() {
    SQLiteStatement count;
    db.Prepare(&count, "SELECT count(*) FROM t");
    count.Step();
    return count.ColumnInt(0);
  }
  std::string path;
  SQLiteDB db;
};

TEST(SQLiteDbTest, WithoutConnectionEverythingFailsQuietly) {
  SQLiteDB db;
  SQLiteStatement statement;
  EXPECT_FALSE(db.Open("", kCreate));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.Prepare(&statement, "SELECT 1"), kMisuse);
  EXPECT_EQ(db.Execute("SELECT 1"), kMisuse);
  // No row has the number -1 here, so a caller can tell a missing connection from an insert.
  EXPECT_EQ(db.LastInsertRowId(), -1);
  EXPECT_EQ(statement.BindInt(1, 1), kMisuse);
  EXPECT_EQ(statement.BindText(1, "x", 1), kMisuse);
  EXPECT_EQ(statement.Step(), kMisuse);
  EXPECT_EQ(statement.ColumnInt(0), 0);
  EXPECT_EQ(statement.ColumnText(0), nullptr);
  // Closing what was not opened counts as success, so callers need no check beforehand.
  EXPECT_TRUE(db.Close());
}

TEST(SQLiteDbTest, OpeningAMissingFileWithoutCreateFails) {
  SQLiteDB db;
  std::string missing = Utf8FromWide(DataFolder("sqlite-missing") + L"none.db");
  EXPECT_FALSE(db.Open(missing, SQLITE_OPEN_READWRITE));
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(SQLiteLayerTest, OneStatementObjectRunsStatementsInTurn) {
  SQLiteStatement statement;
  const std::string text = "zwei";
  ASSERT_EQ(db.Prepare(&statement, "INSERT INTO t VALUES (?, ?)"), 0);
  // Parameters are numbered from 1, the result columns read below from 0.
  statement.BindInt(1, -7);
  statement.BindText(2, text.c_str(), static_cast<int>(text.size()));
  EXPECT_EQ(statement.Step(), SQLITE_DONE);
  EXPECT_EQ(db.LastInsertRowId(), 1);

  // Preparing again on the same object replaces the finished insert, with no separate clean-up
  // call in between.
  ASSERT_EQ(db.Prepare(&statement, "SELECT v, s FROM t"), 0);
  ASSERT_EQ(statement.Step(), SQLITE_ROW);
  EXPECT_EQ(statement.ColumnInt(0), -7);
  // Read before the next Step, because SQLite may release the column's text once the statement
  // moves on.
  EXPECT_STREQ(statement.ColumnText(1), "zwei");
  EXPECT_EQ(statement.Step(), SQLITE_DONE);
}

TEST_F(SQLiteLayerTest, CommittedTransactionIsKeptAndBeginsOnlyOnce) {
  {
    SQLiteAutoTransaction transaction(&db);
    EXPECT_TRUE(transaction.IsActive());
    EXPECT_FALSE(transaction.Begin());  // the constructor already began
    db.Execute("INSERT INTO t VALUES (1, 'a')");
    db.Execute("INSERT INTO t VALUES (2, 'b')");
    EXPECT_TRUE(transaction.Commit());
    EXPECT_FALSE(transaction.IsActive());
  }
  // Nothing is left open: a new transaction can begin.
  EXPECT_EQ(db.Execute("BEGIN"), 0);
  EXPECT_EQ(db.Execute("END"), 0);
  // A second connection sees only committed rows, so a count of 2 proves that the data was really
  // written.
  RawDb other(WideFromUtf8(path));
  EXPECT_EQ(other.Value("SELECT count(*) FROM t"), "2");
}

TEST_F(SQLiteLayerTest, TransactionLeftWithoutCommitRollsBack) {
  {
    SQLiteAutoTransaction transaction(&db);
    db.Execute("INSERT INTO t VALUES (1, 'a')");
    // The row is visible inside the transaction, which shows that the later 0 comes from the
    // rollback and not from a failed insert.
    EXPECT_EQ(Count(), 1);
  }
  EXPECT_EQ(Count(), 0);
}

// A null database and an unopened one behave alike: nothing begins, so there is nothing to commit.
TEST(SQLiteTransactionTest, WithoutDatabaseNothingHappens) {
  SQLiteAutoTransaction none(nullptr);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.Begin());
  EXPECT_FALSE(none.Commit());
  SQLiteDB closed;
  SQLiteAutoTransaction unopened(&closed);
  EXPECT_FALSE(unopened.Commit());
}

}  // namespace
}  // namespace storagetest
