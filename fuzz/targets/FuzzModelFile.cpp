#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTargets.h"
#include "platform/model/GltfReader.h"

namespace {

// A folder of this process with a buffer that inputs may name ("buffer.bin":
// a triangle's positions, normals, uvs and u16 indices, 104 bytes).
const std::filesystem::path& modelFolder() {
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() / ("parking-fuzz-model-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const float floats[24] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::uint16_t indices[4] = {0, 1, 2, 0};
    char bytes[104];
    std::memcpy(bytes, floats, 96);
    std::memcpy(bytes + 96, indices, 8);
    std::ofstream(dir / "buffer.bin", std::ios::binary).write(bytes, sizeof bytes);
    return dir;
  }();
  return folder;
}

}  // namespace

int fuzzModelFile(const std::uint8_t* data, std::size_t size) {
  const auto file = modelFolder() / "model.gltf";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const engine::ModelReadResult result = engine::readGltfModel(file, "fuzz");
  // A model is either refused with a reason or whole: every index inside its part.
  if (!result.model && result.error.empty()) __builtin_trap();
  if (result.model) {
    for (const auto& mesh : result.model->meshes) {
      for (const auto& part : mesh.parts) {
        for (std::uint32_t i : part->indices) {
          if (i >= part->positions.size()) __builtin_trap();
        }
      }
    }
  }
  return 0;
}
