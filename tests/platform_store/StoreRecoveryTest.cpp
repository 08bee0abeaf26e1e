/*
 * Damages the store file in many ways and checks that the store recovers without destroying the
 * damaged bytes. The usual path is to save through a Store, overwrite the file, clear the shared
 * log and construct a new Store, whose constructor does the recovery. The damaged file must move
 * to a numbered .corrupt- name, and the values come from the backup or start empty. A
 * parameterized fixture runs both outcomes over a table of damage; the other tests cover the
 * backup itself, repeated damage, a missing file and damage found by save().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/Crc32.h"
#include "platform/store/Store.h"
#include "tests/platform_store/StoreFixture.h"

namespace {

// A text with a correct checksum line, to show that a file is judged by more
// than its checksum.
std::string sealed(const std::string& body) {
  char line[32];
  std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(engine::crc32(body)));
  return body + line;
}

// One row of the damage table. `damage` gets the good file's text and returns what to write in its
// place; rows that build a text from scratch ignore the argument.
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string& good)> damage;
  const char* problem;  // part of the error line that says what is wrong
};

// There is a NUL inside, so the table passes the length explicitly; sizeof minus 1 drops just the
// literal's own final NUL.
constexpr char kGarbage[] = "\x89PNG\r\n\x1a\n\x00\x01garbage\n";

// Flips the lowest bit of the character after the first '=': car1=1 becomes car1=0. The text still
// parses, so the checksum alone can give the damage away. Without an '=', npos + 1 wraps to 0 and
// the first character changes instead.
std::string flipFirstDigit(std::string text) {
  text[text.find('=') + 1] ^= 1;
  return text;
}

const DamageCase kDamageCases[] = {
    {"Empty", [](const std::string&) { return std::string(); }, "empty file"},
    {"CutMidLine", [](const std::string& good) { return good.substr(0, good.find('\n', 20) - 2); }, "truncated"},
    {"CutChecksumLine", [](const std::string& good) { return good.substr(0, good.rfind("crc32")); }, "truncated"},
    {"CutInsideChecksum", [](const std::string& good) { return good.substr(0, good.size() - 4) + "\n"; },
     "checksum mismatch"},
    {"FlippedBit", [](const std::string& good) { return flipFirstDigit(good); }, "checksum mismatch"},
    {"ZeroFilled", [](const std::string&) { return std::string(4096, '\0'); }, "truncated"},
    {"Garbage", [](const std::string&) { return std::string(kGarbage, sizeof kGarbage - 1); }, "no checksum line"},
    {"DataAfterChecksum", [](const std::string& good) { return good + "car1=1\n"; }, "no checksum line"},
    {"UnknownHeader", [](const std::string&) { return sealed("engine-store 2\ncar1=1\n"); }, "unknown header"},
    {"LineWithoutEquals", [](const std::string&) { return sealed("engine-store 1\ncar1 1\n"); }, "no '=' on line 2"},
    {"ValueNotANumber", [](const std::string&) { return sealed("engine-store 1\ncar1=one\n"); }, "bad value on line 2"},
    {"ValueTooLarge", [](const std::string&) { return sealed("engine-store 1\ncar1=2147483648\n"); },
     "bad value on line 2"},
    {"EmptyValue", [](const std::string&) { return sealed("engine-store 1\ncar1=\n"); }, "bad value on line 2"},
    {"BadEscape", [](const std::string&) { return sealed("engine-store 1\ncar%G1=1\n"); }, "bad key on line 2"},
    {"CutEscape", [](const std::string&) { return sealed("engine-store 1\ncar%4=1\n"); }, "bad key on line 2"},
    {"RawSpaceInKey", [](const std::string&) { return sealed("engine-store 1\nmy car=1\n"); }, "bad key on line 2"},
    {"DuplicateKey", [](const std::string&) { return sealed("engine-store 1\ncar1=1\ncar1=0\n"); },
     "duplicate key on line 3"},
    {"OnlyAChecksum", [](const std::string&) { return sealed(""); }, "no header line"},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Makes a good file, with or without a backup, for the table rows to damage, and checks the log
// line that recovery leaves.
class StoreDamagedFileTest : public StoreFixture, public ::testing::WithParamInterface<DamageCase> {
 protected:
  std::filesystem::path setAsidePath(int n) const { return dir() / ("progress.store.corrupt-" + std::to_string(n)); }

  // The store file after two saves: the older one is then the backup.
  std::string saveTwice() {
    engine::Store store(storeFile());
    store.setInt("unlockedLevels", 3);
    store.setInt("car1", 1);
    EXPECT_TRUE(store.save());
    // The second save turns the first state into the backup, so the two can be told apart: 3 with
    // car1 in the backup, 7 with car1 and car2 in the file.
    store.setInt("unlockedLevels", 7);
    store.setInt("car2", 1);
    EXPECT_TRUE(store.save());
    return readFile(storeFile());
  }

  // With a single save there was no older file to keep, so no backup exists.
  std::string saveOnce() {
    engine::Store store(storeFile());
    store.setInt("unlockedLevels", 7);
    store.setInt("car2", 1);
    EXPECT_TRUE(store.save());
    return readFile(storeFile());
  }

  // The one error line about the damaged file, which must name it, say what
  // is wrong and where it went.
  void expectOneErrorLineAboutTheDamage(const std::string& recovery) {
    const std::vector<std::string> errors = errorLines();
    // ASSERT leaves this helper only, not the test that called it, and keeps front() off an empty
    // vector.
    ASSERT_EQ(errors.size(), 1u);
    const std::string& line = errors.front();
    EXPECT_NE(line.find(storeFile().string() + " is unusable"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
    EXPECT_NE(line.find("kept it as " + setAsidePath(1).string()), std::string::npos) << line;
    EXPECT_NE(line.find(recovery), std::string::npos) << line;
  }
};

TEST_P(StoreDamagedFileTest, StartsFromTheBackupAndKeepsTheDamagedFile) {
  const std::string damaged = GetParam().damage(saveTwice());
  writeFile(storeFile(), damaged);
  engine::Log::shared().clear();

  engine::Store store(storeFile());
  expectOneErrorLineAboutTheDamage("recovered from " + store.backupPath().string());
  // The 3 and the absent car2 show that the backup was read; the file before the damage had 7 and
  // car2.
  EXPECT_EQ(store.getInt("unlockedLevels"), 3);
  EXPECT_EQ(store.getInt("car1"), 1);
  EXPECT_FALSE(store.hasKey("car2"));
  EXPECT_EQ(readFile(setAsidePath(1)), damaged);
  // Recovery moves the damaged file away and writes no new one; that waits for save().
  EXPECT_FALSE(std::filesystem::exists(storeFile()));

  // Until the next save, every load still finds the backup's progress.
  EXPECT_EQ(engine::Store(storeFile()).getInt("unlockedLevels"), 3);

  store.setInt("car3", 1);
  ASSERT_TRUE(store.save());
  engine::Log::shared().clear();
  engine::Store reloaded(storeFile());
  EXPECT_TRUE(errorLines().empty());
  EXPECT_EQ(reloaded.getInt("unlockedLevels"), 3);
  EXPECT_EQ(reloaded.getInt("car3"), 1);
  EXPECT_EQ(readFile(setAsidePath(1)), damaged) << "a save must not touch the damaged file";
}

TEST_P(StoreDamagedFileTest, StartsEmptyWithoutABackupAndKeepsTheDamagedFile) {
  const std::string damaged = GetParam().damage(saveOnce());
  writeFile(storeFile(), damaged);
  engine::Log::shared().clear();

  engine::Store store(storeFile());
  expectOneErrorLineAboutTheDamage("no backup, starting empty");
  EXPECT_FALSE(store.hasKey("unlockedLevels"));
  EXPECT_FALSE(store.hasKey("car2"));
  EXPECT_EQ(readFile(setAsidePath(1)), damaged);

  ASSERT_TRUE(store.save());
  EXPECT_EQ(readFile(setAsidePath(1)), damaged);
}

// The row names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, StoreDamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

using StoreRecoveryTest = StoreFixture;

TEST_F(StoreRecoveryTest, DamagedFileAndDamagedBackupAreBothKeptAndTheStoreStartsEmpty) {
  writeFile(storeFile(), "engine-store 1\ncar1=1\n");
  writeFile(dir() / "progress.store.bak", "not a store\n");

  engine::Store store(storeFile());
  EXPECT_FALSE(store.hasKey("car1"));
  const std::vector<std::string> errors = errorLines();
  // Both damaged files share one error line, but each is numbered under its own name, so both end
  // in 1.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("its backup " + store.backupPath().string() + " is unusable"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find("starting empty"), std::string::npos) << errors[0];
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"progress.store.bak.corrupt-1", "progress.store.corrupt-1"}));
}

TEST_F(StoreRecoveryTest, FilesSetAsideEarlierAreNeverOverwritten) {
  for (int n = 1; n <= 3; ++n) {
    // No save runs in this loop, so there is no backup to recover from, and each round's file
    // takes the next free number.
    const std::string damaged = "damage number " + std::to_string(n) + "\n";
    writeFile(storeFile(), damaged);
    engine::Store store(storeFile());
    EXPECT_EQ(readFile(dir() / ("progress.store.corrupt-" + std::to_string(n))), damaged);
  }
  EXPECT_EQ(readFile(dir() / "progress.store.corrupt-1"), "damage number 1\n");
  EXPECT_EQ(errorLines().size(), 3u);
}

TEST_F(StoreRecoveryTest, UnreadableFileIsSetAsideLikeADamagedOne) {
  std::filesystem::create_directory(storeFile());  // open works, read fails
  // The entry inside shows later that the folder was moved whole, not emptied or made anew.
  writeFile(storeFile() / "inside", "x");

  engine::Store store(storeFile());
  const std::vector<std::string> errors = errorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(storeFile().string() + " is unusable (cannot read"), std::string::npos) << errors[0];
  EXPECT_TRUE(std::filesystem::exists(dir() / "progress.store.corrupt-1" / "inside"));

  store.setInt("car1", 1);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(engine::Store(storeFile()).getInt("car1"), 1);
}

TEST_F(StoreRecoveryTest, MissingFileWithABackupStartsFromTheBackupWithoutAnError) {
  {
    engine::Store store(storeFile());
    store.setInt("unlockedLevels", 4);
    ASSERT_TRUE(store.save());
    // This save repeats the same values; it is there to create the backup.
    ASSERT_TRUE(store.save());
  }
  std::filesystem::remove(storeFile());
  engine::Log::shared().clear();

  engine::Store store(storeFile());
  EXPECT_EQ(store.getInt("unlockedLevels"), 4);
  EXPECT_TRUE(errorLines().empty());
  EXPECT_TRUE(engine::Log::shared().contains("Store: " + storeFile().string() + " is missing; recovered from " +
                                             store.backupPath().string()));
}

TEST_F(StoreRecoveryTest, SaveSetsAsideAFileDamagedSinceTheLoadInsteadOfWritingOverIt) {
  engine::Store store(storeFile());
  store.setInt("unlockedLevels", 2);
  ASSERT_TRUE(store.save());
  const std::string good = readFile(storeFile());
  // This save makes the backup a copy of `good`. The next one would replace it with the
  // overwritten file if save() did not check that file first.
  ASSERT_TRUE(store.save());
  writeFile(storeFile(), "overwritten by something else\n");
  engine::Log::shared().clear();

  store.setInt("unlockedLevels", 3);
  ASSERT_TRUE(store.save());
  const std::vector<std::string> errors = errorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(storeFile().string() + " is unusable"), std::string::npos) << errors[0];
  EXPECT_EQ(readFile(dir() / "progress.store.corrupt-1"), "overwritten by something else\n");
  EXPECT_EQ(readFile(store.backupPath()), good) << "the backup must stay the last good copy";
  EXPECT_EQ(engine::Store(storeFile()).getInt("unlockedLevels"), 3);
}

}  // namespace
