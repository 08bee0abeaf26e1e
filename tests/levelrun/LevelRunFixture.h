#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tests/scripts/GamePlayFixture.h"

class DialogScript;
class Timer;

namespace levelrun_test {

// The small gameplay scene with what a level run adds: the countdown (on an
// object of its own, so it counts while the screen layer is hidden) and its
// text on the screen layer, the mission dialog on a canvas of its own with
// a growing and shrinking animator, the time-out watcher and the fail
// panel's reason text; the controller references the countdown and dialog.
nlohmann::json levelRunScene(bool dialogActive = true);

// A trigger zone of level 1 with a DestinationPoint: 2 m box at `position`.
nlohmann::json destinationZone(const std::string& name, const std::string& tag, nlohmann::json position,
                               nlohmann::json fields = nlohmann::json::object(), bool active = true);

class LevelRunFixture : public gameplay_test::GamePlayFixture {
 protected:
  // Loads the scene on `level` and runs one frame.
  void startLevelRun(int level, const nlohmann::json& level1Children = nlohmann::json::array(),
                     bool dialogActive = true);

  Timer& countdown();
  DialogScript& dialog();
  bool dialogUp() { return active("DialogCanvas/Dialog"); }
  bool shrinking();
  std::string dialogText();
  bool screenLayerOn() { return active("Canvas"); }
  bool failed() { return active("Canvas/FailPanel"); }
  bool completed() { return active("Canvas/CompletePanel"); }
  // A body of the scene entering a zone of level 1, as the physics reports it.
  void enter(const std::string& zone, const std::string& body);
};

}  // namespace levelrun_test
