#include "platform/audio/AudioClipLengths.h"

#include <map>

namespace engine {

namespace {
// Kept equal to the files of Assets/Sounds by a test that decodes them.
const std::map<std::string, float>& lengths() {
  static const std::map<std::string, float> table{
      {"click", 0.035f}, {"complete", 2.0f},     {"crash", 0.8f},       {"engine", 1.0f},
      {"explosion", 2.2f}, {"fail", 2.0f},       {"level_music", 15.0f}, {"menu_music", 12.0f},
      {"squeal", 1.0f},  {"thud", 0.45f},        {"tick", 0.09f},       {"beep", 0.12f}};
  return table;
}
}  // namespace

float audioClipSeconds(const std::string& clip) {
  auto it = lengths().find(clip);
  return it == lengths().end() ? 1.0f : it->second;
}

std::vector<std::string> audioClipNames() {
  std::vector<std::string> names;
  for (const auto& [name, seconds] : lengths()) names.push_back(name);
  return names;
}

}  // namespace engine
