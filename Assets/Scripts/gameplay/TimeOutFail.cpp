#include "Assets/Scripts/gameplay/TimeOutFail.h"

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/SetActiveIfPresent.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace {
using Reg = engine::Registration<TimeOutFail>;
}  // namespace

void TimeOutFail::registerType() {
  Reg("TimeOutFail",
                       {Reg::field("gpm", &TimeOutFail::gpm), Reg::field("titleText", &TimeOutFail::titleText),
       Reg::field("reasonText", &TimeOutFail::reasonText)});
}

void TimeOutFail::update() {
  if (handled_ || !gpm || !gpm->time || !gpm->time->stop) return;
  handled_ = true;
  if (gpm->adCheck) return;  // the run has already ended another way
  engine::Log::shared().info("Time ran out");
  if (titleText) titleText->text = kTitle;
  if (reasonText) reasonText->text = kReason;
  // The fail panel lies on the screen layer, which a dialog or a cut-scene may be hiding.
  setActiveIfPresent(gpm->mainCanvas, true);
  gpm->GameOver();
}
