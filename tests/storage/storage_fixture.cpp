/*
 * Gives a storage test its own folder and an opened database, and lets it look at the same file
 * through a second SQLite connection. SetUp builds a folder name from the running test, DataFolder
 * creates the folder, ConfigPath works out the file's path, and only then is the database opened.
 * RawDb opens without the create flag, so the file has to exist before one is made.
 */
#include "tests/storage/storage_fixture.h"

#include <filesystem>
#include <fstream>

namespace storagetest {

std::wstring DataFolder(const std::string& name) {
  std::wstring folder = WideFromUtf8(testpaths::TempFolder("storage-" + name)) + kPathSeparator;
  std::filesystem::create_directories(NativePath(folder + L"db"));
  return folder;
}

std::wstring ConfigPath(const std::wstring& folder) {
  // Adds no separator after `folder`, so the caller's path must already end in one, as
  // DataFolder's does.
  return folder + L"db" + kPathSeparator + kStem + L"_data_v6.db";
}

int AddCopyMacro(ConfigDatabase& db) {
  MacroRecord macro;
  macro.name = L"Copy";
  macro.play_times = 2;
  macro.delay_type = 3;
  macro.delay_time = 25;
  macro.loop_type = 16;
  const int id = db.AddMacroWithSettings(macro);
  // Both events carry the id the insert just returned, so the macro row has to come first.
  db.AddMacroEvents({{0, id, 2, 0, L"C", 'C', 30}, {0, id, 3, 1, L"C", 'C', 0}});
  return id;
}

KeyAssignmentRecord KeyRow(int profile, int key_code, int type, int value, const std::wstring& desc) {
  KeyAssignmentRecord row;
  row.profile = profile;
  row.key_code = key_code;
  row.macro_type = type;
  row.macro_value = value;
  row.macro_desc = desc;
  return row;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RawDb::RawDb(const std::wstring& path) {
  if (sqlite3_open_v2(Utf8FromWide(path).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, and it must still be closed. Nulling
    // it afterwards makes ok() false and turns the destructor's close into a no-op.
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

RawDb::~RawDb() { sqlite3_close(db_); }

std::vector<std::vector<std::string>> RawDb::Rows(const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* statement = nullptr;
  if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      row.push_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  return rows;
}

std::string RawDb::Value(const std::string& sql) {
  auto rows = Rows(sql);
  return rows.empty() || rows[0].empty() ? "" : rows[0][0];
}

int RawDb::Exec(const std::string& sql) {
  // SQLITE_MISUSE is not 0, so a test that expects 0 also fails when the file never opened.
  return db_ ? sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

void DatabaseTest::SetUp() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name) {
    // Names of parameterised tests contain slashes, which would otherwise split the folder name
    // into nested folders.
    if (c == '/') c = '-';
  }
  folder = DataFolder(name);
  path = ConfigPath(folder);
  ASSERT_TRUE(db.OpenForProduct(folder, kStem));
}

}  // namespace storagetest
