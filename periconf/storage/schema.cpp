/*
 * Describes both databases as data and renders each entry as SQL. ConfigurationSchema and
 * LightFramesSchema list the tables and indexes, SchemaOf keeps the lists, and CreateStatement
 * turns one entry into one statement. Each index follows its table in the list, because SQLite
 * rejects an index on a table that does not exist yet. Since the statements say IF NOT EXISTS,
 * running them on an existing file adds absent tables and indexes but leaves the columns of a
 * table already there as they are.
 */
#include "periconf/storage/schema.h"

namespace {

// INTEGER PRIMARY KEY makes the column SQLite's own row id, the number SQLiteDB::LastInsertRowId
// gives after an insert. AUTOINCREMENT keeps the number of a deleted row from being handed out
// again.
constexpr char kKey[] = "INTEGER PRIMARY KEY AUTOINCREMENT";
constexpr char kInt[] = "INTEGER";
constexpr char kText[] = "TEXT";

// The empty column list and the non-null table name make IsTable() false, which sends
// CreateStatement down its index branch.
SchemaObject Index(const char* name, const char* table, const char* column) {
  return SchemaObject{name, {}, table, column};
}

// Shared by the keyboard and the mouse table so that KeyAssignmentRecord fits both. A column added
// or moved here changes both tables and has to be matched in the field order of that record.
std::vector<TableColumn> KeyAssignmentColumns() {
  return {{"key_id", kKey},           {"profile", kInt},      {"fn_layer", kInt},
          {"key_code", kInt},         {"layout_value", kInt}, {"layout_desc", kText},
          {"macro_type", kInt},       {"macro_value", kInt},  {"macro_value2", kInt},
          {"macro_value3", kInt},     {"macro_desc", kText}};
}

// Gives the default frames and the current frames the same columns in the same order, the order of
// LightFrameRecord.
std::vector<TableColumn> LightFrameColumns() {
  return {{"frames_id", kKey}, {"light_id", kInt}, {"frameIndex", kInt}, {"key_value", kInt}, {"rgb_value", kInt}};
}

// The row number of t_key_otherdata is called macro_value, and OtherDataRecord has no field for
// it. Index names must stay unique within the database: with IF NOT EXISTS, a second index under a
// used name would be skipped without an error.
std::vector<SchemaObject> ConfigurationSchema() {
  return {
      {"t_configdata", {{"config_id", kKey}, {"profile", kInt}, {"key", kText}, {"value", kText}}},
      {"t_profile_data", {{"profile", kKey}, {"name", kText}, {"status", kInt}, {"app", kText}, {"type", kInt}}},
      Index("profileindex", "t_profile_data", "profile"),
      {"t_key_macro_data", KeyAssignmentColumns()},
      Index("keyindex", "t_key_macro_data", "key_id"),
      {"t_mousekey_macro_data", KeyAssignmentColumns()},
      Index("mousekeyindex", "t_mousekey_macro_data", "key_id"),
      {"t_key_otherdata", {{"macro_value", kKey}, {"macro_desc", kText}, {"param", kText}, {"type", kInt}}},
      Index("otheridindex", "t_key_otherdata", "macro_value"),
      {"t_macro_data",
       {{"macro_id", kKey}, {"play_times", kInt}, {"delay_type", kInt}, {"delay_time", kInt},
        {"link_count", kInt}, {"loop_type", kInt}, {"name", kText}}},
      Index("macroidindex", "t_macro_data", "macro_id"),
      {"t_macrorecord",
       {{"record_id", kKey}, {"macro_id", kInt}, {"type", kInt}, {"record_index", kInt}, {"desc", kText},
        {"value", kInt}, {"delay_time", kInt}}},
      Index("macrorecordindex", "t_macrorecord", "record_id"),
      {"t_light_data",
       {{"light_id", kKey}, {"profile", kInt}, {"name", kText}, {"mode", kInt}, {"brightness", kInt},
        {"speed", kInt}, {"direction", kInt}, {"colorful", kInt}, {"colorindex", kInt}, {"color_value", kInt},
        {"config_func", kInt}, {"reserved", kInt}, {"status", kInt}}},
      Index("lightindex", "t_light_data", "light_id"),
      {"t_key_light_data",
       {{"keylight_id", kKey}, {"profile", kInt}, {"light_id", kInt}, {"key_code", kInt}, {"key_rgb", kInt}}},
      Index("keylightindex", "t_key_light_data", "keylight_id"),
      {"t_musiclayer_data",
       {{"layer_id", kKey}, {"profile", kInt}, {"name", kText}, {"deviceindex", kInt}, {"foremode", kInt},
        {"fore_amplitude", kInt}, {"backmode", kInt}, {"backb_right", kInt}, {"sel", kInt}}},
      Index("musiclayerindex", "t_musiclayer_data", "layer_id"),
  };
}

std::vector<SchemaObject> LightFramesSchema() {
  return {
      {"t_default_light_frames", LightFrameColumns()},
      {"t_light_frames", LightFrameColumns()},
      Index("led_frames_index", "t_light_frames", "frames_id"),
  };
}

}  // namespace

// An index entry gives, for example, "CREATE INDEX IF NOT EXISTS profileindex ON
// t_profile_data(profile)". A table entry joins its columns as "name type" pairs inside one pair
// of brackets.
std::string SchemaObject::CreateStatement() const {
  if (!IsTable()) {
    return std::string("CREATE INDEX IF NOT EXISTS ") + name + " ON " + indexedTable + "(" + indexedColumn + ")";
  }
  std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + name + " (";
  for (size_t i = 0; i < columns.size(); ++i) {
    // The separator goes before each column but the first, so no comma is left ahead of the
    // closing bracket.
    if (i > 0) sql += ", ";
    sql += std::string(columns[i].name) + " " + columns[i].type;
  }
  return sql + ")";
}

// The first call builds both lists, whichever kind is asked for. C++ makes the initialisation of
// local statics thread-safe, and the returned reference stays valid until the process shuts down.
const std::vector<SchemaObject>& SchemaOf(DatabaseKind kind) {
  static const std::vector<SchemaObject> configuration = ConfigurationSchema();
  static const std::vector<SchemaObject> lightFrames = LightFramesSchema();
  return kind == DatabaseKind::kConfiguration ? configuration : lightFrames;
}

// Values are text because t_configdata stores them in a TEXT column. The dpi_group0_rgb to
// dpi_group6_rgb rows hold, in decimal, the same COLORREF values as MousePaletteDlg::kPresets:
// 13070079 is 0xC76EFF, the fifth preset. Change the two together, or a stage's default colour no
// longer selects a swatch.
const std::vector<DefaultSetting>& DefaultSettings() {
  static const std::vector<DefaultSetting> rows = {
      {"version", "1.0.1"},
      {"keyboard_layout", "1"},
      {"fn_layer", "0"},
      {"lightmode", "1"},
      {"sleep_light", "1"},
      {"wakeupmethod", "1"},
      {"userlight", "0"},
      {"customlight_run", "0"},
      {"gamemode", "0"},
      {"disable_alttab", "0"},
      {"disable_altf4", "0"},
      {"disable_win", "0"},
      {"report_rate", "0"},
      {"button_respondtime", "8"},
      {"sensor_flag", "53"},
      {"liftoff_height", "1"},
      {"scroll_flag", "1"},
      {"leftbtn_lock", "1"},
      {"dpi_flag", "5"},
      {"dpi_index", "2"},
      {"antishake_time", "1"},
      {"dpi_group0_value", "800"},
      {"dpi_group1_value", "1600"},
      {"dpi_group2_value", "2400"},
      {"dpi_group3_value", "3200"},
      {"dpi_group4_value", "6400"},
      {"dpi_group5_value", "10000"},
      {"dpi_group6_value", "4000"},
      {"dpi_group7_value", "4000"},
      {"dpi_color0_value", "0"},
      {"dpi_color1_value", "1"},
      {"dpi_color2_value", "2"},
      {"dpi_color3_value", "3"},
      {"dpi_color4_value", "4"},
      {"dpi_color5_value", "5"},
      {"dpi_color6_value", "6"},
      {"dpi_color7_value", "7"},
      {"dpi_group0_rgb", "255"},
      {"dpi_group1_rgb", "65280"},
      {"dpi_group2_rgb", "16711680"},
      {"dpi_group3_rgb", "65535"},
      {"dpi_group4_rgb", "13070079"},
      {"dpi_group5_rgb", "33023"},
      {"dpi_group6_rgb", "16777215"},
      {"dpi_group7_rgb", "16711935"},
      {"lightmode5_area0_rgb", "255"},
      {"lightmode5_area1_rgb", "65535"},
      {"lightmode5_area2_rgb", "16776960"},
      {"lightmode5_area3_rgb", "16711680"},
      {"lightmode5_area4_rgb", "65280"},
      {"lightmode5_area5_rgb", "16711935"},
      {"lightmode2_area0_rgb", "16711935"},
      {"lightmode2_area1_rgb", "255"},
      {"lightmode2_area2_rgb", "16776960"},
      {"lightmode2_area3_rgb", "16711680"},
  };
  return rows;
}
