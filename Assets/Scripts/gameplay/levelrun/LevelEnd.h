#pragma once

#include <functional>

#include "Assets/Scripts/gameplay/levelrun/LevelRunScene.h"
#include "Assets/Scripts/scoring/StarRule.h"

class GhostCar;
class LevelProgress;
class LevelStars;
class RatePrompt;

// The two ends of a level run and the panels they lead to. Whichever end
// comes first stops the car's engine, silences the scene and shows its
// panel; after that both return at once. A completion awards the stars,
// keeps a better ghost, saves the progress and may offer the rate panel; a
// failure changes no progress. Each asks for its interstitial and reports
// the result.
class LevelEnd {
 public:
  // The hub's panels and the components a completion feeds, by reference to its fields.
  struct Parts {
    engine::SceneObject* const& levelCompletePanel;
    engine::SceneObject* const& levelFailPanel;
    engine::SceneObject* const& confirmPanel;
    LevelStars* const& levelStars;
    GhostCar* const& ghost;
  };

  // `adCheck`: the hub's flag that the run has ended. `judgeRun` gives the
  // run as the stars judge it, asked for once the completion takes effect.
  LevelEnd(const LevelRunScene& scene, const Parts& parts, bool& adCheck, LevelProgress& progress,
           RatePrompt& ratePrompt, std::function<ParkResult()> judgeRun);

  void complete();
  void fail();
  // True: the fail panel gives way to the confirmation; false: back again.
  void toggleConfirmPanel(bool val);
  // Hiding the complete panel also restarts time.
  void toggleCompletePanel(bool val);

 private:
  // The steps both ends share; false once the run has already ended.
  bool end(engine::SceneObject* panel);

  const LevelRunScene& scene_;
  Parts parts_;
  bool& adCheck_;
  LevelProgress& progress_;
  RatePrompt& ratePrompt_;
  std::function<ParkResult()> judgeRun_;
};
