/*
 * Opens small offscreen windows and checks, mostly through the shared log, how an icon file and
 * the user's gamepad mappings are loaded or reported as unreadable. The mapping file's path
 * travels in an environment variable, so it has to be set before the window opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "runtime/window/Window.h"
#include "tests/common/ScratchFolder.h"

using engine::Log;
using engine::Window;
using engine::WindowSettings;

namespace {

// A small window through SDL's offscreen driver.
WindowSettings small(WindowSettings settings = {}) {
  // The final 0 keeps a driver already chosen in the environment. This has to happen before SDL
  // starts its video part.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  settings.widthPx = 320;
  settings.heightPx = 200;
  settings.vsync = false;
  return settings;
}

// The window closes again at once; callers look only at what its opening logged.
void openWindow(const WindowSettings& settings) { const Window window(small(settings)); }

class WindowSetupTest : public testing::Test {
 protected:
  void SetUp() override { Log::shared().clear(); }
  // The variable belongs to the process and would otherwise reach windows opened by later tests.
  void TearDown() override { unsetenv("SDL_GAMECONTROLLERCONFIG_FILE"); }

  const test_support::ScratchFolder scratch{"parking-window-setup"};
};

}  // namespace

TEST_F(WindowSetupTest, ShowsTheShippedIconAndSaysWhenAnIconCannotBeRead) {
  WindowSettings settings;
  settings.iconFile = std::string(PARKING_SOURCE_DIR) + "/Assets/Icons/com.orvel.brakkan.png";
  openWindow(settings);
  EXPECT_EQ(Log::shared().warningCount(), 0u);

  settings.iconFile = (scratch / "missing.png").string();
  openWindow(settings);
  EXPECT_EQ(Log::shared().countPrefix("Window: no icon, cannot read " + settings.iconFile), 1u);
}

// A pad SDL does not know drives once the user's mapping file names it.
TEST_F(WindowSetupTest, LoadsTheUsersGamepadMappingsAndSaysWhenTheyCannotBeRead) {
  const std::string guid = "03000000aabb00001122000000000000";
  const std::string file = (scratch / "gamecontrollerdb.txt").string();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // window opens. SDL skips entries for other platforms, which ties this test to Linux.
  std::ofstream(file) << guid << ",Parking Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
  setenv("SDL_GAMECONTROLLERCONFIG_FILE", file.c_str(), 1);
  {
    const Window window(small());
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Parking Test Pad"), std::string::npos);
    // SDL hands over an allocated string that the caller has to free.
    SDL_free(mapping);
  }
  EXPECT_TRUE(Log::shared().contains("Gamepad: mappings from " + file));

  const std::string missing = (scratch / "none.txt").string();
  setenv("SDL_GAMECONTROLLERCONFIG_FILE", missing.c_str(), 1);
  openWindow({});
  EXPECT_EQ(Log::shared().countPrefix("Gamepad: cannot read the mappings in " + missing), 1u);
}
