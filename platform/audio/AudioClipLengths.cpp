#include "platform/audio/AudioClipLengths.h"

#include <map>

namespace engine {

float audioClipSeconds(const std::string& clip) {
  static const std::map<std::string, float> lengths{{"click", 0.08f}, {"crash", 0.6f}, {"engine", 2.0f}, {"music", 12.0f}};
  auto it = lengths.find(clip);
  return it == lengths.end() ? 1.0f : it->second;
}

}  // namespace engine
