// Pauses the calling thread. On Windows this is the system's Sleep, which
// stays inside the process: the C runtime's sleep waits on an event in a
// std::thread, and under Wine every such wait is a round trip to the
// wineserver.
#pragma once

void PlainSleep(int milliseconds);
