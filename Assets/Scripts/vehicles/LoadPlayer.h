#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

// Makes the vehicle it sits on look like the chosen one
// (GameConstants::activeCharacter) when it starts: either it shows the
// chosen one of several prepared models, or it puts the chosen paint into
// one slot of the vehicle's material list. Element n - 1 of either list
// belongs to vehicle n; a vehicle without an entry shows vehicle 1's.
class LoadPlayer : public engine::Behaviour {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();

  bool isMaterial = false;
  int MaterialLayerNumber = 0;
  std::vector<engine::Material*> materialToRender;
  std::vector<engine::SceneObject*> objectsToRender;

  void start() override;
  void loadObject();
  void loadMaterial();
  // The model that model mode shows for the chosen vehicle; nullptr without models.
  engine::SceneObject* chosenModel() const;

  // Index of the chosen vehicle's entry in a list of `count`, or of the
  // first entry when the list has none for it; -1 for an empty list.
  int entryFor(std::size_t count) const;
};
