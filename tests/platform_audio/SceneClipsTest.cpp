#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClipLengths.h"

namespace {

namespace fs = std::filesystem;

// Every AudioSource in a JSON tree, as "file: clip".
void collectClips(const nlohmann::json& node, const std::string& file, std::vector<std::string>& out) {
  if (node.is_object()) {
    if (node.value("type", "") == "AudioSource") out.push_back(file + ": " + node.value("clip", std::string("(none)")));
    for (const auto& [key, value] : node.items()) collectClips(value, file, out);
  } else if (node.is_array()) {
    for (const auto& value : node) collectClips(value, file, out);
  }
}

// A clip the files name but no sound file has is silence and an error line at run time.
TEST(SceneClips, EverySourceInTheShippedFilesPlaysAShippedClip) {
  const std::vector<std::string> shipped = engine::audioClipNames();
  std::vector<std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(PARKING_SOURCE_DIR) / "Assets")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    collectClips(nlohmann::json::parse(in, nullptr, false), entry.path().filename().string(), sources);
  }
  ASSERT_FALSE(sources.empty());
  for (const std::string& source : sources) {
    const std::string clip = source.substr(source.rfind(": ") + 2);
    EXPECT_TRUE(std::find(shipped.begin(), shipped.end(), clip) != shipped.end()) << source;
  }
}

}  // namespace
