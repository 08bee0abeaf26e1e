/*
 * Loads the sounds first and logs the collected errors afterwards, so the library is returned
 * whether or not errors occurred.
 */
#include "runtime/app/GameClips.h"

#include <filesystem>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

ClipLibrary loadGameClips(const std::string& assetDir) {
  std::vector<std::string> errors;
  ClipLibrary clips = ClipLibrary::loadFolder(std::filesystem::path(assetDir) / "Sounds", errors);
  for (const std::string& error : errors) Log::shared().error(error);
  return clips;
}

}  // namespace engine
