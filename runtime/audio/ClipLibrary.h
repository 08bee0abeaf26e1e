#pragma once

#include "runtime/audio/AudioClip.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Sound clips by name. Voices hold a clip while they play it, so a clip
// replaced or removed meanwhile plays on to its end.
class ClipLibrary {
 public:
  // "click", "crash", "engine" (loops) and "music" (loops), synthesised.
  static ClipLibrary gameClips(int sampleRateHz = 44100);

  void add(std::string name, AudioClip clip);
  std::shared_ptr<const AudioClip> find(std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
