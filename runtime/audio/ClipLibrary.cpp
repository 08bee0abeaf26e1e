#include "runtime/audio/ClipLibrary.h"

#include "runtime/audio/ClipFile.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool hasWavExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav";
}

}  // namespace

ClipLibrary ClipLibrary::loadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors) {
  ClipLibrary library;
  const auto firstError = static_cast<std::ptrdiff_t>(errors.size());
  std::error_code ec;
  std::filesystem::directory_iterator files(folder, ec);
  if (ec) {
    errors.push_back("sound folder '" + folder.string() + "': " + ec.message());
    return library;
  }
  // An entry whose type cannot be found (a link that loops or leads nowhere
  // readable) is reported like a bad file, never thrown: sounds are not worth
  // a game that does not start.
  for (const std::filesystem::directory_iterator end; files != end; files.increment(ec)) {
    if (ec) {
      errors.push_back("sound folder '" + folder.string() + "': " + ec.message());
      break;
    }
    const std::filesystem::directory_entry& entry = *files;
    if (!hasWavExtension(entry.path())) continue;
    const bool regular = entry.is_regular_file(ec);
    if (ec) {
      errors.push_back("sound file '" + entry.path().string() + "': " + ec.message());
      continue;
    }
    if (!regular) continue;
    std::string error;
    if (auto clip = decodeClipFile(entry.path(), error)) {
      library.add(entry.path().stem().string(), std::move(*clip));
    } else {
      errors.push_back(std::move(error));
    }
  }
  // The folder's listing order is the file system's; the report's is fixed.
  std::sort(errors.begin() + firstError, errors.end());
  return library;
}

void ClipLibrary::add(std::string name, AudioClip clip) {
  clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace engine
