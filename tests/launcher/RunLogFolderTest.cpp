/*
 * Checks the folder that keeps one log file per run: starting a run makes an empty file there and
 * removes older logs beyond a given number, and a folder that cannot be made is reported by its
 * path. The default place is tested through the environment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "runtime/launcher/RunLogFolder.h"
#include "tests/common/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Sorted because a directory iterator gives its entries in no particular order.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RunLogFolderTest : public testing::Test {
 protected:
  test_support::ScratchFolder scratch_{"run-logs"};
  const fs::path folder_ = scratch_.path();
};

}  // namespace

TEST_F(RunLogFolderTest, EachRunGetsItsOwnFileAndOnlyTheNewestRunsStay) {
  for (const char* old : {"parking-20250101-000000-1.log", "parking-20250102-000000-1.log",
                          "parking-20250103-000000-1.log", "parking-20250104-000000-1.log",
                          "parking-20250105-000000-1.log", "parking-20250106-000000-1.log"})
    std::ofstream(folder_ / old) << "old run\n";
  std::ofstream(folder_ / "notes.txt") << "not a run log\n";

  std::string error;
  // The limit of 3 includes the new file: six old logs and the new one make seven, so the four
  // oldest go and 20250105 and 20250106 stay. The file notes.txt is neither counted nor removed.
  const auto file = engine::RunLogFolder::startRun(folder_, 3, error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(fs::exists(*file));
  EXPECT_EQ(fs::file_size(*file), 0u);

  const std::string newest = file->filename().string();
  EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"notes.txt", "parking-20250105-000000-1.log",
                                                         "parking-20250106-000000-1.log", newest}));
}

TEST_F(RunLogFolderTest, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
  // A plain file stands where a parent folder is needed, so creating logs under it has to fail.
  std::ofstream(folder_ / "plain") << "x";
  std::string error;
  EXPECT_FALSE(engine::RunLogFolder::startRun(folder_ / "plain" / "logs", 5, error));
  EXPECT_NE(error.find((folder_ / "plain" / "logs").string()), std::string::npos) << error;
}

TEST(RunLogFolderDefault, FollowsTheXdgStateFolder) {
  const char* saved = std::getenv("XDG_STATE_HOME");
  // Copied, because the setenv call below may invalidate the pointer getenv returned.
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_STATE_HOME", "/tmp/state-home", 1);
  EXPECT_EQ(engine::RunLogFolder::defaultFolder(), fs::path("/tmp/state-home/parking/logs"));
  if (saved) ::setenv("XDG_STATE_HOME", keep.c_str(), 1);
  else ::unsetenv("XDG_STATE_HOME");
}
