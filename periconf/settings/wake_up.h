// How the mouse wakes up through the receiver (1 or 2, kept with profile 1
// for every profile), from the settings page's box to the 0xFE frame.
#pragma once
#include "periconf/product/task_result.h"

class ConfigDatabase;
class HidDeviceManager;

constexpr int kWakeUpMethodFirst = 1;
constexpr int kWakeUpMethodLast = 2;

// The stored method; 0 when there is none or it is not one of the two.
int ReadWakeUpMethod(ConfigDatabase& db);
// Stores "%d"; false, storing nothing, for a method other than the two.
bool StoreWakeUpMethod(ConfigDatabase& db, int method);

// Worker task: through the receiver (connection 1 or 2) sends the stored
// method as 0xFE with the method minus one; on the cable, which refuses the
// command, and without a valid stored method it sends nothing.
TaskResult SendWakeUpMethod(ConfigDatabase& db, int connection, HidDeviceManager& device);
