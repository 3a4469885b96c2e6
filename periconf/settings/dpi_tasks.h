// Worker tasks 16, 17, 18 and 10: each reads the stored value of the
// current profile back and sends it to the mouse in the connection's form
// (0 cable, 1 or 2 receiver). Worker thread only.
#pragma once
#include <functional>

class ConfigDatabase;
class HidDeviceManager;

// Each returns whether a frame was handed to the manager, which itself
// sends nothing without a current handle. A stored value the mouse cannot
// take (missing, not a number, out of range) is not sent.

// 0xF8 with the stored report rate; the reply is read and dropped.
bool SendReportRate(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device);
// The fixed-header debounce frame, whatever the connection.
bool SendAntishake(ConfigDatabase& db, int profile, HidDeviceManager& device);
// 0xF9 for the active stage: its number, preset colour index, DPI level
// (0xFF for a DPI outside the table) and red, green, blue. No reply.
bool SendDpiStage(ConfigDatabase& db, int profile, int connection, HidDeviceManager& device);

// 0xFB (no reply) when there is a connection, then `reload_pages` in any
// case (the stored profile, the lighting and the DPI page, in that order):
// the database was already reset by the caller and is not touched here.
bool FactoryReset(int connection, HidDeviceManager& device, const std::function<void()>& reload_pages);
