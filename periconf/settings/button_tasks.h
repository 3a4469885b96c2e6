// Worker tasks 13 and 14: the stored button assignments of the current
// profile to the mouse, each in the connection's form (0 cable, 1 or 2
// receiver). Worker thread only.
#pragma once
#include <vector>

#include "periconf/catalogue/device_layout.h"
#include "periconf/settings/command_sender.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

// Where the assignments go: the connection, the profile whose rows are
// sent and whose number's low byte the mouse receives.
struct ButtonTarget {
  ConfigDatabase& db;
  CommandSender send;
  Pause pause;
  int connection = -1;
  int profile = 0;
};

// Sends one stored row: macros and shortcuts as a block, everything else as
// 0xF6 with its function value.
TaskResult SendButtonRow(const ButtonTarget& target, const KeyAssignmentRecord& row);

// Task 13: the selected button's row; a button without one gets its factory
// function from the layout, so that a removed assignment leaves the mouse.
TaskResult SendSelectedButton(const ButtonTarget& target, int key_code, const std::vector<LayoutKey>& keys);

// Task 14: every stored row of the profile in table order, also after one
// failed; buttons without a row are not sent. Gives the first failure and,
// with `rows_sent`, the number of rows that went out whole.
TaskResult SendAllButtons(const ButtonTarget& target, int* rows_sent = nullptr);
