/*
 * Kills a process in the middle of saving, again and again, and checks what is left on disk. In
 * each round a forked child loads the store, signals through a pipe and then saves rising
 * generation numbers, with one number written under all keys. The parent kills it after a random
 * delay and reads the file and its backup: differing numbers would betray a mix of two saves. The
 * last generation carries over from round to round and must not fall.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/store/DurableFile.h"
#include "platform/store/Store.h"
#include "platform/store/StoreText.h"
#include "tests/platform_store/StoreFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKills = 200;
// The last key holds '=', a line break and '%', so the kills also hit text that has to be escaped.
constexpr std::array<const char*, 8> kKeys = {"unlockedLevels", "car1", "car2", "car3",
                                              "car4",           "car5", "car6", "odd key=\n%"};

void setGeneration(engine::Store& store, int generation) {
  for (const char* key : kKeys) store.setInt(key, generation);
}

// The generation that every key of `values` carries, or -1 when they differ
// or a key is missing: a file that mixes two saves.
int commonGeneration(const engine::StoreValues& values) {
  // Equal sizes plus finding each key below mean that the file holds exactly these keys. An empty
  // map leaves here too, before begin() is read.
  if (values.size() != kKeys.size()) return -1;
  const int generation = values.begin()->second;
  for (const char* key : kKeys) {
    const auto found = values.find(key);
    if (found == values.end() || found->second != generation) return -1;
  }
  return generation;
}

// The child: saves ever newer generations until it is killed. It tells the
// parent through `ready` once it is about to save, so every kill lands among
// the saves and not in the start-up.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, int ready) {
  ::alarm(30);  // never outlive a parent that died
  engine::Store store(file);
  // Going on from the saved generation keeps the numbers rising across children; one key is
  // enough, as the parent has checked that all keys agree.
  int generation = store.getInt(kKeys[0]);
  if (::write(ready, "r", 1) != 1) ::_exit(2);
  for (;;) {
    setGeneration(store, ++generation);
    if (!store.save()) ::_exit(3);
  }
}

using StoreCrashTest = StoreFixture;

TEST_F(StoreCrashTest, KillingASaveAtAnyMomentLeavesWholeFilesOfOneGeneration) {
  engine::Store store(storeFile());
  setGeneration(store, 0);
  ASSERT_TRUE(store.save());

  // Kill within the first few saves of each child: the time of one save sets the window.
  constexpr int kTimedSaves = 20;
  const auto timingStart = Clock::now();
  // These repeats also create the backup, which the first kill round already expects to decode.
  for (int i = 0; i < kTimedSaves; ++i) ASSERT_TRUE(store.save());
  const auto oneSave = (Clock::now() - timingStart) / kTimedSaves;
  // If 20 saves take 10 ms, one takes 500 us and the kills are timed 0 to 1500 us after the
  // signal.
  const auto window = std::chrono::duration_cast<std::chrono::microseconds>(3 * oneSave);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delayMicros(0, window.count());

  int lastGeneration = 0;
  int roundsThatAdvanced = 0;
  const auto start = Clock::now();
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      saveUntilKilled(storeFile(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char readySignal = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file and 0
    // here, not a read that never returns.
    const bool started = ::read(pipeEnds[0], &readySignal, 1) == 1;
    ::close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the child ended before its first save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own: " << status;

    engine::Log::shared().clear();
    const engine::Store loaded(storeFile());
    // A clean load logs nothing, so a line here means that the load had to recover, which a kill
    // must not make necessary.
    ASSERT_TRUE(engine::Log::shared().lines().empty())
        << "kill " << kill << ": " << engine::Log::shared().lines()[0].text;
    const auto file = engine::decodeStoreText(engine::readWholeFile(storeFile()).bytes);
    ASSERT_TRUE(file.values) << "kill " << kill << ": " << file.problem;
    const int generation = commonGeneration(*file.values);
    // lastGeneration starts at 0, so the -1 for a mixed file fails here as well.
    ASSERT_GE(generation, lastGeneration) << "kill " << kill << ": a mixed or older file";
    ASSERT_EQ(loaded.getInt(kKeys[0]), generation);

    const auto backup = engine::decodeStoreText(engine::readWholeFile(loaded.backupPath()).bytes);
    ASSERT_TRUE(backup.values) << "kill " << kill << ": backup " << backup.problem;
    const int backupGeneration = commonGeneration(*backup.values);
    ASSERT_GE(backupGeneration, 0) << "kill " << kill << ": a mixed backup";
    ASSERT_LE(backupGeneration, generation) << "kill " << kill;

    // A child killed before its first save finished leaves the generation as it was; such a round
    // passes but does not count.
    roundsThatAdvanced += generation > lastGeneration ? 1 : 0;
    lastGeneration = generation;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);

  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
  EXPECT_GT(roundsThatAdvanced, 0) << "no child ever finished a save, so no kill tested a replacement";
  RecordProperty("one_save_us", std::to_string(window.count() / 3));
  RecordProperty("rounds_that_advanced", std::to_string(roundsThatAdvanced));
  RecordProperty("last_generation", std::to_string(lastGeneration));
  RecordProperty("elapsed_ms", std::to_string(elapsed.count()));
  std::printf("%d kills in %lld ms; one save %lld us; %d rounds advanced; last generation %d\n", kKills,
              static_cast<long long>(elapsed.count()), static_cast<long long>(window.count() / 3), roundsThatAdvanced,
              lastGeneration);
}

}  // namespace
