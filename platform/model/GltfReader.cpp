/*
 * Loads a glTF file through tinygltf and converts the result into the engine's Model, or gives
 * back a message saying what is wrong. File access goes through callbacks that keep reads to the
 * model's folder and refuse embedded images. The converter then takes materials, meshes, nodes and
 * roots in that order, checking indices and sizes from the file before using them, and mirrors x
 * to reach the engine's left-handed space. Its steps return an empty optional on success and a
 * problem text on failure, and the first problem ends the conversion.
 */
#include "platform/model/GltfReader.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

namespace tg = tinygltf;

// The number glTF gives the triangle list mode of a primitive.
constexpr int kTriangles = 4;
// Deeper than any real model; bounds the recursion that shows a model's nodes.
constexpr std::size_t kMaxNodeNesting = 64;

// A path that stays inside `folder` once normalised (no "..", not absolute elsewhere).
bool inside(const fs::path& folder, const fs::path& candidate) {
  // Both paths are normalised and compared component by component, not as strings. For the folder
  // models/car, the path models/car/../x.bin becomes models/x.bin and fails at the second
  // component, and models/car2/x.bin fails there too, although its text starts with models/car.
  const fs::path base = folder.lexically_normal();
  const fs::path full = candidate.lexically_normal();
  auto b = base.begin();
  auto f = full.begin();
  for (; b != base.end(); ++b, ++f) {
    // A folder written with a trailing slash ends in an empty component, which has no counterpart
    // to match.
    if (b->empty()) continue;
    if (f == full.end() || *b != *f) return false;
  }
  return true;
}

// Handed to the callbacks below as their untyped user pointer, so it must outlive the load.
struct FileAccess {
  fs::path folder;
};

// Reading, not finding, is where a path outside the folder is refused, so the error says why.
bool fileExists(const std::string& path, void*) {
  // The overload with an error code reports a failure as false instead of throwing through
  // tinygltf.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The path stays as written, with no expansion of home folders or variables, so the path that is
// checked is the one that is opened.
std::string keepPath(const std::string& path, void*) { return path; }

bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  const auto* access = static_cast<const FileAccess*>(user);
  if (!inside(access->folder, path)) {
    if (err) *err += "'" + path + "' is outside the model's folder\n";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (err) *err += "cannot read '" + path + "'\n";
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Fills the write slot of tinygltf's callbacks, so that no call through it can create a file.
bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are read only\n";
  return false;
}

// Called for images whose bytes are in the model's own data. With TINYGLTF_NO_EXTERNAL_IMAGE
// defined, tinygltf only records the uri of an image in a separate file, and material turns that
// uri into a path later.
bool refuseEmbeddedImage(tg::Image*, const int index, std::string* err, std::string*, int, int, const unsigned char*,
                         int, void*) {
  if (err) *err += "image " + std::to_string(index) + " is embedded; textures must be PNG files beside the model\n";
  return false;
}

// glTF colour factors are linear, while the result is sRGB encoded: 0.5 becomes about 0.735.
// Clamping first keeps the result within 0 to 1 and negative numbers out of pow.
float linearToSrgb(double c) {
  const double v = std::clamp(c, 0.0, 1.0);
  return static_cast<float>(v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

// glTF and the engine agree on y up and z forward but have opposite x axes, so negating x converts
// points and directions alike. Anything that depends on handedness, such as winding and rotation,
// has to be adjusted along with it.
Vec3 mirrored(Vec3 v) { return {-v.x, v.y, v.z}; }

// For messages about sizes beyond 64 bits: the largest value instead of a wrapped one.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
// Dividing the maximum by b tests for overflow without causing it; the b != 0 test comes first to
// guard that division.
std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }

// Turns the file into a Model, or says what is wrong with it.
class Converter {
 public:
  Converter(const tg::Model& file, fs::path folder) : file_(file), folder_(std::move(folder)) {}

  // Materials come first because the meshes check their material numbers against the finished
  // list, and roots comes last because it links nodes that must all exist by then. After a problem
  // the model is left partly filled and must be thrown away.
  std::optional<std::string> convert(Model& model) {
    for (std::size_t i = 0; i < file_.materials.size(); ++i) {
      if (auto problem = material(i, model.materials.emplace_back())) return problem;
    }
    for (std::size_t i = 0; i < file_.meshes.size(); ++i) {
      if (auto problem = mesh(i, model.meshes.emplace_back(), model.materials.size())) return problem;
    }
    for (std::size_t i = 0; i < file_.nodes.size(); ++i) {
      if (auto problem = node(i, model)) return problem;
    }
    return roots(model);
  }

 private:
  // Texture lookup takes two steps, from the material's texture to that texture's source image.
  // Both numbers come from the file and are checked before they index anything.
  std::optional<std::string> material(std::size_t index, ModelMaterial& out) const {
    const tg::Material& m = file_.materials[index];
    out.name = m.name.empty() ? "material " + std::to_string(index) : m.name;
    const auto& factor = m.pbrMetallicRoughness.baseColorFactor;
    // Without four components the colour keeps the default of ModelMaterial. Alpha is not a
    // colour, so it is clamped but not converted to sRGB.
    if (factor.size() == 4) {
      out.baseColour = {linearToSrgb(factor[0]), linearToSrgb(factor[1]), linearToSrgb(factor[2]),
                        static_cast<float>(std::clamp(factor[3], 0.0, 1.0))};
    }
    // Only whether the material glows is kept: one channel above zero is enough, and the colour
    // and strength of the glow are not carried over.
    for (double e : m.emissiveFactor) out.emissive = out.emissive || e > 0.0;
    const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
    if (texture < 0) return std::nullopt;
    if (static_cast<std::size_t>(texture) >= file_.textures.size()) {
      return "material '" + out.name + "' names texture " + std::to_string(texture) + ", which does not exist";
    }
    const int source = file_.textures[static_cast<std::size_t>(texture)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= file_.images.size()) {
      return "texture " + std::to_string(texture) + " has no image";
    }
    // An absolute uri replaces the folder when joined with it, so it is the joined path that goes
    // through the folder check. An empty uri would join to the folder itself and pass that check,
    // which is why it is tested separately.
    const fs::path image = folder_ / file_.images[static_cast<std::size_t>(source)].uri;
    if (file_.images[static_cast<std::size_t>(source)].uri.empty() || !inside(folder_, image)) {
      return "image " + std::to_string(source) + " must be a file in the model's folder";
    }
    out.baseColourTexture = image.lexically_normal().string();
    return std::nullopt;
  }

  // The bytes an accessor reads, checked against its buffer view and buffer.
  std::optional<std::string> span(int accessorIndex, const std::string& what, int componentType,
                                  std::size_t elementBytes, const unsigned char*& data, std::size_t& stride,
                                  std::size_t& count) const {
    const std::string name = "accessor " + std::to_string(accessorIndex) + " (" + what + ")";
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= file_.accessors.size()) {
      return name + " does not exist";
    }
    const tg::Accessor& a = file_.accessors[static_cast<std::size_t>(accessorIndex)];
    // A negative componentType skips this test, for a caller that has already looked at the type
    // itself.
    if (componentType >= 0 && a.componentType != componentType) return name + " has the wrong component type";
    if (a.sparse.isSparse) return name + " is sparse, which is not supported";
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= file_.bufferViews.size()) {
      return name + " has no buffer view";
    }
    const tg::BufferView& view = file_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= file_.buffers.size()) {
      return "buffer view " + std::to_string(a.bufferView) + " names a buffer that does not exist";
    }
    const tg::Buffer& buffer = file_.buffers[static_cast<std::size_t>(view.buffer)];
    // Sizes come from the file: every sum and product is checked before it can wrap.
    if (view.byteLength > buffer.data.size() || view.byteOffset > buffer.data.size() - view.byteLength) {
      return "buffer view " + std::to_string(a.bufferView) + " ends at byte " +
             std::to_string(saturatingAdd(view.byteOffset, view.byteLength)) + " of buffer " +
             std::to_string(view.buffer) + ", which has " + std::to_string(buffer.data.size());
    }
    // A stride of zero means the elements are tightly packed, one directly after another.
    stride = view.byteStride ? view.byteStride : elementBytes;
    count = a.count;
    if (stride < elementBytes) return name + " has a stride shorter than its elements";
    // The last element needs only its own bytes, not a full stride. Three elements of 12 bytes at
    // stride 16 need 2 * 16 + 12 = 44 bytes, and in a view of 44 the test is 2 <= (44 - 12) / 16 =
    // 2, which fits. The comparisons run in this order so that neither subtraction can go below
    // zero.
    const bool fits = count == 0 || (a.byteOffset <= view.byteLength && view.byteLength - a.byteOffset >= elementBytes &&
                                     count - 1 <= (view.byteLength - a.byteOffset - elementBytes) / stride);
    if (!fits) {
      // Here count is at least 1, because an empty accessor counts as fitting, so count - 1 cannot
      // wrap.
      const std::uint64_t needed = saturatingAdd(saturatingAdd(a.byteOffset, saturatingMultiply(stride, count - 1)), elementBytes);
      return name + " reads " + std::to_string(needed) +
             " bytes of buffer view " + std::to_string(a.bufferView) + ", which has " + std::to_string(view.byteLength);
    }
    // Points into the parsed file's buffer, which keeps ownership; callers copy the elements out.
    data = buffer.data.data() + view.byteOffset + a.byteOffset;
    return std::nullopt;
  }

  template <int N>
  std::optional<std::string> floats(int accessorIndex, const std::string& what, std::vector<glm::vec<N, float>>& out) const {
    const unsigned char* data = nullptr;
    std::size_t stride = 0, count = 0;
    // Checks the vector size, which span does not look at. An index out of range passes over this
    // test and gets its message from span.
    if (accessorIndex >= 0 && static_cast<std::size_t>(accessorIndex) < file_.accessors.size() &&
        file_.accessors[static_cast<std::size_t>(accessorIndex)].type != (N == 2 ? TINYGLTF_TYPE_VEC2 : TINYGLTF_TYPE_VEC3)) {
      return "accessor " + std::to_string(accessorIndex) + " (" + what + ") has the wrong type";
    }
    if (auto problem = span(accessorIndex, what, TINYGLTF_COMPONENT_TYPE_FLOAT, N * sizeof(float), data, stride, count))
      return problem;
    // Sized only after span has shown that the elements lie within the buffer, so a huge count in
    // the file cannot cause a huge allocation.
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      // Copied bytewise because nothing guarantees that the file's data is aligned for floats.
      std::memcpy(glm::value_ptr(out[i]), data + i * stride, N * sizeof(float));
      for (int c = 0; c < N; ++c) {
        // Infinities are refused as well as NaN; either would spread through the normals computed
        // from positions.
        if (!std::isfinite(out[i][c])) return "accessor " + std::to_string(accessorIndex) + " (" + what + ") holds a value that is not a number";
      }
    }
    return std::nullopt;
  }

  // Widens indices of one, two or four bytes to 32 bits. The component type is read here first
  // because it decides the element size that span needs.
  std::optional<std::string> indices(int accessorIndex, const std::string& what, std::vector<std::uint32_t>& out) const {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= file_.accessors.size()) {
      return "accessor " + std::to_string(accessorIndex) + " (" + what + ") does not exist";
    }
    const int type = file_.accessors[static_cast<std::size_t>(accessorIndex)].componentType;
    const std::size_t bytes = type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                              : type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                              : type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                               : 0;
    if (bytes == 0) return "accessor " + std::to_string(accessorIndex) + " (" + what + ") is not of unsigned integers";
    const unsigned char* data = nullptr;
    std::size_t stride = 0, count = 0;
    if (auto problem = span(accessorIndex, what, -1, bytes, data, stride, count)) return problem;
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t value = 0;
      if (bytes == 1) value = data[i * stride];
      if (bytes == 2) { std::uint16_t v; std::memcpy(&v, data + i * stride, 2); value = v; }
      if (bytes == 4) std::memcpy(&value, data + i * stride, 4);
      out[i] = value;
    }
    return std::nullopt;
  }

  // Works on one part at a time: read and check the arrays, convert them to the engine's space,
  // then fill in missing normals. The conversion must come after the index checks, because
  // faceNormals indexes the positions without checking again.
  std::optional<std::string> mesh(std::size_t index, ModelMesh& out, std::size_t materialCount) const {
    const tg::Mesh& m = file_.meshes[index];
    out.name = m.name.empty() ? "mesh " + std::to_string(index) : m.name;
    for (std::size_t p = 0; p < m.primitives.size(); ++p) {
      const tg::Primitive& primitive = m.primitives[p];
      const std::string what = "mesh '" + out.name + "' part " + std::to_string(p);
      // tinygltf uses -1 for a mode that was not set, and triangles are glTF's default.
      if (primitive.mode != kTriangles && primitive.mode != -1) return what + " is not made of triangles";
      auto part = std::make_shared<ModelPart>();
      // Gives the accessor number of a named attribute, or -1 when the part lacks it. Missing
      // positions are an error, while missing normals and texture coordinates are allowed.
      const auto attribute = [&](const char* key) {
        const auto it = primitive.attributes.find(key);
        return it == primitive.attributes.end() ? -1 : it->second;
      };
      if (attribute("POSITION") < 0) return what + " has no positions";
      if (auto problem = floats<3>(attribute("POSITION"), what + " positions", part->positions)) return problem;
      if (attribute("NORMAL") >= 0) {
        if (auto problem = floats<3>(attribute("NORMAL"), what + " normals", part->normals)) return problem;
        // One index picks the position, normal and texture coordinate of a vertex together, so the
        // arrays must be equally long.
        if (part->normals.size() != part->positions.size()) return what + " has a normal count unlike its vertex count";
      }
      if (attribute("TEXCOORD_0") >= 0) {
        if (auto problem = floats<2>(attribute("TEXCOORD_0"), what + " texture coordinates", part->uvs)) return problem;
        if (part->uvs.size() != part->positions.size()) return what + " has a texture coordinate count unlike its vertex count";
      }
      if (primitive.indices >= 0) {
        if (auto problem = indices(primitive.indices, what + " indices", part->indices)) return problem;
      } else {
        // Without an index list the vertices are taken in order, three to a triangle: six vertices
        // give 0 to 5, two triangles.
        for (std::uint32_t i = 0; i < part->positions.size(); ++i) part->indices.push_back(i);
      }
      if (part->indices.size() % 3 != 0) return what + " has an index count that is not a multiple of 3";
      for (std::uint32_t i : part->indices) {
        if (i >= part->positions.size()) {
          return what + " has index " + std::to_string(i) + " past its " + std::to_string(part->positions.size()) + " vertices";
        }
      }
      if (primitive.material >= 0 && static_cast<std::size_t>(primitive.material) >= materialCount) {
        return what + " names material " + std::to_string(primitive.material) + ", which does not exist";
      }
      // Stays negative when the file names no material.
      part->material = primitive.material;
      for (Vec3& v : part->positions) v = mirrored(v);
      for (Vec3& n : part->normals) n = mirrored(n);
      // The mirror keeps how a face looks from outside: counter-clockwise, glTF's front. The game's front is clockwise.
      for (std::size_t i = 0; i + 2 < part->indices.size(); i += 3) std::swap(part->indices[i + 1], part->indices[i + 2]);
      // Must follow both the mirroring and the swap, since the direction of the computed normals
      // depends on the final winding. The file's triangle (0,0,0), (1,0,0), (0,1,0) faces +z; it
      // becomes (0,0,0), (0,1,0), (-1,0,0), whose cross product is again (0,0,1).
      if (part->normals.empty()) faceNormals(*part);
      out.parts.push_back(std::move(part));
    }
    return std::nullopt;
  }

  // Without normals in the file, each vertex gets the area-weighted normal of its triangles.
  static void faceNormals(ModelPart& part) {
    part.normals.assign(part.positions.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      const Vec3 a = part.positions[part.indices[i]], b = part.positions[part.indices[i + 1]],
                 c = part.positions[part.indices[i + 2]];
      // Clockwise from outside, in the game's left-handed space: (b - a) x (c - a) points out.
      const Vec3 n = glm::cross(b - a, c - a);
      // The length of the cross product is twice the triangle's area, so adding it unnormalised is
      // what weights larger triangles more.
      for (int k = 0; k < 3; ++k) part.normals[part.indices[i + k]] += n;
    }
    // A vertex that no triangle uses, or whose normals cancel out, has a zero sum that cannot be
    // normalised, so it gets the up direction.
    for (Vec3& n : part.normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : kWorldUp;
  }

  std::optional<std::string> node(std::size_t index, Model& model) const {
    const tg::Node& n = file_.nodes[index];
    // Nodes are appended in file order, so a node has the same index in the model as in the file,
    // and child and root numbers carry over unchanged.
    ModelNode& out = model.nodes.emplace_back();
    out.name = n.name.empty() ? "node " + std::to_string(index) : n.name;
    if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) >= file_.meshes.size()) {
      return "node '" + out.name + "' names mesh " + std::to_string(n.mesh) + ", which does not exist";
    }
    out.mesh = n.mesh;
    Vec3 position(0.0f), scale(1.0f);
    Quat rotation = kIdentityRotation;
    // A node may give its placement as a matrix or as separate parts. The matrix is read first,
    // and a translation, rotation or scale that is also present replaces the matching piece.
    if (n.matrix.size() == 16) {
      Mat4 m;
      // glTF and glm both store matrices column by column, so the 16 numbers copy straight across.
      for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
      Vec3 skew;
      Vec4 perspective;
      // Decomposing fails for a matrix that cannot be inverted, such as one that scales an axis to
      // zero.
      if (!glm::decompose(m, scale, rotation, position, skew, perspective)) {
        return "node '" + out.name + "' has a matrix that is not a transform";
      }
    }
    if (n.translation.size() == 3) position = {n.translation[0], n.translation[1], n.translation[2]};
    if (n.rotation.size() == 4) {
      // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
      rotation = glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                     static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    }
    if (n.scale.size() == 3) scale = {n.scale[0], n.scale[1], n.scale[2]};
    // Mirroring x keeps rotations about x and negates those about y and z.
    out.position = mirrored(position);
    out.rotation = Quat(rotation.w, rotation.x, -rotation.y, -rotation.z);
    // Scale acts along the axes separately, so the mirroring cancels out and no sign changes.
    out.scale = scale;
    for (int child : n.children) {
      // Checked here so that roots can use the child numbers as indices directly.
      if (child < 0 || static_cast<std::size_t>(child) >= file_.nodes.size()) {
        return "node '" + out.name + "' names child " + std::to_string(child) + ", which does not exist";
      }
      out.children.push_back(child);
    }
    return std::nullopt;
  }

  // Fills in the parent links from the child lists, picks the root nodes, then rejects cycles and
  // excessive depth. The later steps walk up the parent links, so these must be complete first.
  std::optional<std::string> roots(Model& model) const {
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
      for (int child : model.nodes[i].children) {
        ModelNode& c = model.nodes[static_cast<std::size_t>(child)];
        // A parent that is already set means the child was listed before, by another node or twice
        // by this one. A node listing itself is refused here too. With at most one parent per
        // node, the way up from a node is a single path.
        if (c.parent >= 0 || child == static_cast<int>(i)) {
          return "node '" + c.name + "' has more than one parent";
        }
        c.parent = static_cast<int>(i);
      }
    }
    // Without a default scene the first one is used. When that scene does not exist, the nodes
    // without a parent become the roots.
    const int scene = file_.defaultScene >= 0 ? file_.defaultScene : 0;
    if (static_cast<std::size_t>(scene) < file_.scenes.size()) {
      for (int root : file_.scenes[static_cast<std::size_t>(scene)].nodes) {
        if (root < 0 || static_cast<std::size_t>(root) >= model.nodes.size()) {
          return "the scene names node " + std::to_string(root) + ", which does not exist";
        }
        // Such a node would be reached twice, once as a root and once through its parent.
        if (model.nodes[static_cast<std::size_t>(root)].parent >= 0) {
          return "the scene's node '" + model.nodes[static_cast<std::size_t>(root)].name + "' has a parent";
        }
        model.roots.push_back(root);
      }
    } else {
      for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        if (model.nodes[i].parent < 0) model.roots.push_back(static_cast<int>(i));
      }
    }
    // A cycle leaves nodes that no root reaches while each has a parent. A
    // cycle no longer than the nesting limit is named as one; anything longer
    // is refused by the nesting limit below.
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
      // Two nodes that are each other's child are caught after two steps up, where the walk is
      // back at its start.
      if (ancestorsUpTo(model, i, kMaxNodeNesting + 1).second) return "node '" + model.nodes[i].name + "' is its own ancestor";
    }
    // Nodes become nested scene objects, placed and shown recursively.
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
      // A node with 63 ancestors sits on level 64 and is accepted, while one with 64 ancestors is
      // refused. In a cycle too long for the previous loop the walk never runs out of parents, so
      // it reaches the limit here.
      if (ancestorsUpTo(model, i, kMaxNodeNesting).first >= kMaxNodeNesting)
        return "nodes nest deeper than " + std::to_string(kMaxNodeNesting) + " levels";
    }
    return std::nullopt;
  }

  // How many ancestors node `index` has, counting at most `limit`, and
  // whether the walk up met the node itself.
  static std::pair<std::size_t, bool> ancestorsUpTo(const Model& model, std::size_t index, std::size_t limit) {
    std::size_t count = 0;
    // The limit also ends the walk when it enters a cycle that does not contain the starting node,
    // which would otherwise go round forever.
    for (int p = model.nodes[index].parent; p >= 0 && count < limit; p = model.nodes[static_cast<std::size_t>(p)].parent) {
      ++count;
      if (static_cast<std::size_t>(p) == index) return {count, true};
    }
    return {count, false};
  }

  // Only a reference, so the parsed file must outlive the converter.
  const tg::Model& file_;
  fs::path folder_;
};

// Loader messages may end in line breaks, which would split the single line built from them.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

// A failure returns a null model and a complete message; success returns the model and an empty
// message. The label serves as the model's source and names it in messages, while the path is what
// gets opened.
ModelReadResult readGltfModel(const fs::path& file, const std::string& label) {
  const auto refuse = [&](const std::string& what) {
    return ModelReadResult{nullptr, "Cannot load model '" + label + "' (" + file.string() + "): " + what};
  };
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return refuse("no such file");
  FileAccess access{file.parent_path()};
  tg::TinyGLTF loader;
  // The callbacks must be set before loading starts, and they keep a pointer to access, which
  // lives until this function returns.
  loader.SetFsCallbacks({&fileExists, &keepPath, &readWholeFile, &refuseWrite, &access});
  loader.SetImageLoader(&refuseEmbeddedImage, nullptr);
  tg::Model parsed;
  std::string err, warn;
  bool ok = false;
  try {
    // Only the exact extension .glb selects the binary reader; other files are parsed as JSON
    // text. If the loader throws, ok stays false and the exception's text becomes the reason.
    ok = file.extension() == ".glb" ? loader.LoadBinaryFromFile(&parsed, &err, &warn, file.string())
                                    : loader.LoadASCIIFromFile(&parsed, &err, &warn, file.string());
  } catch (const std::exception& e) {
    err = e.what();
  }
  if (!ok) return refuse(trimmed(err.empty() ? "unreadable glTF" : err));
  auto model = std::make_shared<Model>();
  model->source = label;
  // The converter lives only for this statement, while parsed is still alive. On a problem, the
  // partly filled model is released when the function returns.
  if (auto problem = Converter(parsed, file.parent_path()).convert(*model)) return refuse(*problem);
  // Runs last, once the meshes, nodes and roots are all in place.
  model->computeBounds();
  return {std::move(model), {}};
}

}  // namespace engine
