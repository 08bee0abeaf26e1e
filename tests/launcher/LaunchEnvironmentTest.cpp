/*
 * Checks two decisions that depend on the environment: which folder the assets come from, and
 * whether there is a display for a window. The asset tests build small folder trees in a scratch
 * folder and ask for the ordered candidates and the one chosen. The display test passes the
 * environment's values in as arguments, so the machine's own display does not matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/launcher/DisplayCheck.h"
#include "runtime/session/AssetSearch.h"
#include "tests/common/ScratchFolder.h"

using engine::AssetSearch;
using engine::DisplayCheck;
namespace fs = std::filesystem;

namespace {

// A build folder with the game built in it and installed into a prefix
// inside it, and the source checkout's assets.
class AssetSearchTest : public testing::Test {
 protected:
  AssetSearchTest() {
    fs::create_directories(scratch / "build/runtime/CMakeFiles");
    fs::create_directories(scratch / "build/prefix/bin");
    fs::create_directories(scratch / "source/Assets/Scenes");
  }

  AssetSearch searchFrom(const fs::path& executable, const std::string& xdgDataDirs = "") const {
    return AssetSearch{executable, scratch / "build", scratch / "source/Assets", "", xdgDataDirs};
  }

  // A Scenes folder inside is enough for find() to take a candidate.
  static void giveAssets(const fs::path& folder) { fs::create_directories(folder / "Scenes"); }

  // Has to stay above the two paths: members are initialised in order, and both are built from it.
  const test_support::ScratchFolder scratch{"parking-asset-search"};
  const fs::path built = scratch / "build/runtime/parking";
  const fs::path installed = scratch / "build/prefix/bin/parking";
};

}  // namespace

TEST_F(AssetSearchTest, TheBuildsOwnBinaryUsesTheCheckoutAndAnInstalledOneNever) {
  EXPECT_EQ(searchFrom(built).candidates(), std::vector<fs::path>{scratch / "source/Assets"});
  EXPECT_EQ(searchFrom(built).find(), scratch / "source/Assets");

  // Installed inside the very build folder, still an installed copy.
  const auto search = searchFrom(installed, (scratch / "a").string() + "::" + (scratch / "b").string());
  // The first candidate follows from the executable's place: prefix/bin/parking leads to
  // prefix/share/parking/Assets. The empty entry between the two colons adds no candidate.
  EXPECT_EQ(search.candidates(), (std::vector<fs::path>{scratch / "build/prefix/share/parking/Assets",
                                                        scratch / "a/parking/Assets", scratch / "b/parking/Assets"}));
  EXPECT_EQ(search.find(), fs::path()) << "no data anywhere it looks, whatever the checkout holds";
  EXPECT_THAT(search.describeCandidates(), testing::HasSubstr((scratch / "a/parking/Assets").string() + ", "));

  giveAssets(scratch / "b/parking/Assets");
  // The same object now finds a folder made after it was built, so find() looks at the disk on
  // each call.
  EXPECT_EQ(search.find(), scratch / "b/parking/Assets");
  giveAssets(scratch / "build/prefix/share/parking/Assets");
  EXPECT_EQ(search.find(), scratch / "build/prefix/share/parking/Assets") << "the prefix comes first";
}

TEST_F(AssetSearchTest, WithoutXdgDataDirsTheStandardFoldersAndTheVariableOverridesAll) {
  // /usr/local/share and /usr/share are the XDG standard's defaults for an empty or unset
  // XDG_DATA_DIRS.
  EXPECT_EQ(searchFrom(installed).candidates(),
            (std::vector<fs::path>{scratch / "build/prefix/share/parking/Assets", "/usr/local/share/parking/Assets",
                                   "/usr/share/parking/Assets"}));
  AssetSearch chosen = searchFrom(installed);
  // A set variable leaves a single candidate, ahead of the prefix and the standard folders.
  chosen.assetsVariable = "/somewhere/Assets";
  EXPECT_EQ(chosen.candidates(), std::vector<fs::path>{"/somewhere/Assets"});
  EXPECT_EQ(chosen.find(), fs::path("/somewhere/Assets")) << "taken as given; the session says when it holds nothing";
}

TEST(DisplayCheckTest, AWindowNeedsADisplayOrADriverTheUserChose) {
  struct Case {
    const char* x11;
    const char* wayland;
    const char* driver;
    bool shows;
  };
  // The last case has all three set but empty, which counts the same as unset.
  for (const Case& c : {Case{":0", nullptr, nullptr, true}, Case{nullptr, "wayland-0", nullptr, true},
                        Case{nullptr, nullptr, "offscreen", true}, Case{nullptr, nullptr, nullptr, false},
                        Case{"", "", "", false}}) {
    const std::string problem = DisplayCheck::problem(c.x11, c.wayland, c.driver);
    if (c.shows)
      EXPECT_EQ(problem, "");
    else
      EXPECT_EQ(problem, "no display: use --headless or set DISPLAY");
  }
}
