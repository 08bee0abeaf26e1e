/*
 * Alternates two groups of lights for as long as the delayed calls run: each show method switches
 * the groups and schedules the other by its registered name, so start only has to set off the
 * first.
 */
#include "Assets/Scripts/props/BackLightsEffect.h"

#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"

namespace {
using Reg = engine::Registration<BackLightsEffect>;

// Gives null for an index past the end or an empty entry, which setActiveIfPresent then skips; the
// two lists may thus differ in length here.
engine::SceneObject* objectOf(const std::vector<engine::Light*>& lights, std::size_t i) {
  return i < lights.size() && lights[i] ? &lights[i]->object() : nullptr;
}
}  // namespace

void BackLightsEffect::registerType() {
  Reg("BackLightsEffect",
                       {Reg::field("firstLights", &BackLightsEffect::firstLights),
                        Reg::field("secondLights", &BackLightsEffect::secondLights),
                        Reg::field("frequency", &BackLightsEffect::frequency)},
                       {Reg::method("showFirstLight", &BackLightsEffect::showFirstLight),
                        Reg::method("showSecondLight", &BackLightsEffect::showSecondLight)});
}

void BackLightsEffect::start() { showFirstLight(); }

void BackLightsEffect::showFirstLight() {
  light(true);
  invoke("showSecondLight", frequency);
}

void BackLightsEffect::showSecondLight() {
  light(false);
  invoke("showFirstLight", frequency);
}

void BackLightsEffect::light(bool first) {
  for (std::size_t i = 0; i < firstLights.size(); ++i) {
    // Each pair is switched in opposite directions within the same pass.
    setActiveIfPresent(objectOf(firstLights, i), first);
    setActiveIfPresent(objectOf(secondLights, i), !first);
  }
}
