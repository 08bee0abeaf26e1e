#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where a run finds the game's assets when the command line names none.
//
// $PARKING_ASSETS wins. A binary where the build made it (in the build folder
// it was built in) uses the source checkout's Assets. Any other copy is an
// installed one: it looks in its own prefix (PREFIX/share/parking/Assets
// beside PREFIX/bin), then in each folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share), and never in the checkout it was built from,
// which a packager's machine may still hold.
struct AssetSearch {
  std::filesystem::path executable;
  std::filesystem::path buildFolder;
  std::filesystem::path sourceAssets;
  std::string assetsVariable;   // $PARKING_ASSETS
  std::string xdgDataDirs;      // $XDG_DATA_DIRS

  // This process: its executable, the folders it was built with, its environment.
  static AssetSearch forThisProcess();

  // The folders to try, in order.
  std::vector<std::filesystem::path> candidates() const;
  // The first candidate that holds the game's scenes (or $PARKING_ASSETS as
  // given); empty when there is none.
  std::filesystem::path find() const;
  // The candidates, for a message that says where the game looked.
  std::string describeCandidates() const;
};

}  // namespace engine
