#include "runtime/audio/ClipLibrary.h"

#include "runtime/audio/ClipSynthesis.h"

namespace engine {

ClipLibrary ClipLibrary::gameClips(int sampleRateHz) {
  ClipLibrary library;
  library.add("click", synthesiseClick(sampleRateHz));
  library.add("crash", synthesiseCrash(sampleRateHz));
  library.add("engine", synthesiseEngine(sampleRateHz));
  library.add("music", synthesiseMusic(sampleRateHz));
  return library;
}

void ClipLibrary::add(std::string name, AudioClip clip) {
  clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : found->second;
}

}  // namespace engine
