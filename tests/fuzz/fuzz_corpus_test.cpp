// Every input of every fuzz corpus passes its target's check: the seeds, what
// fuzzing kept for coverage and each input that once crashed (crash-*).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/test_paths.h"
#include "tools/fuzz/fuzz_targets.h"

// A target is named by its name in test output.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

class FuzzCorpusTest : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpusTest, EveryInputPassesItsCheck) {
  const FuzzTarget& target = GetParam();
  const std::filesystem::path corpus = testpaths::SourcePath(std::string("tools/fuzz/corpus/") + target.name);
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(target.check(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
        << entry.path().filename();
    ++inputs;
  }
  EXPECT_GE(inputs, 3) << "a corpus holds at least its seeds";
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, FuzzCorpusTest, testing::ValuesIn(FuzzTargets()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
