/*
 * Requests and releases a 1 ms timer period; both calls must pass the same value.
 */
#include "base/fine_timer.h"

#include <windows.h>
#include <timeapi.h>

void BeginFineTimer() { timeBeginPeriod(1); }
void EndFineTimer() { timeEndPeriod(1); }
