/*
 * Forks and execs the game with both its output streams on one pipe, while a reader thread in the
 * test's own process gathers the text until the pipe closes. `mutex_` guards `output_`, which the
 * reader appends to while the test polls it. `wait()` comes before a look at the final text, as it
 * reaps the child and then joins the reader. The run helpers build the argument lists that the
 * constructor takes.
 */
#include "tests/process/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace process_test {

namespace {

std::vector<std::string> runOf(const std::filesystem::path& dataDir, std::vector<std::string> more,
                               const std::filesystem::path& assets) {
  const std::string assetDir = assets.empty() ? std::string(PARKING_SOURCE_DIR) + "/Assets" : assets.string();
  std::vector<std::string> args{"--offline", "--assets", assetDir, "--data-dir", dataDir.string(), "--log", "/dev/null"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const std::function<void()>& inChild) {
  int pipeEnds[2];
  // O_CLOEXEC closes the child's original pipe ends at exec; the copies dup2 makes do not carry
  // the flag, so stdout and stderr stay open in the game.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    if (inChild) inChild();
    std::vector<char*> argv;
    static std::string exe = PARKING_EXE;
    argv.push_back(exe.data());
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // Read returns 0 only once no write end is open, which is why the parent has closed its own
  // first.
  reader_ = std::thread([this, fd = pipeEnds[0]] {
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
      if (got < 0) continue;  // EINTR
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
  });
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && !ended_) {
    ::kill(pid_, SIGKILL);
    wait();
  }
  if (reader_.joinable()) reader_.join();
}

// Searches the whole text every 20 ms, so a line that arrived split over two reads is still found.
bool GameProcess::waitForOutput(const std::string& text, std::chrono::seconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    if (output().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void GameProcess::signal(int number) const { ::kill(pid_, number); }

// A second call returns the stored status, since a reaped pid must not be waited for again.
int GameProcess::wait() {
  if (!ended_ && pid_ > 0) {
    ::waitpid(pid_, &status_, 0);
    ended_ = true;
  }
  if (reader_.joinable()) reader_.join();
  return status_;
}

std::string GameProcess::output() {
  std::lock_guard lock(mutex_);
  return output_;
}

std::vector<std::string> windowedRun(const std::filesystem::path& dataDir, std::vector<std::string> more) {
  return runOf(dataDir, std::move(more), {});
}

std::vector<std::string> headlessRun(const std::filesystem::path& dataDir, std::vector<std::string> more,
                                     const std::filesystem::path& assets) {
  std::vector<std::string> args = runOf(dataDir, std::move(more), assets);
  args.insert(args.begin(), "--headless");
  return args;
}

std::string describeEnd(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "did not end";
}

}  // namespace process_test
