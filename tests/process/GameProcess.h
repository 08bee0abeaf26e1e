#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace process_test {

// The built game started as its own process, its stdout and stderr read
// into one text as they come, so a test can wait for a line, send a real
// signal and look at how the process ended.
class GameProcess {
 public:
  // Starts the game with `args`; `inChild` runs in the new process just
  // before the game replaces it (limits, mounts), and may _exit to refuse.
  explicit GameProcess(const std::vector<std::string>& args, const std::function<void()>& inChild = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // True once `text` has appeared in the output, false after `timeout`.
  bool waitForOutput(const std::string& text, std::chrono::seconds timeout);
  void signal(int number) const;
  // Waits for the end and returns the wait status (see WIFEXITED).
  int wait();
  std::string output();

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
  std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

// The arguments of a run, offline, on data folder `dataDir`, its log on the
// output only, followed by `more`; of the shipped assets unless `assets`
// names others.
std::vector<std::string> headlessRun(const std::filesystem::path& dataDir, std::vector<std::string> more = {},
                                     const std::filesystem::path& assets = {});
std::vector<std::string> windowedRun(const std::filesystem::path& dataDir, std::vector<std::string> more = {});

// "exited with 3", "killed by signal 9": how a wait status reads in a failure message.
std::string describeEnd(int status);

}  // namespace process_test
