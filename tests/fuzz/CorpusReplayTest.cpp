/*
 * Feeds stored input files to the fuzz entry functions in an ordinary test run, so that an input
 * that once mattered is tried again without a fuzzer. inputsOf gathers the files of a target from
 * its seed, corpus and regression folders, and the test hands their bytes to the entry one file at
 * a time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// One fuzz target: its entry function and where its inputs live. Every seed
// the fuzzer starts from, every input it kept (fuzz/corpus/NAME) and every
// crash once found (fuzz/regressions/NAME) must run through without a crash.
struct FuzzTarget {
  const char* name;
  // The entry shape libFuzzer uses: a pointer and a byte count, with 0 returned for an input that
  // was dealt with.
  int (*entry)(const std::uint8_t*, std::size_t);
  std::vector<const char*> seedFolders;  // from the project root
};

// GoogleTest prints parameters through this operator, so a failure names the target.
std::ostream& operator<<(std::ostream& out, const FuzzTarget& target) { return out << target.name; }

// Targets with an empty seed list depend on their corpus and regression folders alone.
const FuzzTarget kTargets[] = {
    {"SceneFile", fuzzSceneFile, {"Assets/Scenes", "Assets/Levels", "Assets/Levels/Props", "Assets/Prefabs"}},
    {"StoreFile", fuzzStoreFile, {}},
    {"SdkSettings", fuzzSdkSettings, {"Assets/Settings"}},
    {"InputScript", fuzzInputScript, {"tests/window"}},
    {"ModelFile", fuzzModelFile, {"Assets/Models/props", "Assets/Models/people"}},
    {"GhostFile", fuzzGhostFile, {}},
};

std::vector<fs::path> inputsOf(const FuzzTarget& target) {
  const fs::path root = PARKING_SOURCE_DIR;
  std::vector<fs::path> folders;
  for (const char* seed : target.seedFolders) folders.push_back(root / seed);
  folders.push_back(root / "fuzz" / "corpus" / target.name);
  folders.push_back(root / "fuzz" / "regressions" / target.name);
  std::vector<fs::path> inputs;
  for (const fs::path& folder : folders) {
    // A folder that does not exist is skipped, as directory_iterator would throw on it. The search
    // does not go into subfolders, which is why Assets/Levels/Props is listed beside
    // Assets/Levels.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename() != "CMakeLists.txt") inputs.push_back(entry.path());
  }
  return inputs;
}

class CorpusReplay : public testing::TestWithParam<FuzzTarget> {};

}  // namespace

TEST_P(CorpusReplay, EveryKeptInputRunsWithoutACrash) {
  const auto inputs = inputsOf(GetParam());
  // With no files the loop below would pass without running anything, for instance after a folder
  // was renamed.
  ASSERT_FALSE(inputs.empty()) << "no inputs for " << GetParam().name;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream in(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });
