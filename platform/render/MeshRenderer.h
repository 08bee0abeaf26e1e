#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/model/ModelParts.h"

namespace engine {

class Material;
class Model;
class SceneObject;

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane, Wheel };

// Draws a primitive shape, unit sized and scaled by the object's transform,
// with its materials (the first one colours the shape); or, with `model`
// set, a model file. A model's nodes become child objects of this one, named
// as in the file, each drawing its own mesh with the model's materials, so
// behaviours can find a node ("WheelFL") and move it. A material set on the
// model's renderer (setMaterial) then colours every node of the model.
// With `staticModel` set, no child objects are made: this renderer draws
// every node of the model itself, where the file places it.
class MeshRenderer : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  MeshShape mesh = MeshShape::Box;
  std::vector<Material*> materials;
  // Asset name of a model ("Models/vehicles/suv"); empty: the primitive shape.
  std::string model;
  // Sizes the object's box collider to the model's bounds when the model is placed.
  bool fitCollider = false;
  // False for what can shadow nothing, such as the ground under everything:
  // it then costs nothing in the shadow pass.
  bool castShadows = true;
  // For a model none of whose nodes is ever moved on its own (a parked car,
  // a wall): drawn whole by this renderer, its nodes cost no scene objects.
  // modelNode then finds nothing.
  bool staticModel = false;

  // One mesh of a model drawn whole, where it sits in the model's space.
  struct ModelPiece {
    Mat4 nodeToModel{1.0f};
    const ModelMesh* mesh = nullptr;
    // Part i of the mesh is drawn with materials[i].
    std::vector<Material*> materials;
  };

  Material* material() const { return materials.empty() ? nullptr : materials.front(); }
  // Replaces the first material (adds one when the list is empty). A tint
  // (Material::tint) is laid over the material it replaces, which stays
  // drawn under it until another material is set.
  void setMaterial(Material* m);
  // The material under a tint set with setMaterial; nullptr without a tint,
  // and on a model's renderer, whose tint covers the model's own materials.
  Material* tintedMaterial() const { return tinted_; }

  // Shows the model of that asset name, now if the renderer is live.
  void setModel(const std::string& name);
  // The first object of that name below this one (depth first) once the
  // model is placed, or nullptr with an error line naming the model.
  SceneObject* modelNode(const std::string& name) const;
  // The loaded model's box in this object's space; empty without a model.
  ModelBounds modelBounds() const;

  // On a node's renderer: the mesh it draws (null otherwise), whose part i
  // is drawn with materials[i].
  const ModelMesh* nodeMesh() const;
  // On a static model's renderer once placed: every mesh of the model (empty otherwise).
  const std::vector<ModelPiece>& modelPieces() const { return pieces_; }

 protected:
  void onLiveChanged(bool live) override;

 private:
  void placeModel();
  void showNode(const Model& loaded, int node, SceneObject& parent);
  std::vector<Material*> partMaterials(const Model& loaded, const ModelMesh& mesh);

  Material* tinted_ = nullptr;
  std::shared_ptr<const Model> loaded_;  // the model this renderer placed, or the one its node comes from
  int nodeMesh_ = -1;
  std::vector<ModelPiece> pieces_;
  bool placed_ = false;
};

}  // namespace engine
