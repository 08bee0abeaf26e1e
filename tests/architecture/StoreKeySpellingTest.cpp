/*
 * Scans the game's source text, line by line, for store keys written as string literals and
 * reports each place as path and line number. One test runs the scan over the real project and
 * expects an empty list. The other plants offending and correct lines in a scratch tree, which
 * shows that the scan can find something, so the first test's empty list carries weight.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/common/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Places in the game's sources (the layers above the engine) that name a
// store key by a string literal instead of GameConstants' key fields: a store
// read or write, or a settings row made with a literal key.
std::vector<std::string> literalKeyUses(const fs::path& root) {
  // Needs a double quote right after the parenthesis, blanks allowed: setInt( "cameraView", 2)
  // matches, getInt(GameConstants::cameraView) does not.
  static const std::regex kLiteralKey(R"re(\b(getInt|setInt|hasKey|PlayerSetting::number|PlayerSetting::choice)\(\s*")re");
  std::vector<std::string> found;
  for (const char* layer : {"Assets/Scripts", "mediation", "sdk", "runtime"}) {
    // Iterating a folder that does not exist would throw, and the scratch tree below has only two
    // of these four.
    if (!fs::exists(root / layer)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (std::regex_search(line, kLiteralKey))
          found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number));
      }
    }
  }
  return found;
}

std::string describe(const std::vector<std::string>& places) {
  std::string text;
  for (const auto& p : places) text += p + "\n";
  return text;
}

TEST(StoreKeySpelling, TheGameNamesEveryStoreKeyThroughGameConstants) {
  const auto uses = literalKeyUses(PARKING_SOURCE_DIR);
  EXPECT_TRUE(uses.empty()) << "store keys spelled outside GameConstants:\n" << describe(uses);
}

TEST(StoreKeySpelling, ALiteralKeyInAStoreCallOrASettingsRowIsFoundWithItsFileAndLine) {
  test_support::ScratchFolder scratch("store-key-spelling");
  const fs::path root = scratch.path();
  fs::create_directories(root / "Assets/Scripts/settings");
  fs::create_directories(root / "runtime/app");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the scan
  // reads it.
  std::ofstream(root / "Assets/Scripts/settings/Rows.cpp")
      << "const auto s = PlayerSetting::choice(\"fullScreen\", 0, {});\n"
         "const auto t = PlayerSetting::choice(GameConstants::fullScreen, 0, {});\n";
  std::ofstream(root / "runtime/app/Game.cpp") << "int a = store.getInt(GameConstants::cameraView);\n"
                                                  "\n"
                                                  "store.setInt( \"cameraView\", 2);\n";
  auto uses = literalKeyUses(root);
  // Directory iteration has no specified order; sorting keeps the comparison independent of it.
  std::sort(uses.begin(), uses.end());
  EXPECT_EQ(uses, (std::vector<std::string>{"Assets/Scripts/settings/Rows.cpp:1", "runtime/app/Game.cpp:3"}));
}

}  // namespace
