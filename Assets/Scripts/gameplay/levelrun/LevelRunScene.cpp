/*
 * Reaches the run's shared objects through the hub's own fields, read afresh on each call. A null
 * player, click or listener is passed over, so callers need only check the controller that
 * vehicle() returns.
 */
#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleController.h"

engine::World& LevelRunScene::world() const { return hub.world(); }

engine::VehicleController* LevelRunScene::vehicle() const {
  return player ? player->getComponent<engine::VehicleController>() : nullptr;
}

void LevelRunScene::playClick() const {
  if (click) click->play();
}

void LevelRunScene::setListener(bool on) const {
  if (listener) listener->setEnabled(on);
}
