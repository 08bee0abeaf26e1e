#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The layers of the game, bottom first, and what a source file of each may
// include. A file includes its own layer and the layers below it by their
// path from the project root; the game's components see the engine only, never
// a window, GL or physics library directly.
struct Layer {
  std::string name;
  std::string root;  // folder from the project root
  std::vector<std::string> forbiddenSystemHeaders;  // prefixes of <...> includes
};

const std::vector<Layer>& gameLayers();

// One include that breaks the rules: `file` (relative to the project root)
// includes `target` at `line`.
struct LayerBreach {
  std::string file;
  int line = 0;
  std::string target;
  std::string why;
};

// Every breach in the .h and .cpp files below `projectRoot`'s layer folders.
std::vector<LayerBreach> findLayerBreaches(const std::filesystem::path& projectRoot);

// Pairs of source folders (below the layer folders) that include each other.
std::vector<std::string> findMutualFolders(const std::filesystem::path& projectRoot);
