// Shared pieces of the storage tests: a database file in a fresh folder,
// and a second, plain SQLite connection that reads the file back.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "periconf/storage/config_database.h"
#include "periconf/storage/db_file.h"
#include "base/utf8_text.h"
#include "tests/support/test_paths.h"

namespace storagetest {

constexpr wchar_t kStem[] = L"Tolvarin R480 Gaming Mouse_V2";

// A folder that ends in a separator and holds an empty "db" folder, as the
// data folder does after start-up.
std::wstring DataFolder(const std::string& name);
// Where OpenForProduct puts the file in `folder`.
std::wstring ConfigPath(const std::wstring& folder);

void WriteBytes(const std::wstring& path, const std::string& bytes);

// A key assignment row of `profile` on layer 0.
KeyAssignmentRecord KeyRow(int profile, int key_code, int type, int value, const std::wstring& desc = L"x");
std::string ReadBytes(const std::wstring& path);
// Macro "Copy", played twice, with two events; gives its number.
int AddCopyMacro(ConfigDatabase& db);

// Reads and writes a database file without our code in between.
class RawDb {
 public:
  explicit RawDb(const std::wstring& path);
  ~RawDb();
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  bool ok() const { return db_ != nullptr; }
  // Every row, each column as text ("" for NULL); empty on failure.
  std::vector<std::vector<std::string>> Rows(const std::string& sql);
  // First column of the first row, or "".
  std::string Value(const std::string& sql);
  int Exec(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

// A configuration database opened in its own fresh folder.
class DatabaseTest : public testing::Test {
 protected:
  void SetUp() override;
  std::wstring folder;
  std::wstring path;
  ConfigDatabase db{DatabaseKind::kConfiguration};
};

}  // namespace storagetest
