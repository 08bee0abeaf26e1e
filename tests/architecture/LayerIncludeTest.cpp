/*
 * Holds the source tree to its layer rules and tests the checker itself. The first two tests run
 * it over the real project and print each breach when there is one; the others write a small tree
 * into a scratch folder and compare what the checker finds there with a known answer. The checker
 * only reads text, so the written files need not compile, nor do the headers they name have to
 * exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LayerRules.h"
#include "tests/common/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// One line for each breach, in the form file:line, so that a failed test shows where to look.
std::string describe(const std::vector<LayerBreach>& breaches) {
  std::string text;
  for (const auto& b : breaches) text += b.file + ":" + std::to_string(b.line) + " includes " + b.target + " (" + b.why + ")\n";
  return text;
}

std::string describe(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// A throw-away project tree with the files a case writes.
class LayerFixture : public testing::Test {
 protected:
  // Makes the folders on the way first, as ofstream does not create them. An existing file is
  // overwritten.
  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }
  test_support::ScratchFolder scratch_{"layer-test"};
  const fs::path root_ = scratch_.path();
};

}  // namespace

TEST(LayerIncludeTest, NoSourceFileOfTheGameIncludesALayerAboveItsOwn) {
  const auto breaches = findLayerBreaches(PARKING_SOURCE_DIR);
  EXPECT_TRUE(breaches.empty()) << describe(breaches);
}

TEST(LayerIncludeTest, NoTwoSourceFoldersIncludeEachOther) {
  const auto pairs = findMutualFolders(PARKING_SOURCE_DIR);
  EXPECT_TRUE(pairs.empty()) << describe(pairs);
}

TEST_F(LayerFixture, AnUpwardIncludeAndAForbiddenLibraryAreEachReportedWithFileAndLine) {
  // Three of these includes are wrong, one in World.cpp and two in Timer.cpp. The others are
  // allowed: sdk may look down to platform, game down to mediation, and runtime may use both SDL
  // and the game.
  write("platform/core/World.cpp", "#include \"platform/core/World.h\"\n#include \"sdk/ads/AdError.h\"\n");
  write("sdk/ads/AdError.h", "#include \"platform/log/Log.h\"\n");
  write("Assets/Scripts/gameplay/Timer.cpp",
        "#include \"runtime/render/Renderer.h\"\n#include <SDL.h>\n#include \"mediation/MediationSdk.h\"\n");
  write("runtime/app/Game.cpp", "#include <SDL.h>\n#include \"Assets/Scripts/gameplay/Timer.h\"\n");

  const auto breaches = findLayerBreaches(root_);

  ASSERT_EQ(breaches.size(), 3u) << describe(breaches);
  // Gives the reason for the breach at that place, or a text that no expected reason equals.
  auto at = [&](const std::string& file, int line) {
    for (const auto& b : breaches)
      if (b.file == file && b.line == line) return b.why;
    return std::string("not reported");
  };
  EXPECT_EQ(at("platform/core/World.cpp", 2), "platform may not include sdk, a layer above it");
  EXPECT_EQ(at("Assets/Scripts/gameplay/Timer.cpp", 1), "game may not include runtime, a layer above it");
  EXPECT_EQ(at("Assets/Scripts/gameplay/Timer.cpp", 2), "game may not use SDL");
}

TEST_F(LayerFixture, FoldersThatIncludeEachOtherArePaired) {
  write("platform/core/World.cpp", "#include \"platform/store/Store.h\"\n");
  // The include of log goes one way only and Log.cpp includes just its own folder, so neither
  // makes a pair.
  write("platform/store/Store.cpp", "#include \"platform/core/World.h\"\n#include \"platform/log/Log.h\"\n");
  write("platform/log/Log.cpp", "#include \"platform/log/Log.h\"\n");

  EXPECT_EQ(findMutualFolders(root_), std::vector<std::string>{"platform/core <-> platform/store"});
}
