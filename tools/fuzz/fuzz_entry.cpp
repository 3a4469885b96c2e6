// libFuzzer entry of one target, named by PERICONF_FUZZ_TARGET when built
// (scripts/fuzz <target>).
#include <cstdio>
#include <cstdlib>

#include "tools/fuzz/fuzz_targets.h"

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
