// The exchange-file fuzz corpus replayed: every input is either refused or
// read, written and read back to the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/test_paths.h"
#include "tools/fuzz/exchange_file_check.h"

namespace {

TEST(ExchangeCorpusTest, EveryInputIsRefusedOrReadsBackTheSame) {
  const std::filesystem::path corpus = testpaths::SourcePath("tools/fuzz/corpus/exchange_file");
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(CheckExchangeFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
        << entry.path().filename();
    ++inputs;
  }
  EXPECT_GE(inputs, 4);
}

}  // namespace
