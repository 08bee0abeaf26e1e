/*
 * Dresses a vehicle as the chosen one at start. The flag isMaterial picks the mode: start calls
 * loadMaterial to swap one material slot, or loadObject to show one of several models. Both modes
 * turn the chosen vehicle number into a list index through entryFor, so they share its fallback to
 * the first entry.
 */
#include "Assets/Scripts/vehicles/LoadPlayer.h"

#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace {
using Reg = engine::Registration<LoadPlayer>;
}  // namespace

void LoadPlayer::registerType() {
  Reg("LoadPlayer",
                       {Reg::field("isMaterial", &LoadPlayer::isMaterial),
                        Reg::field("MaterialLayerNumber", &LoadPlayer::MaterialLayerNumber),
                        Reg::field("materialToRender", &LoadPlayer::materialToRender),
                        Reg::field("objectsToRender", &LoadPlayer::objectsToRender)},
                       {Reg::method("loadObject", &LoadPlayer::loadObject),
                        Reg::method("loadMaterial", &LoadPlayer::loadMaterial)});
}


void LoadPlayer::start() {
  engine::Log::shared().info("Start:character: " + std::to_string(GameConstants::of(world()).activeCharacter));
  const std::size_t count = isMaterial ? materialToRender.size() : objectsToRender.size();
  // entryFor returns something other than the chosen number less one only when it fell back, so
  // the comparison detects a missing entry. An empty list is left out, as there is no vehicle 1 to
  // show either.
  if (count > 0 && entryFor(count) != GameConstants::of(world()).activeCharacter - 1)
    engine::Log::shared().info("LoadPlayer: no entry for vehicle " + std::to_string(GameConstants::of(world()).activeCharacter) +
                               ", showing vehicle 1");
  if (isMaterial)
    loadMaterial();
  else
    loadObject();
}

engine::SceneObject* LoadPlayer::chosenModel() const {
  const int entry = entryFor(objectsToRender.size());
  return entry < 0 ? nullptr : objectsToRender[static_cast<std::size_t>(entry)];
}

// The showroom knows more vehicles than a scene may have prepared; an
// unknown one falls back to vehicle 1, which every scene has and which is
// always unlocked, rather than leaving the player with an invisible car.
int LoadPlayer::entryFor(std::size_t count) const {
  if (count == 0) return -1;
  const int chosen = GameConstants::of(world()).activeCharacter - 1;
  // With 3 entries, vehicle 2 gives index 1, while vehicle 5 gives 4, which is past the end, and
  // so index 0. The sign is tested before the cast, which would turn a negative number into a huge
  // one.
  return chosen >= 0 && static_cast<std::size_t>(chosen) < count ? chosen : 0;
}

void LoadPlayer::loadObject() {
  // Hiding the whole list first leaves at most the chosen model visible, whatever the scene had
  // switched on. If the chosen entry is null, no model is shown.
  for (engine::SceneObject* model : objectsToRender) {
    if (model) model->setActive(false);
  }
  if (engine::SceneObject* model = chosenModel()) model->setActive(true);
}

void LoadPlayer::loadMaterial() {
  auto* renderer = object().getComponent<engine::MeshRenderer>();
  const int entry = entryFor(materialToRender.size());
  if (!renderer || entry < 0) return;
  // The list is edited as a copy and assigned back whole, so the other slots keep their materials.
  std::vector<engine::Material*> slots = renderer->materials;
  if (MaterialLayerNumber < 0 || static_cast<std::size_t>(MaterialLayerNumber) >= slots.size()) {
    engine::Log::shared().error("LoadPlayer: '" + object().path() + "' has no material slot " +
                                std::to_string(MaterialLayerNumber));
    return;
  }
  slots[static_cast<std::size_t>(MaterialLayerNumber)] = materialToRender[static_cast<std::size_t>(entry)];
  renderer->materials = slots;
}
