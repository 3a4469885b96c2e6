// The system timer resolution a worker pass runs at: 1 ms on Windows, so
// that the waits inside a pass (reply delays, retries) last what they say.
// Every begin needs its end; the system keeps the finest period any process
// still holds, so a forgotten end keeps the whole machine waking often.
#pragma once

void BeginFineTimer();
void EndFineTimer();
