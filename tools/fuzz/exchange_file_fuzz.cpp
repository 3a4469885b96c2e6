// libFuzzer entry for the exchange-file readers (scripts/fuzz exchange_file).
#include <cstdio>
#include <cstdlib>

#include "tools/fuzz/exchange_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = CheckExchangeFile(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
