/*
 * Hands a level's own mission wording to the dialog's text once, on awake.
 */
#include "Assets/Scripts/gameplay/MissionText.h"

#include "Assets/Scripts/gameplay/DialogScript.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<MissionText>;
}  // namespace

void MissionText::registerType() {
  Reg("MissionText", {Reg::field("gpm", &MissionText::gpm), Reg::field("text", &MissionText::text)});
}

void MissionText::awake() {
  // The links are tested from left to right, each before the next is followed; an empty text
  // leaves the dialog's wording alone.
  if (text.empty() || !gpm || !gpm->dialogScript || !gpm->dialogScript->dialogText) return;
  gpm->dialogScript->dialogText->text = text;
}
