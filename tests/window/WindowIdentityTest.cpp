/*
 * Runs the real game as a child process and checks it from outside, once through its X11 window
 * and once with no display variables set. Each test forks, adjusts the child's environment, then
 * execs the game with a scratch data folder. The parent polls with a time limit, reaps the child,
 * and only then judges what it collected through shell commands.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include "WindowPicture.h"
#include "tests/common/ScratchFolder.h"

// What a desktop sees of the game's window on the display (read with the
// X11 tools, as a dock would): its class names the desktop entry, and it
// carries the game's icon. Without any display a windowed run stops at once.

namespace {

std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    while (const std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
    pclose(pipe);
  }
  return text;
}

// The id of the top-level window titled "Parking", once one is shown.
std::string waitForGameWindow() {
  const std::regex titled("(0x[0-9a-f]+) \"Parking\"");
  // 120 tries 250 ms apart give the window about 30 seconds to appear, plus the time the commands
  // take.
  for (int tries = 0; tries < 120; ++tries) {
    std::smatch found;
    // The match holds iterators into this string, so it needs a name that outlives the search.
    const std::string tree = output("xwininfo -root -children 2>/dev/null");
    if (std::regex_search(tree, found, titled)) return found[1];
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return {};
}

}  // namespace

TEST(WindowIdentityTest, TheWindowsClassIsTheDesktopIdAndItShowsTheIcon) {
  if (std::system("command -v xprop >/dev/null && command -v xwininfo >/dev/null") != 0)
    GTEST_FAIL() << "xprop and xwininfo are needed (x11-utils; tools/setup-debian.sh installs it)";
  const test_support::ScratchFolder dir("parking-window-identity");
  const std::string source = PARKING_SOURCE_DIR;
  const pid_t game = fork();
  if (game == 0) {
    // An inherited value could set the window class in the game's place.
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    const std::string exe = PARKING_EXE, png = (dir / "shot.png").string(), data = (dir / "data").string(),
                      assets = source + "/Assets";
    execl(exe.c_str(), exe.c_str(), "--level", "1", "--screenshot", png.c_str(), "--at", "30", "--data-dir", data.c_str(),
          "--assets", assets.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec fails; _exit keeps the child from running on into the parent's tests.
    _exit(127);
  }
  const std::string window = waitForGameWindow();
  const std::string wmClass = window.empty() ? "" : output("xprop -id " + window + " WM_CLASS");
  // The limit is in bytes: 12 bytes are three 32-bit values, the icon's width, its height and one
  // pixel.
  const std::string icon = window.empty() ? "" : output("xprop -id " + window + " -len 12 -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON");
  // Stopped and reaped before the assertions, since a failed ASSERT returns at once and would
  // leave the game running.
  kill(game, SIGTERM);
  waitpid(game, nullptr, 0);
  ASSERT_FALSE(window.empty()) << "no window titled Parking appeared";
  EXPECT_NE(wmClass.find("\"com.orvel.brakkan\", \"com.orvel.brakkan\""), std::string::npos) << wmClass;
  EXPECT_NE(icon.find("= 256, 256"), std::string::npos) << "a 256 x 256 icon: " << icon;
}

TEST(WindowIdentityTest, WithoutADisplayAWindowedRunStopsAtOnce) {
  const test_support::ScratchFolder dir("parking-window-no-display");
  const pid_t game = fork();
  if (game == 0) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    const std::string exe = PARKING_EXE, data = (dir / "data").string(), err = (dir / "err.txt").string();
    if (!freopen(err.c_str(), "w", stderr)) _exit(126);
    execl(exe.c_str(), exe.c_str(), "--level", "1", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  for (int tries = 0; tries < 100 && waitpid(game, &status, WNOHANG) == 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Zero means still running after about 10 seconds. If the loop already reaped the child, this
  // returns -1 and leaves status as it was.
  if (waitpid(game, &status, WNOHANG) == 0) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    GTEST_FAIL() << "the game ran on without a display";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(output("cat " + (dir / "err.txt").string()), "parking: no display: use --headless or set DISPLAY\n");
}
