#include "runtime/session/AssetSearch.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool holdsGameAssets(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder / "Scenes", ec);
}

// A binary the build made where it built it: inside the build folder, beside
// the CMakeFiles folder CMake keeps in each folder it builds targets in. A
// copy installed into a prefix inside the build folder is not one.
bool isBuildOutput(const std::filesystem::path& executable, const std::filesystem::path& buildFolder) {
  if (executable.empty() || buildFolder.empty()) return false;
  std::error_code ec;
  const auto relative =
      std::filesystem::weakly_canonical(executable, ec).lexically_relative(std::filesystem::weakly_canonical(buildFolder, ec));
  return !relative.empty() && *relative.begin() != ".." &&
         std::filesystem::is_directory(executable.parent_path() / "CMakeFiles", ec);
}

}  // namespace

AssetSearch AssetSearch::forThisProcess() {
  AssetSearch search;
  std::error_code ec;
  search.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  search.buildFolder = PARKING_BUILD_FOLDER;
  search.sourceAssets = PARKING_SOURCE_ASSETS;
  search.assetsVariable = environment("PARKING_ASSETS");
  search.xdgDataDirs = environment("XDG_DATA_DIRS");
  return search;
}

std::vector<std::filesystem::path> AssetSearch::candidates() const {
  if (!assetsVariable.empty()) return {assetsVariable};
  if (isBuildOutput(executable, buildFolder)) return {sourceAssets};
  std::vector<std::filesystem::path> found;
  if (!executable.empty()) found.push_back(executable.parent_path().parent_path() / "share" / "parking" / "Assets");
  // An empty entry is no folder, and an unset or empty variable means the default.
  const std::string dirs = xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : xdgDataDirs;
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (end > start) found.push_back(std::filesystem::path(dirs.substr(start, end - start)) / "parking" / "Assets");
    start = end + 1;
  }
  return found;
}

std::filesystem::path AssetSearch::find() const {
  if (!assetsVariable.empty()) return assetsVariable;
  for (const auto& folder : candidates())
    if (holdsGameAssets(folder)) return folder;
  return {};
}

std::string AssetSearch::describeCandidates() const {
  std::string text;
  for (const auto& folder : candidates()) text += (text.empty() ? "" : ", ") + folder.string();
  return text;
}

}  // namespace engine
