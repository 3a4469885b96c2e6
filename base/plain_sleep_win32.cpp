/*
 * Pauses through Sleep; negative times become 0, because -1 cast to DWORD would be INFINITE.
 */
#include "base/plain_sleep.h"

#include <windows.h>

void PlainSleep(int milliseconds) { Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0); }
