/*
 * Makes saving fail in several ways and checks that a failure costs neither the old file nor the
 * values in memory. Each entry of the case table has a function that blocks the save and one that
 * undoes the block, and a single parameterised test runs the same steps around them: save if
 * possible, block, fail, unblock, save again. Two further tests cover obstacles that must not stop
 * a save: a backup that cannot be written and a folder at the store's own path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/Store.h"
#include "tests/platform_store/StoreFixture.h"

namespace {

namespace fs = std::filesystem;

struct SaveFailureCase {
  const char* name;
  const char* storeFolder;  // inside the test folder; "" for the test folder itself
  // Called after the first good save, if the folder exists by then; unblock has to undo it
  // completely, since the test ends with a save that must succeed.
  std::function<void(const fs::path& folder)> block;
  std::function<void(const fs::path& folder)> unblock;
  bool needsPermissionChecks = false;  // root writes into read-only folders anyway
};

// The file inside matters: an empty folder could be removed by a plain remove, one with content
// cannot.
void makeNonEmptyFolder(const fs::path& folder) {
  fs::create_directories(folder);
  StoreFixture::writeFile(folder / "inside", "x");
}

// FolderMissing needs no blocking, as its folder does not exist to begin with. FolderReadOnly
// keeps the read and execute rights, so the existing file can still be opened while no new one can
// be created beside it.
const SaveFailureCase kSaveFailureCases[] = {
    {"FolderMissing", "missing", [](const fs::path&) {}, [](const fs::path& folder) { fs::create_directory(folder); }},
    {"FolderIsAPlainFile", "plain", [](const fs::path& folder) { StoreFixture::writeFile(folder, "x"); },
     [](const fs::path& folder) {
       fs::remove(folder);
       fs::create_directory(folder);
     }},
    {"TemporaryNameTaken", "", [](const fs::path& folder) { makeNonEmptyFolder(folder / "progress.store.tmp"); },
     [](const fs::path& folder) { fs::remove_all(folder / "progress.store.tmp"); }},
    // The temporary file's name leads to /dev/full: every write to it fails
    // with ENOSPC, as on a full disk.
    {"DiskFull", "", [](const fs::path& folder) { fs::create_symlink("/dev/full", folder / "progress.store.tmp"); },
     [](const fs::path& folder) { fs::remove(folder / "progress.store.tmp"); }},
    {"FolderReadOnly", "",
     [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
     [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_all); }, true},
};

// gtest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const SaveFailureCase& c, std::ostream* out) { *out << c.name; }

class StoreSaveFailureTest : public StoreFixture, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(StoreSaveFailureTest, FailedSaveIsReportedLeavesTheFileAndKeepsTheValuesInMemory) {
  if (GetParam().needsPermissionChecks && ::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  // An empty storeFolder adds only a trailing separator, so the file is then directly in the test
  // folder.
  const fs::path folder = dir() / GetParam().storeFolder;
  const fs::path file = folder / "progress.store";
  engine::Store store(file);
  int savesHeard = 0;
  store.setSavedHandler([&] { ++savesHeard; });
  // Where the folder is missing, there is no first save: hadFile is then false and `before` is
  // empty, and the checks after the failure expect just that again.
  if (fs::is_directory(folder)) {
    store.setInt("unlockedLevels", 1);
    ASSERT_TRUE(store.save());
  }
  const bool hadFile = fs::exists(file);
  const std::string before = readFile(file);
  const int heardBefore = savesHeard;

  GetParam().block(folder);
  store.setInt("unlockedLevels", 2);
  // Cleared after loading and the first save, so the single error expected below belongs to the
  // failed save.
  engine::Log::shared().clear();
  EXPECT_FALSE(store.save());
  const std::vector<std::string> errors = errorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Store: cannot save " + file.string() + ": ")) << errors[0];
  EXPECT_EQ(store.getInt("unlockedLevels"), 2);
  EXPECT_EQ(savesHeard, heardBefore) << "a failed save is not announced as written";
  GetParam().unblock(folder);

  EXPECT_EQ(fs::exists(file), hadFile);
  EXPECT_EQ(readFile(file), before) << "a failed save must leave the old file as it was";
  // The same store saves again without a new setInt, so the value that could not be written must
  // still be waiting in memory.
  ASSERT_TRUE(store.save());
  EXPECT_EQ(savesHeard, heardBefore + 1);
  EXPECT_EQ(engine::Store(file).getInt("unlockedLevels"), 2);
}

// The last argument names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(SaveFailures, StoreSaveFailureTest, ::testing::ValuesIn(kSaveFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The backup guards against a file that goes bad later; it must never cost
// the save itself. One line says so until a backup can be written again.
TEST_F(StoreFixture, ABackupThatCannotBeWrittenCostsOnlyTheBackup) {
  const fs::path backup = dir() / "progress.store.bak";
  engine::Store store(storeFile());
  store.setInt("unlockedLevels", 1);
  ASSERT_TRUE(store.save());
  // A folder with content now stands where the backup file would go.
  makeNonEmptyFolder(backup);
  for (const int level : {2, 3}) {
    store.setInt("unlockedLevels", level);
    EXPECT_TRUE(store.save());
  }
  EXPECT_EQ(engine::Store(storeFile()).getInt("unlockedLevels"), 3);
  // Two saves went without a backup, for levels 2 and 3, yet only the first of them may log it.
  ASSERT_EQ(errorLines().size(), 1u);
  EXPECT_TRUE(errorLines()[0].starts_with("Store: cannot back up " + storeFile().string() + ", saving without a backup: "))
      << errorLines()[0];

  fs::remove_all(backup);
  store.setInt("unlockedLevels", 4);
  ASSERT_TRUE(store.save());
  // The backup is the file that the save of 4 replaced, so it holds 3.
  EXPECT_EQ(engine::Store(backup).getInt("unlockedLevels"), 3) << "the backup works again once the folder is gone";
}

TEST_F(StoreFixture, AStoreWhosePathIsAFolderStartsEmptyKeepsTheFolderAndSaysWhy) {
  const fs::path file = dir() / "progress.store";
  fs::create_directories(file / "inside");
  engine::Store store(file);
  EXPECT_FALSE(store.hasKey("unlockedLevels"));
  ASSERT_FALSE(errorLines().empty());
  EXPECT_NE(errorLines().front().find(file.string()), std::string::npos) << errorLines().front();
  // Either outcome is accepted: the folder stays where it is or is moved to the name with the
  // suffix.
  EXPECT_TRUE(fs::is_directory(file) || fs::is_directory(dir() / "progress.store.corrupt-1"))
      << "the folder in the way is kept, in place or set aside";
  store.setInt("unlockedLevels", 3);
  EXPECT_TRUE(store.save());
  // Read by a new Store, so the value must really have reached the disk in spite of the folder.
  EXPECT_EQ(engine::Store(file).getInt("unlockedLevels"), 3);
}
