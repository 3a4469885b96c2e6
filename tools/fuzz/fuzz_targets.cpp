/*
 * Pairs target names with their check functions in one table, built on the first call and shared
 * by every later one. The lookup scans it in order.
 */
#include "tools/fuzz/fuzz_targets.h"

#include "tools/fuzz/catalogue_file_check.h"
#include "tools/fuzz/custom_key_action_check.h"
#include "tools/fuzz/database_file_check.h"
#include "tools/fuzz/device_arrival_check.h"
#include "tools/fuzz/exchange_file_check.h"
#include "tools/fuzz/hid_reply_check.h"
#include "tools/fuzz/macro_file_check.h"
#include "tools/fuzz/update_archive_check.h"
#include "tools/fuzz/version_text_check.h"

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"catalogue_file", CheckCatalogueFile}, {"custom_key_action", CheckCustomKeyAction},
      {"database_file", CheckDatabaseFile},   {"device_arrival", CheckDeviceArrival},
      {"exchange_file", CheckExchangeFile},   {"hid_reply", CheckHidReply},
      {"macro_file", CheckMacroFile},         {"update_archive", CheckUpdateArchive},
      {"version_text", CheckVersionText},
  };
  return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : FuzzTargets()) {
    // Compares the text of the whole name, so "macro" does not find "macro_file". The pointer
    // returned stays valid because the static table is const and never reallocates.
    if (name == target.name) return &target;
  }
  return nullptr;
}
