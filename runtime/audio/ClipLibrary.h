#pragma once

#include "runtime/audio/AudioClip.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sound clips by name. Voices hold a clip while they play it, so a clip
// replaced or removed meanwhile plays on to its end.
class ClipLibrary {
 public:
  // Every .wav file of `folder`, each named by its file name without the
  // extension ("engine.wav" is "engine"). A file that cannot be decoded is
  // left out with a line in `errors` naming it; the rest still load.
  static ClipLibrary loadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors);

  void add(std::string name, AudioClip clip);
  std::shared_ptr<const AudioClip> find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
