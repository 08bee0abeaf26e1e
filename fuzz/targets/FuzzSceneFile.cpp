#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Assets/Scripts/ScriptTypes.h"
#include "FuzzTargets.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// An asset folder whose Scenes/Fuzz.json is the input and whose Levels and
// Prefabs are the shipped ones, so an input can include real levels, prefabs
// and itself.
class FuzzAssets {
 public:
  FuzzAssets() : root_(fs::temp_directory_path() / ("parking-fuzz-scene-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "Scenes");
    for (const char* shipped : {"Levels", "Prefabs", "Models", "Settings"}) {
      const fs::path source = fs::path(PARKING_ASSET_DIR) / shipped;
      if (fs::exists(source) && !fs::exists(root_ / shipped)) fs::create_directory_symlink(source, root_ / shipped);
    }
  }
  ~FuzzAssets() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }
  fs::path input() const { return root_ / "Scenes" / "Fuzz.json"; }

 private:
  fs::path root_;
};

}  // namespace

int fuzzSceneFile(const std::uint8_t* data, std::size_t size) {
  static FuzzAssets assets;
  static engine::World* world = [] {
    registerScriptTypes();
    engine::Log::shared().setEcho(nullptr);
    engine::WorldSettings settings;
    settings.assetRoot = assets.root();
    return new engine::World(settings);  // lives for the whole fuzzing run
  }();
  {
    std::ofstream out(assets.input(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::SceneReader(*world).read(assets.input());
  engine::Log::shared().clear();
  return 0;
}
