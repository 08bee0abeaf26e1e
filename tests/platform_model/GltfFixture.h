/*
 * Gives model tests a scratch asset folder and a valid document to alter before it is loaded. The
 * constructor writes the binary buffer but keeps the JSON in memory, so no model file exists until
 * a test calls writeDocument or writeText. A test therefore edits doc first, writes it, and then
 * reads modelFile().
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/ScratchFolder.h"

// A small valid glTF written to a temp folder: one triangle mesh (positions,
// normals, uvs, u16 indices in Tri.bin) on a child node "Arm" of a root
// "Base", one red material with a texture. Tests spoil one part of it.
class GltfFixture : public ::testing::Test {
 public:
  GltfFixture() {
    std::filesystem::create_directories(folder_ / "Models");
    writeBuffer();
    doc = goodDocument();
  }

  const std::filesystem::path& assets() const { return folder_; }
  std::filesystem::path modelFile() const { return folder_ / "Models" / "tri.gltf"; }
  // The temporary stream closes at the end of the statement, so the file is complete on return. A
  // second call overwrites the first.
  void writeDocument() const { std::ofstream(modelFile()) << doc.dump(1); }
  // For content that doc cannot hold, such as broken JSON.
  void writeText(const std::string& text) const { std::ofstream(modelFile()) << text; }

  nlohmann::json doc;

 private:
  void writeBuffer() const {
    // Three corners counter-clockwise seen from +z (glTF's front), then normals, uvs, indices.
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float normals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float uvs[6] = {0, 0, 1, 0, 0, 1};
    // Only three indices are used, as the accessor's count says; the fourth pads the buffer to a
    // multiple of four bytes.
    const std::uint16_t indices[4] = {0, 1, 2, 0};
    // These sizes set the offsets 0, 36, 72 and 96 and the total of 104 that goodDocument repeats,
    // so change both together.
    std::vector<char> bytes(36 + 36 + 24 + 8);
    std::memcpy(bytes.data(), positions, 36);
    std::memcpy(bytes.data() + 36, normals, 36);
    std::memcpy(bytes.data() + 72, uvs, 24);
    std::memcpy(bytes.data() + 96, indices, 8);
    std::ofstream(folder_ / "Models" / "Tri.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Arm's quaternion is a turn of 90 degrees about y, and its origin lands at (2, 1, 0) under
  // Base. The image is only named here; the constructor does not write red.png.
  static nlohmann::json goodDocument() {
    return nlohmann::json::parse(R"({
      "asset": {"version": "2.0"},
      "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [
        {"name": "Base", "translation": [2, 0, 0], "children": [1]},
        {"name": "Arm", "translation": [0, 1, 0], "rotation": [0, 0.7071068, 0, 0.7071068], "mesh": 0}],
      "meshes": [{"name": "Tri", "primitives": [
        {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3, "material": 0}]}],
      "materials": [{"name": "red", "pbrMetallicRoughness": {"baseColorFactor": [0.2140, 0, 0, 1],
                                                               "baseColorTexture": {"index": 0}}}],
      "textures": [{"source": 0}], "images": [{"uri": "red.png"}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
        {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": 36},
        {"buffer": 0, "byteOffset": 36, "byteLength": 36},
        {"buffer": 0, "byteOffset": 72, "byteLength": 24},
        {"buffer": 0, "byteOffset": 96, "byteLength": 6}],
      "buffers": [{"uri": "Tri.bin", "byteLength": 104}]})");
  }

  // Must be declared before folder_, which is initialised from it.
  test_support::ScratchFolder scratch_{"parking-gltf"};
  const std::filesystem::path folder_ = scratch_.path();
};
