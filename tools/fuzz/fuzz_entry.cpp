// libFuzzer entry of one target, named by PERICONF_FUZZ_TARGET when built
// (scripts/fuzz <target>).
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "tools/fuzz/fuzz_targets.h"

// The device link waits a few milliseconds between a request and its reply;
// the fuzzed replies are there at once, so waiting would only slow the run.
// Defined here, it takes the place of the C library's for this program.
extern "C" int nanosleep(const struct timespec*, struct timespec*) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzTarget* target = FindFuzzTarget(PERICONF_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target %s\n", PERICONF_FUZZ_TARGET);
    std::abort();
  }
  const std::string fault = target->check(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
