// Every fuzz target by name with the check each of its inputs must pass.
// The libFuzzer programs run one check; the corpus test replays every
// target's corpus (tools/fuzz/corpus/<name>) through its check.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Empty when the input passed; otherwise what went wrong.
using FuzzCheck = std::string (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  const char* name;
  FuzzCheck check;
};

const std::vector<FuzzTarget>& FuzzTargets();
// Null when no target has this name.
const FuzzTarget* FindFuzzTarget(std::string_view name);
