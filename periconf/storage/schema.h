// What the two database files hold: their tables and indexes, in creation
// order, and the settings rows every new profile starts with.
#pragma once
#include <string>
#include <vector>

struct TableColumn {
  const char* name;
  const char* type;  // "INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER" or "TEXT"
};

struct SchemaObject {
  const char* name;
  std::vector<TableColumn> columns;  // a table's columns; empty for an index
  const char* indexedTable = nullptr;  // an index's table and column
  const char* indexedColumn = nullptr;

  bool IsTable() const { return indexedTable == nullptr; }
  // "CREATE TABLE IF NOT EXISTS ..." or "CREATE INDEX IF NOT EXISTS ...".
  std::string CreateStatement() const;
};

enum class DatabaseKind { kConfiguration, kLightFrames };

// Built once per process, in creation order.
const std::vector<SchemaObject>& SchemaOf(DatabaseKind kind);

struct DefaultSetting {
  const char* key;
  const char* value;
};

// The settings rows of a new profile, in the order they are written.
const std::vector<DefaultSetting>& DefaultSettings();
