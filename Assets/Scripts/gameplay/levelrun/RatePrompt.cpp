/*
 * Offers the rating panel at every second counted completion and records in the store that the
 * player has rated.
 */
#include "Assets/Scripts/gameplay/levelrun/RatePrompt.h"

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

RatePrompt::RatePrompt(const LevelRunScene& scene, engine::SceneObject* const& rateUsPanel)
    : scene_(scene), rateUsPanel_(rateUsPanel) {}

void RatePrompt::toggle(bool val) {
  if (!val) {
    if (rateUsPanel_) rateUsPanel_->setActive(false);
    return;
  }
  GameConstants& state = GameConstants::of(scene_.world());
  // From 0, the first completion raises the count to 1 and returns; the second finds 1, may show
  // the panel and sets the count back to 0.
  if (state.rateUsCount != 1) {
    ++state.rateUsCount;
    return;
  }
  const bool rated = engine::WorldStore::of(scene_.world()).getInt(GameConstants::rateUs, 0) == 1;
  if (!rated && rateUsPanel_) rateUsPanel_->setActive(true);
  // Reset even when no panel was shown, so the two-step count goes on.
  state.rateUsCount = 0;
}

void RatePrompt::rate() {
  engine::World& world = scene_.world();
  scene_.playClick();
  world.app().openUrl(GameConstants::rateUsLink);
  engine::Store& store = engine::WorldStore::of(world);
  store.setInt(GameConstants::rateUs, 1);
  store.save();
  toggle(false);
}
