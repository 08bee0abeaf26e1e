/*
 * Checks what a store writes to its file and that a new instance reads the same values back.
 * Changes stay in memory until save(), so the tests open a second Store on the same path to see
 * what is on disk rather than what the first one remembers. The log counts as a result too:
 * loading and saving in these cases must leave no error in it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/Store.h"
#include "tests/platform_store/StoreFixture.h"

namespace {

using StoreRoundTripTest = StoreFixture;

TEST_F(StoreRoundTripTest, SavedValuesComeBackInANewInstance) {
  const std::vector<std::pair<std::string, int>> values = {{"unlockedLevels", 12}, {"car1", 1},      {"rateUs", 0},
                                                           {"privacy", -1},        {"low", INT_MIN}, {"high", INT_MAX}};
  {
    engine::Store store(storeFile());
    for (const auto& [key, value] : values) store.setInt(key, value);
    ASSERT_TRUE(store.save());
  }
  engine::Store reloaded(storeFile());
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(reloaded.hasKey(key)) << key;
    // The default of 99 is none of the saved values, so a lost key shows up even for rateUs, whose
    // value 0 is also what getInt returns without a default.
    EXPECT_EQ(reloaded.getInt(key, 99), value) << key;
  }
  EXPECT_TRUE(engine::Log::shared().lines().empty());
}

TEST_F(StoreRoundTripTest, AStoreFileThatIsALinkIsSavedWhereTheLinkPoints) {
  std::filesystem::create_directories(dir() / "kept");
  {
    engine::Store target(dir() / "kept" / "progress.store");
    target.setInt("unlockedLevels", 4);
    ASSERT_TRUE(target.save());
  }
  // A relative link target is resolved from the folder that holds the link, so this leads to the
  // file in "kept" inside the test folder.
  std::filesystem::create_symlink("kept/progress.store", storeFile());
  {
    engine::Store store(storeFile());
    EXPECT_EQ(store.getInt("unlockedLevels"), 4);
    store.setInt("unlockedLevels", 5);
    ASSERT_TRUE(store.save());
  }
  EXPECT_TRUE(std::filesystem::is_symlink(storeFile())) << "the link was replaced by a file";
  // Read through the real path and then through the link: both must show the new value.
  EXPECT_EQ(engine::Store(dir() / "kept" / "progress.store").getInt("unlockedLevels"), 5);
  EXPECT_EQ(engine::Store(storeFile()).getInt("unlockedLevels"), 5);
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(StoreRoundTripTest, MissingFileIsAnEmptyStoreWithoutAnyLogLine) {
  engine::Store store(storeFile());
  EXPECT_FALSE(store.hasKey("unlockedLevels"));
  EXPECT_EQ(store.getInt("unlockedLevels"), 0);
  EXPECT_EQ(store.getInt("unlockedLevels", 1), 1);
  EXPECT_EQ(store.path(), storeFile());
  EXPECT_TRUE(engine::Log::shared().lines().empty());
  EXPECT_TRUE(filesInDir().empty()) << "loading must not create files";
}

TEST_F(StoreRoundTripTest, ChangesReachTheFileOnlyWhenSaved) {
  engine::Store store(storeFile());
  store.setInt("car1", 1);
  store.setInt("car2", 1);
  // A new Store knows only what the file holds, and nothing has been saved yet.
  EXPECT_FALSE(engine::Store(storeFile()).hasKey("car1"));
  ASSERT_TRUE(store.save());

  store.deleteKey("car1");
  // Deleting a key that was never set must do no harm to the save that follows.
  store.deleteKey("neverSet");
  EXPECT_FALSE(store.hasKey("car1"));
  EXPECT_TRUE(engine::Store(storeFile()).hasKey("car1"));
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(engine::Store(storeFile()).hasKey("car1"));
  EXPECT_TRUE(engine::Store(storeFile()).hasKey("car2"));

  store.deleteAll();
  EXPECT_FALSE(store.hasKey("car2"));
  // deleteAll, like the other changes, leaves the file alone until the next save.
  EXPECT_TRUE(engine::Store(storeFile()).hasKey("car2"));
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(engine::Store(storeFile()).hasKey("car2"));
}

// Keys are whatever the game passes; none may break a line, collide with
// another key once written, or reach a file name.
TEST_F(StoreRoundTripTest, KeysWithAnyBytesRoundTripAndStayOnTheirLine) {
  // Some keys look like the file's own first and last lines, others like paths. "a=b" and "a%3Db"
  // would become the same text if '=' were escaped but '%' were not. The key with a NUL is given
  // its length, 8, because a plain literal would end at the NUL and equal the last key, "nul".
  const std::vector<std::string> keys = {"",
                                         "=",
                                         "a=b",
                                         "a%3Db",
                                         "%",
                                         "%%41",
                                         "line\nbreak",
                                         "cr\rlf",
                                         "tab\tkey",
                                         " spaced ",
                                         "crc32 0",
                                         "engine-store 1",
                                         "../../outside",
                                         "sub/dir",
                                         "caf\xC3\xA9",
                                         "\xFF\xFE",
                                         std::string("nul\0byte", 8),
                                         std::string("nul", 3)};
  {
    engine::Store store(storeFile());
    // Each key gets its own value, so two keys that ran together in the file would show as a wrong
    // number.
    for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
    ASSERT_TRUE(store.save());
  }
  engine::Store reloaded(storeFile());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reloaded.getInt(keys[i], -1), static_cast<int>(i) + 100) << i;

  const std::string text = readFile(storeFile());
  // One line for each of the 18 keys plus the header and the checksum makes 20 line ends; a raw
  // line break inside a key would add one more.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(keys.size()) + 2);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"progress.store"});
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(StoreRoundTripTest, FileIsPlainTextWithOneKeyALineAndAChecksum) {
  engine::Store store(storeFile());
  // The keys are set out of order on purpose: the file lists them sorted, with the space in "rate
  // us" written as %20.
  store.setInt("unlockedLevels", 5);
  store.setInt("rate us", -1);
  store.setInt("car1", 1);
  ASSERT_TRUE(store.save());
  // The checksum is zlib's CRC-32 of the lines above it, so any standard tool can check it.
  EXPECT_EQ(readFile(storeFile()),
            "engine-store 1\n"
            "car1=1\n"
            "rate%20us=-1\n"
            "unlockedLevels=5\n"
            "crc32 352d582a\n");
}

TEST_F(StoreRoundTripTest, EachSaveKeepsTheFileItReplacesAsTheBackup) {
  engine::Store store(storeFile());
  EXPECT_EQ(store.backupPath(), dir() / "progress.store.bak");
  std::vector<std::string> saved;
  for (int generation = 1; generation <= 3; ++generation) {
    store.setInt("unlockedLevels", generation);
    ASSERT_TRUE(store.save());
    saved.push_back(readFile(storeFile()));
    if (generation == 1) {
      EXPECT_FALSE(std::filesystem::exists(store.backupPath())) << "nothing to back up at the first save";
    } else {
      // The current text is already in the list, so the one before it is at generation - 2: after
      // the third save the backup must equal saved[1], the text of generation 2.
      EXPECT_EQ(readFile(store.backupPath()), saved[generation - 2]) << generation;
    }
  }
  // Nothing but the file and its backup may be left behind after three saves.
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"progress.store", "progress.store.bak"}));
}

}  // namespace
