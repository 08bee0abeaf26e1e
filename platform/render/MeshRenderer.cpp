/*
 * Shows a named model under a scene object and manages the materials it is drawn with. Going live,
 * or being given a model name while live, places the model once: as a flat list of pieces when it
 * is static, otherwise as a tree of child objects. Each child with a mesh gets a renderer of its
 * own, which shares the loaded model and remembers one mesh index. That index, zero or more, tells
 * such a child from the renderer that placed the model, and the lookups at the end depend on it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/bodies/Collider.h"
#include "platform/log/Log.h"
#include "platform/materials/Material.h"
#include "platform/core/Descendants.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/model/ModelLibrary.h"

namespace engine {

template <>
struct EnumNames<MeshShape> {
  static std::span<const char* const> names() {
    static const char* const n[] = {"box", "cylinder", "sphere", "capsule", "plane", "wheel"};
    return n;
  }
};

namespace {
using Reg = Registration<MeshRenderer>;
}  // namespace

void MeshRenderer::registerType() {
  Reg("MeshRenderer", {Reg::field("mesh", &MeshRenderer::mesh), Reg::field("materials", &MeshRenderer::materials),
                       Reg::field("model", &MeshRenderer::model), Reg::field("fitCollider", &MeshRenderer::fitCollider),
                       Reg::field("castShadows", &MeshRenderer::castShadows),
                       Reg::field("staticModel", &MeshRenderer::staticModel)});
}

// Replaces the first material only; further slots stay. Setting tint T1 over plain A remembers A,
// tint T2 over T1 still remembers A, and a plain material or null forgets it.
void MeshRenderer::setMaterial(Material* m) {
  Material* replaced = material();
  // A second tint over the first still covers the material under the first.
  const bool replacedIsTint = replaced && replaced->tint;
  if (!m || !m->tint) tinted_ = nullptr;
  else if (!replacedIsTint) tinted_ = replaced;
  if (materials.empty()) {
    materials.push_back(m);
  } else {
    materials.front() = m;
  }
}

void MeshRenderer::setModel(const std::string& name) {
  model = name;
  // A renderer that is not live only keeps the name, and places the model when it goes live. After
  // a placement, a new name changes the field alone.
  if (isActiveAndEnabled()) placeModel();
}

void MeshRenderer::onLiveChanged(bool live) {
  if (live && !placed_ && !model.empty()) placeModel();
}

// Placed once, at the first time the renderer is live: an inactive level's
// props cost nothing until the level is played.
void MeshRenderer::placeModel() {
  if (placed_) return;
  // Set before the lookup, so a model that fails to load is not asked for again.
  placed_ = true;
  loaded_ = ModelLibrary::of(world()).get(model);
  if (!loaded_) return;
  if (staticModel) {
    for (int node : loaded_->sceneOrder()) {
      const int mesh = loaded_->nodes[static_cast<std::size_t>(node)].mesh;
      if (mesh < 0) continue;
      const ModelMesh& drawn = loaded_->meshes[static_cast<std::size_t>(mesh)];
      // The piece points into the loaded model's mesh list, and its pose is relative to the model,
      // since no objects are made for the nodes.
      pieces_.push_back({loaded_->nodeToModel(node), &drawn, partMaterials(*loaded_, drawn)});
    }
  } else {
    for (int root : loaded_->roots) showNode(*loaded_, root, object());
  }
  if (!fitCollider) return;
  auto* box = object().getComponent<BoxCollider>();
  const ModelBounds bounds = loaded_->bounds();
  if (!box || bounds.empty()) {
    Log::shared().error(object().path() + ": fitCollider needs a BoxCollider and a model with a mesh");
    return;
  }
  // Overwrites whatever size and centre the collider had.
  box->size = bounds.size();
  box->center = bounds.centre();
}

// Makes the object for one node, then recurses into its children with that object as parent, so
// the local poses add up as in the model.
void MeshRenderer::showNode(const Model& loaded, int index, SceneObject& parent) {
  const ModelNode& node = loaded.nodes[static_cast<std::size_t>(index)];
  SceneObject& made = world().createObject(node.name, &parent);
  made.transform().setLocalPosition(node.position);
  made.transform().setLocalRotation(node.rotation);
  made.transform().setLocalScale(node.scale);
  if (node.mesh >= 0) {
    auto& renderer = made.addComponent<MeshRenderer>();
    renderer.loaded_ = loaded_;
    renderer.nodeMesh_ = node.mesh;
    renderer.materials = partMaterials(loaded, loaded.meshes[static_cast<std::size_t>(node.mesh)]);
  }
  for (int child : node.children) showNode(loaded, child, made);
}

// The model's materials join the world's library under "model/material",
// so every copy of a model shares them and they outlive a scene change.
std::vector<Material*> MeshRenderer::partMaterials(const Model& loaded, const ModelMesh& mesh) {
  std::vector<Material*> out;
  for (const auto& part : mesh.parts) {
    if (part->material < 0) {
      // A part without a material still takes a slot, which keeps the list in step with the mesh's
      // parts.
      out.push_back(nullptr);
      continue;
    }
    const ModelMaterial& m = loaded.materials[static_cast<std::size_t>(part->material)];
    const std::string name = loaded.source + "/" + m.name;
    Material* existing = world().materials().find(name);
    // The first definition under a name wins; later copies reuse it, along with any change made to
    // it since.
    if (!existing) {
      Material made;
      made.name = name;
      made.colour = m.baseColour;
      made.texture = m.baseColourTexture;
      made.emissive = m.emissive;
      existing = &world().materials().define(made);
    }
    out.push_back(existing);
  }
  return out;
}

// Searches the objects below this one, so a node of a static model, which has no object, is not
// found this way.
SceneObject* MeshRenderer::modelNode(const std::string& name) const {
  if (!loaded_ || nodeMesh_ >= 0) {
    Log::shared().error(object().path() + ": no model is placed here to find node '" + name + "' in");
    return nullptr;
  }
  if (SceneObject* found = firstDescendantNamed(object(), name)) return found;
  Log::shared().error("Model '" + loaded_->source + "' has no node named '" + name + "'");
  return nullptr;
}

ModelBounds MeshRenderer::modelBounds() const {
  // Empty bounds for a renderer without a loaded model and for one that shows a single node.
  return loaded_ && nodeMesh_ < 0 ? loaded_->bounds() : ModelBounds{};
}

const ModelMesh* MeshRenderer::nodeMesh() const {
  return loaded_ && nodeMesh_ >= 0 ? &loaded_->meshes[static_cast<std::size_t>(nodeMesh_)] : nullptr;
}

}  // namespace engine
