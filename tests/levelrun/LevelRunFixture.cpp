/*
 * Builds the scene and zones for the level-run tests as JSON and gives the tests short ways to
 * reach the objects in them. levelRunScene extends the plain gameplay scene, destinationZone
 * describes one trigger zone, and startLevelRun writes the files, loads them and runs the first
 * frame. The accessors look objects up by path in the loaded world, so startLevelRun or another
 * load of this scene has to come first.
 */
#include "LevelRunFixture.h"

#include "Assets/Scripts/gameplay/DestinationPoint.h"
#include "Assets/Scripts/gameplay/DialogScript.h"
#include "Assets/Scripts/gameplay/Timer.h"
#include "platform/animation/Animator.h"
#include "platform/bodies/Collider.h"
#include "platform/ui/Text.h"

namespace levelrun_test {

using nlohmann::json;

namespace {
// Each key is a time followed by the x, y and z scale, with z held at 1. The clip is tied to one
// value of the animator's complete parameter, so changing that flag switches from growing to
// shrinking.
json scaleClip(const std::string& name, bool complete, float from, float to, float seconds) {
  return {{"name", name},
          {"when", {{"complete", complete}}},
          {"loop", false},
          {"tracks", {{{"property", "scale"}, {"keys", {{0, from, from, 1}, {seconds, to, to, 1}}}}}}};
}

// Returns a reference into the array, which holds only until the array grows. A missing name
// throws, so a change to the base scene shows up here and not as a puzzling test failure.
json& objectNamed(json& objects, const std::string& name) {
  for (auto& o : objects)
    if (o["name"] == name) return o;
  throw std::runtime_error("no object " + name);
}
}  // namespace

json levelRunScene(bool dialogActive) {
  json scene = gameplay_test::gamePlayScene();
  json& objects = scene["objects"];
  // This reference points into objects, so the work on the canvas has to be finished before the
  // first push_back onto objects below, which may move the elements.
  json& canvas = objectNamed(objects, "Canvas");
  canvas["children"].push_back({{"name", "Countdown"}, {"components", {{{"type", "UiRect"}}, {{"type", "Text"}}}}});
  for (auto& panel : canvas["children"]) {
    if (panel["name"] == "FailPanel")
      panel["children"] = {{{"name", "Title"}, {"components", {{{"type", "UiRect"}}, {{"type", "Text"}, {"text", "CRASHED!"}}}}},
                           {{"name", "Reason"}, {"components", {{{"type", "UiRect"}}, {{"type", "Text"}}}}}};
  }
  // Shares its name with the text added above: the path Canvas/Countdown is the text, and plain
  // Countdown is this object, which carries the Timer.
  objects.push_back({{"name", "Countdown"},
                     {"components", {{{"type", "Timer"}, {"text", "Canvas/Countdown"}}}}});
  objects.push_back({{"name", "TimeOut"},
                     {"components", {{{"type", "TimeOutFail"},
                        {"gpm", "Manager"},
                        {"titleText", "Canvas/FailPanel/Title"},
                        {"reasonText", "Canvas/FailPanel/Reason"}}}}});
  // The complete parameter starts false, so the box first grows from 0.2 to full size in 0.3 s;
  // once it is true the box shrinks from full size to nothing in one second.
  json dialog = {{"name", "Dialog"},
                 {"components",
                  {{{"type", "UiRect"}, {"size", {600, 200}}},
                   {{"type", "Animator"},
                    {"parameters", {{"complete", false}}},
                    {"clips", {scaleClip("grow", false, 0.2f, 1.0f, 0.3f), scaleClip("shrink", true, 1.0f, 0.0f, 1.0f)}}},
                   {{"type", "DialogScript"}, {"dialogText", "DialogCanvas/Dialog/Message"}, {"gpm", "Manager"}}}},
                 {"children",
                  {{{"name", "Message"},
                    {"components", {{{"type", "UiRect"}}, {{"type", "Text"}, {"text", "Scene text"}}}}}}}};
  // The key is written only for a hidden box; an object without it counts as active.
  if (!dialogActive) dialog["active"] = false;
  objects.push_back({{"name", "DialogCanvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {dialog}}});
  // Looked up only now, after the last push_back, so that the reference stays valid.
  json& manager = objectNamed(objects, "Manager");
  for (auto& component : manager["components"]) {
    if (component["type"] != "GamePlayManager") continue;
    // The part before the colon is the object's path and the part after it the component type.
    component["time"] = "Countdown:Timer";
    component["dialogScript"] = "DialogCanvas/Dialog:DialogScript";
  }
  return scene;
}

json destinationZone(const std::string& name, const std::string& tag, json position, json fields, bool active) {
  json component = {{"type", "DestinationPoint"}, {"gpm", "Manager"}};
  // The extra fields are copied in last, so one named type or gpm would replace the default.
  for (const auto& [key, value] : fields.items()) component[key] = value;
  json zone = {{"name", name},
               {"tag", tag},
               {"position", std::move(position)},
               {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}}, component}}};
  if (!active) zone["active"] = false;
  return zone;
}

// The children go into level 1 whichever level is played. The active level, the level file and the
// scene must all be in place before the load. A failed load leaves only this function, so the
// calling test would carry on without its scene.
void LevelRunFixture::startLevelRun(int level, const json& level1Children, bool dialogActive) {
  GameConstants::of(world()).activeLevel = level;
  json level1 = gameplay_test::levelFile(1);
  for (const auto& child : level1Children) level1["children"].push_back(child);
  writeLevel(1, level1);
  writeScene("GamePlay", levelRunScene(dialogActive));
  ASSERT_TRUE(world().loadSceneNow("GamePlay"));
  frames(1);
}

Timer& LevelRunFixture::countdown() { return *object("Countdown").getComponent<Timer>(); }

DialogScript& LevelRunFixture::dialog() { return *object("DialogCanvas/Dialog").getComponent<DialogScript>(); }

// Reads the flag that starts the shrink clip, not the size of the box, so it is true from the
// moment the shrinking is ordered.
bool LevelRunFixture::shrinking() {
  return object("DialogCanvas/Dialog").getComponent<engine::Animator>()->getBool("complete");
}

std::string LevelRunFixture::dialogText() {
  return object("DialogCanvas/Dialog/Message").getComponent<engine::Text>()->text;
}

// The zone is named relative to Level1, but the body by its full path, such as Player or
// Level1/Truck. Both must exist with the component asked for, as neither is checked.
void LevelRunFixture::enter(const std::string& zone, const std::string& body) {
  auto* point = object("Level1/" + zone).getComponent<DestinationPoint>();
  point->onTriggerEnter(*object(body).getComponent<engine::Collider>());
}

}  // namespace levelrun_test
