#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/model/Model.h"

namespace engine {

struct ModelReadResult {
  std::shared_ptr<const Model> model;  // null when the file was refused
  std::string error;                   // what is wrong, when refused
};

// Reads a glTF 2.0 file (.gltf with its buffers, or .glb) into the game's
// coordinates and winding: glTF's +x (the model's left) becomes -x, and its
// counter-clockwise front faces become the game's clockwise ones. Buffers and
// textures are read only from the file's own folder and below it. `label`
// names the model in the error. Never throws; a bad file is refused whole.
ModelReadResult readGltfModel(const std::filesystem::path& file, const std::string& label);

}  // namespace engine
