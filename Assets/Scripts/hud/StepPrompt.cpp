/*
 * Picks the line for the place the player must reach next and shows or hides its badge to match.
 * Each lateUpdate() asks LevelGoals for the current place, lineFor() turns it into words, and an
 * empty line hides the badge.
 */
#include "Assets/Scripts/hud/StepPrompt.h"

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/hud/StepHint.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<StepPrompt>;
}  // namespace

void StepPrompt::registerType() {
  Reg("StepPrompt", {Reg::field("gpm", &StepPrompt::gpm), Reg::field("badge", &StepPrompt::badge),
                     Reg::field("text", &StepPrompt::text), Reg::field("checkpointText", &StepPrompt::checkpointText),
                     Reg::field("missionStepText", &StepPrompt::missionStepText),
                     Reg::field("spotText", &StepPrompt::spotText)});
}

std::string StepPrompt::lineFor(const std::optional<LevelGoals::Place>& place) const {
  if (!place) return {};
  // The hint may sit on a parent of the place's object; one with empty text falls through to the
  // kind's line.
  if (const auto* hint = place->component ? place->component->object().getComponentInParent<StepHint>() : nullptr) {
    if (!hint->text.empty()) return hint->text;
  }
  switch (place->kind) {
    case LevelGoals::Kind::RouteCheckpoint:
      return checkpointText + " " + std::to_string(place->number) + " of " + std::to_string(place->ofKind);
    case LevelGoals::Kind::MissionStep: return missionStepText;
    case LevelGoals::Kind::ParkingSpot: break;
  }
  return spotText;
}

void StepPrompt::lateUpdate() {
  if (!gpm || !badge || !text) return;
  // Looked up each frame until found, then kept for this component's life.
  if (!goals_) goals_ = LevelGoals::ofPlayedLevel(gpm->lm);
  if (!goals_ || !goals_->hasSteps() || gpm->adCheck || !gpm->player) return show(false);
  const std::string line = lineFor(goals_->currentPlace(world(), gpm->player->transform().position()));
  show(!line.empty());
  text->text = line;
}

// Touches the badge only on a change, so it is not set active anew every frame.
void StepPrompt::show(bool visible) {
  if (badge->activeSelf() != visible) badge->setActive(visible);
}
