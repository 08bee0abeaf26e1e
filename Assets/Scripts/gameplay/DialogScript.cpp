/*
 * Times the mission message box through a chain of scheduled calls: start or scaleUp shows a text,
 * scaleDown sets off the shrinking, and hideDialog switches the box off. The in-game canvas runs
 * opposite to it, hidden at the beginning of the chain and shown at its end. The animator's bool
 * parameter is the only link to the animation, so kShrinkSeconds has to cover the shrinking, or
 * the box vanishes midway.
 */
#include "Assets/Scripts/gameplay/DialogScript.h"

#include <array>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<DialogScript>;

const std::array<const char*, 10> kMissionTexts{
    "Escape Your Cell and Kill All the Guards Blocking Your Way",
    "Go Up the Stairs to Find a Way Out, Kill Any Guard in Your Way!",
    "Kill the Guard in the Guard Room and get the Keys to Prison",
    "The Main Key is Missing, Goto the Control Room and Find a Way to Escape",
    "The Garbage Tunnel is Open Now, Escape Through It!",
    "Find a Way to Escape from the Top of Tower, Kill Any Guard that Gets in Your Way!",
    "Escape the Prison From the Main Gate, Kill all the Guards that get in Your Way",
    "Kill All the Guards that Get in Your Way!",
    "Escape From the Main Gate, Knock Out Any Terrorist in Your Way!",
    "Your Hero has Gone Berserk! Kill 5 Public Civilians!",
};
}  // namespace

void DialogScript::registerType() {
  Reg("DialogScript",
                       {Reg::field("dialogText", &DialogScript::dialogText), Reg::field("gpm", &DialogScript::gpm)},
                       {Reg::method("scaleUp", &DialogScript::scaleUp),
                        Reg::method("scaleDown", &DialogScript::scaleDown),
                        Reg::method("hideDialog", &DialogScript::hideDialog)});
}

// Levels count from 1 and the array from 0: level 1 reads entry 0, level 10 reads entry 9, and 0
// or 11 gives an empty string.
std::string DialogScript::missionText(int level) {
  if (level < 1 || level > static_cast<int>(kMissionTexts.size())) return {};
  return kMissionTexts[static_cast<std::size_t>(level - 1)];
}

// The box must be active when the scene loads for this to run with the
// scene's start; a box held inactive runs it right after its first scaleUp.
void DialogScript::start() {
  hideScreenLayer();
  if (const std::string text = missionText(GameConstants::of(world()).activeLevel); !text.empty() && dialogText)
    dialogText->text = text;
  // The canvas is back 4.5 + 1.2 = 5.7 s after the start; for a scaleUp message it takes 3.5 + 1.2
  // = 4.7 s.
  invoke("scaleDown", kOpeningSeconds);
}

void DialogScript::scaleUp(const std::string& textToDisplay) {
  hideScreenLayer();
  // hideDialog left the object inactive, so it has to be on again before the box can show or
  // animate.
  object().setActive(true);
  if (dialogText) dialogText->text = textToDisplay;
  setComplete(false);
  invoke("scaleDown", kMessageSeconds);
}

void DialogScript::scaleDown() {
  setComplete(true);
  invoke("hideDialog", kShrinkSeconds);
}

void DialogScript::hideDialog() {
  object().setActive(false);
  if (gpm) setActiveIfPresent(gpm->mainCanvas, true);
}

void DialogScript::hideScreenLayer() {
  if (gpm) setActiveIfPresent(gpm->mainCanvas, false);
}

void DialogScript::setComplete(bool complete) {
  if (engine::Animator* a = animator()) a->setBool(kCompleteParameter, complete);
}

// The first animator found is used; a box without one still shows and hides on time, only without
// the movement.
engine::Animator* DialogScript::animator() {
  const auto found = object().getComponentsInChildren<engine::Animator>(true);
  return found.empty() ? nullptr : found.front();
}
