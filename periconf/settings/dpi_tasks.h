// Worker tasks 16, 17, 18 and 10: each reads the stored value of the
// current profile back and sends it to the mouse in the connection's form
// (0 cable, 1 or 2 receiver). Worker thread only.
#pragma once
#include <functional>

#include "periconf/product/task_result.h"

class ConfigDatabase;
class HidDeviceManager;

// Each gives what failed, if anything: the stored value (missing, not a
// number, out of range: nothing is sent), the connection or the transfer.

// 0xF8 with the stored report rate; the reply is read and dropped.
TaskResult SendReportRate(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device);
// The fixed-header debounce frame, whatever the connection.
TaskResult SendAntishake(ConfigDatabase& db, int profile, HidDeviceManager& device);
// 0xF9 for the active stage: its number, preset colour index, DPI level
// (0xFF for a DPI outside the table) and red, green, blue. No reply.
TaskResult SendDpiStage(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device);

// 0xFB (no reply) when there is a connection, then `reload_pages` in any
// case (the stored profile, the lighting and the DPI page, in that order):
// the database was already reset by the caller and is not touched here.
TaskResult FactoryReset(int connection, HidDeviceManager& device, const std::function<void()>& reload_pages);
