// Linked into the fuzz programs and the corpus test only. The device link
// waits a few milliseconds between a request and its reply; the fuzzed
// replies are there at once, so waiting would only slow every input down.
// Defined in the program, this takes the place of the C library's.
#include <ctime>

extern "C" int nanosleep(const struct timespec*, struct timespec*) { return 0; }
