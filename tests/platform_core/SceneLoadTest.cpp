/*
 * Writes scene and asset files as JSON, loads them into a world and checks the objects, fields and
 * references that come out, or the error line that says why a file was refused. loadSceneNow acts
 * at once and returns whether it worked, while loadScene only asks for a change that comes at the
 * end of a frame. Wired is registered by name so that files can fill its fields and calls can be
 * scheduled on it. Tests of refusals read the shared log from its first line, so they clear it
 * before a second attempt.
 */
#include "EngineFixture.h"
#include "platform/core/Registration.h"

using ::testing::ElementsAre;

// A component with one field of every kind a scene file can set.
class Wired : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 0.0f;
  std::string label;
  engine::Vec3 offset{0.0f};
  engine::SceneObject* panel = nullptr;
  // Written in a file as an object path, a colon and a component type, as in
  // "Canvas/Panel:Recorder"; a plain object reference is the path alone.
  Recorder* recorder = nullptr;
  std::vector<engine::SceneObject*> points;
  // Reads next when the call runs, not when it is scheduled. It is registered as a method so that
  // invoke can find it by name.
  void requestLoad() { world().loadScene(next); }
  std::string next;
};

namespace {
using Reg = engine::Registration<Wired>;
// A constant at namespace scope, so the type is registered before any test runs. The strings are
// the keys a scene file uses, and a key not listed here is refused as an unknown field.
const Reg registration("Wired",
                       {Reg::field("count", &Wired::count), Reg::field("speed", &Wired::speed),
                        Reg::field("label", &Wired::label), Reg::field("offset", &Wired::offset),
                        Reg::field("panel", &Wired::panel), Reg::field("recorder", &Wired::recorder),
                        Reg::field("points", &Wired::points), Reg::field("next", &Wired::next)},
                       {Reg::method("requestLoad", &Wired::requestLoad)});

// Panel is inactive and Manager points to it and to its component, so references have to reach
// objects that have not awoken.
const char* kWiredScene = R"({"objects": [
  {"name": "Canvas", "children": [{"name": "Panel", "active": false, "components": [{"type": "Recorder"}]}]},
  {"name": "Path", "children": [{"name": "P0", "position": [1, 0, 0]}, {"name": "P1", "position": [2, 0, 0]}]},
  {"name": "Manager", "tag": "GameController", "position": [0, 1, 2], "rotation": [0, 90, 0],
   "components": [{"type": "Wired", "count": 3, "speed": 2.5, "label": "hi", "offset": [1, 2, 3],
                   "panel": "Canvas/Panel", "recorder": "Canvas/Panel:Recorder", "points": ["Path/P0", "Path/P1"],
                   "next": "Second"}]}]})";
}  // namespace

class SceneLoadTest : public EngineFixture {};

TEST_F(SceneLoadTest, FieldsAndReferencesAreSetFromTheFile) {
  writeScene("Wired", kWiredScene);
  ASSERT_TRUE(world().loadSceneNow("Wired"));
  auto* manager = world().findWithTag("GameController");
  ASSERT_NE(manager, nullptr);
  auto* w = manager->getComponent<Wired>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->count, 3);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->label, "hi");
  EXPECT_EQ(w->offset, engine::Vec3(1, 2, 3));
  EXPECT_EQ(w->panel, world().find("Canvas/Panel"));
  EXPECT_EQ(w->recorder, w->panel->getComponent<Recorder>());
  ASSERT_EQ(w->points.size(), 2u);
  // Path stands at the origin, so the world position of P1 equals the local one in the file.
  EXPECT_EQ(w->points[1]->transform().position(), engine::Vec3(2, 0, 0));
  EXPECT_NEAR(manager->transform().eulerAngles().y, 90.0f, 1e-3);
  EXPECT_FALSE(w->panel->activeSelf());
  EXPECT_TRUE(linesOf("Panel:").empty());  // inactive: not awoken yet
}

TEST_F(SceneLoadTest, LoadAskedDuringAFrameTakesEffectAtItsEndAndKeepsSurvivors) {
  writeScene("Wired", kWiredScene);
  writeScene("Second", R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder"}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Wired"));
  Recorder& keeper = addRecorder("Keeper");
  world().dontDestroyOnLoad(keeper.object());
  // Due well after the scene change, so it shows whether a survivor's scheduled calls live through
  // the load.
  keeper.invoke("ping", 0.5f);
  world().step(kFrame);

  auto* w = world().findWithTag("GameController")->getComponent<Wired>();
  // With no delay the call runs inside the next step, so the load is asked for in the middle of a
  // frame.
  w->invoke("requestLoad", 0.0f);
  Recorder::timeline().clear();
  world().step(kFrame);
  // The old scene still ran its whole frame; the new one is there after it.
  EXPECT_EQ(world().activeSceneName(), "Second");
  EXPECT_EQ(world().findWithTag("GameController"), nullptr);
  ASSERT_NE(world().find("Fresh"), nullptr);
  // Built after the frame's start point, the new object has awoken but not started; its start
  // comes with the next frame.
  EXPECT_THAT(linesOf("Fresh:"), ElementsAre("Fresh:awake", "Fresh:enable"));
  // One ordinary frame and nothing else: the survivor is not disabled, destroyed or awoken again
  // by the load.
  EXPECT_THAT(linesOf("Keeper:"), ElementsAre("Keeper:fixed", "Keeper:update", "Keeper:late"));

  world().advance(0.5f, kFrame);
  EXPECT_EQ(linesOf("Keeper:ping").size(), 1u);
  EXPECT_EQ(linesOf("Fresh:start").size(), 1u);
}

TEST_F(SceneLoadTest, ReloadingTheActiveSceneBuildsItAfresh) {
  writeScene("Second", R"({"objects": [{"name": "Fresh", "components": [{"type": "Recorder"}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Second"));
  auto* first = world().find("Fresh");
  // The 2 s that follow are longer than this 1 s delay, so the call would show up in the timeline
  // if it outlived its object.
  first->getComponent<Recorder>()->invoke("ping", 1.0f);
  world().reloadActiveScene();
  world().advance(2.0f, kFrame);
  EXPECT_EQ(world().objects().size(), 1u);
  EXPECT_TRUE(linesOf("Fresh:ping").empty());
  // Just one destroy line: the old object went and its replacement is still there.
  EXPECT_EQ(linesOf("Fresh:destroy").size(), 1u);
}

TEST_F(SceneLoadTest, IncludedFileStandsForOneObjectWithOverrides) {
  writeAsset("Levels/L1.json", R"({"name": "Level1", "position": [5, 0, 0],
    "children": [{"name": "Start", "position": [0, 0, 1]}]})");
  writeScene("WithLevel", R"({"objects": [{"name": "Levels", "children": [
    {"include": "Levels/L1", "active": false}]}]})");
  ASSERT_TRUE(world().loadSceneNow("WithLevel"));
  auto* level = world().find("Levels/Level1");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->activeSelf());
  // The override moves nothing here: the level's own position (5, 0, 0) plus the child's (0, 0, 1)
  // gives (5, 0, 1).
  EXPECT_EQ(world().find("Levels/Level1/Start")->transform().position(), engine::Vec3(5, 0, 1));
}

// A file read into the loaded scene joins it where the scene file would have
// held it, and reaches the scene's own objects as an include of it would.
TEST_F(SceneLoadTest, AFileReadIntoTheSceneJoinsItAtItsPlaceAndReachesItsObjects) {
  // Gate refers both to an object of the scene already loaded and to a sibling, the latter by a
  // path that starts at the file's own root.
  writeAsset("Levels/L1.json", R"({"name": "Level1", "children": [
    {"name": "Start", "position": [0, 0, 1]},
    {"name": "Gate", "components": [{"type": "Wired", "panel": "Canvas/Panel", "points": ["Level1/Start"]},
                                    {"type": "Recorder"}]}]})");
  writeScene("Slot", R"({"objects": [
    {"name": "Canvas", "children": [{"name": "Panel"}]},
    {"name": "Slot", "children": [{"name": "Marker"}]},
    {"name": "After"}]})");
  ASSERT_TRUE(world().loadSceneNow("Slot"));
  world().createObject("MadeAtRunTime");

  // The second argument reads the level in as inactive, and the third names the object it is to
  // follow.
  engine::SceneObject* level = world().addFromFile("Levels/L1", false, world().find("Slot"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->path(), "Level1") << "a root object, found by the paths the file's own references use";
  std::vector<std::string> order;
  for (engine::SceneObject* o : world().objects()) order.push_back(o->path());
  // The level goes in after the whole subtree of Slot, so behind Slot/Marker, and before After.
  // Objects made at run time stay behind those of the scene file.
  EXPECT_THAT(order, ElementsAre("Canvas", "Canvas/Panel", "Slot", "Slot/Marker", "Level1", "Level1/Start",
                                 "Level1/Gate", "After", "MadeAtRunTime"));
  auto* gate = world().find("Level1/Gate")->getComponent<Wired>();
  EXPECT_EQ(gate->panel, world().find("Canvas/Panel")) << "a reference to the loaded scene";
  ASSERT_EQ(gate->points.size(), 1u);
  EXPECT_EQ(gate->points[0], world().find("Level1/Start"));
  EXPECT_TRUE(linesOf("Gate:").empty()) << "read inactive: nothing awakes";
  level->setActive(true);
  EXPECT_FALSE(linesOf("Gate:awake").empty());
}

TEST_F(SceneLoadTest, AFileThatCannotBeReadIntoTheSceneAddsNothingAndSaysWhy) {
  writeAsset("Levels/Broken.json", R"({"name": "Broken", "children": [{"name": "X", "components": [
    {"type": "Wired", "panel": "Nowhere"}]}]})");
  writeScene("Slot", R"({"objects": [{"name": "Slot"}]})");
  ASSERT_TRUE(world().loadSceneNow("Slot"));
  engine::Log::shared().clear();
  // Three different failures: a reference that leads nowhere inside a nested child, a file that
  // does not exist, and a name that points outside the asset folder.
  for (const char* name : {"Levels/Broken", "Levels/Missing", "../outside"}) {
    EXPECT_EQ(world().addFromFile(name, true), nullptr) << name;
  }
  // Only Slot is left. The broken level fails at a component of its child X, yet not even its root
  // stays behind.
  EXPECT_EQ(world().objects().size(), 1u);
  const auto lines = engine::Log::shared().lines();
  // One line for each failed call, in the order of the calls, so the index tells which name a line
  // belongs to.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].text.find("Broken.json"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("Nowhere"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[1].text.find("Missing.json"), std::string::npos) << lines[1].text;
  EXPECT_NE(lines[2].text.find("not an include name"), std::string::npos) << lines[2].text;
}

TEST_F(SceneLoadTest, EachPlacementOfOnePrefabKeepsOnlyItsOwnOverrides) {
  writeAsset("Props/Cone.json", R"({"name": "Cone", "position": [0, 0, 9]})");
  // A overrides the position, B the active flag, and the third placement nothing, so a value
  // leaking from one placement to another would show.
  writeScene("Cones", R"({"objects": [
    {"include": "Props/Cone", "name": "A", "position": [1, 0, 0]},
    {"include": "Props/Cone", "name": "B", "active": false},
    {"include": "Props/Cone"}]})");
  ASSERT_TRUE(world().loadSceneNow("Cones"));
  ASSERT_NE(world().find("A"), nullptr);
  ASSERT_NE(world().find("B"), nullptr);
  ASSERT_NE(world().find("Cone"), nullptr);
  EXPECT_EQ(world().find("A")->transform().position(), engine::Vec3(1, 0, 0));
  // B still has the prefab's own position, so A's override did not change the shared data; the
  // active Cone below shows the same for B's flag.
  EXPECT_EQ(world().find("B")->transform().position(), engine::Vec3(0, 0, 9));
  EXPECT_FALSE(world().find("B")->activeSelf());
  EXPECT_TRUE(world().find("Cone")->activeSelf());
  // A change to the prefab shows at the next load: nothing is kept between scenes.
  writeAsset("Props/Cone.json", R"({"name": "Cone", "position": [0, 0, 4]})");
  ASSERT_TRUE(world().loadSceneNow("Cones"));
  EXPECT_EQ(world().find("Cone")->transform().position(), engine::Vec3(0, 0, 4));
}

TEST_F(SceneLoadTest, BrokenJsonInAnIncludedFileIsNamedByThatFileLineAndColumn) {
  // On the second line the space, "tag", the colon and another space take columns 1 to 8, so the
  // stray brace is at column 9.
  writeAsset("Levels/Broken.json", "{\"name\": \"Level1\",\n \"tag\": }");
  writeScene("WithBrokenLevel", R"({"objects": [{"include": "Levels/Broken"}]})");
  EXPECT_FALSE(world().loadSceneNow("WithBrokenLevel"));
  const std::string root = world().settings().assetRoot.string();
  // The message goes from the outside in: the scene file, the include in it, then the included
  // file with the place in that file.
  EXPECT_EQ(engine::Log::shared().lines().at(0).text,
            "scene file '" + root + "/Scenes/WithBrokenLevel.json': include 'Levels/Broken': file '" + root +
                "/Levels/Broken.json' is not valid JSON (line 2, column 9: syntax error while parsing value - "
                "unexpected '}'; expected '[', '{', or a literal)");
}

// Hostile files end in a refusal, not in a crash of the reader.
TEST_F(SceneLoadTest, AFolderInPlaceOfASceneOrLevelFileIsRefusedByName) {
  // A folder that carries the expected file name does exist, so checking for existence alone would
  // not turn it away.
  std::filesystem::create_directories(std::filesystem::path(world().settings().assetRoot) / "Levels/Folder.json");
  writeScene("WithFolderLevel", R"({"objects": [{"include": "Levels/Folder"}]})");
  EXPECT_FALSE(world().loadSceneNow("WithFolderLevel"));
  EXPECT_NE(engine::Log::shared().lines().at(0).text.find("/Levels/Folder.json' is a folder, not a file"), std::string::npos)
      << engine::Log::shared().lines().at(0).text;

  engine::Log::shared().clear();
  std::filesystem::create_directories(std::filesystem::path(world().settings().assetRoot) / "Scenes/FolderScene.json");
  EXPECT_FALSE(world().loadSceneNow("FolderScene"));
  EXPECT_NE(engine::Log::shared().lines().at(0).text.find("FolderScene.json' is a folder, not a file"), std::string::npos)
      << engine::Log::shared().lines().at(0).text;
}

TEST_F(SceneLoadTest, ALevelThatIncludesItselfThroughAChildEndsAtTheIncludeDepthLimit) {
  // The include sits below a child rather than at the root, so the limit has to be carried down
  // through nested objects.
  writeAsset("Levels/Loop.json", R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"include": "Levels/Loop"}]}]})");
  writeScene("WithLoop", R"({"objects": [{"include": "Levels/Loop"}]})");
  EXPECT_FALSE(world().loadSceneNow("WithLoop"));
  EXPECT_NE(engine::Log::shared().lines().at(0).text.find("includes nest too deep"), std::string::npos)
      << engine::Log::shared().lines().at(0).text;
}

TEST_F(SceneLoadTest, ObjectsNestedAHundredThousandDeepAreRefused) {
  std::string deep = R"({"objects": [)";
  // Each turn opens an object and an array, two levels of JSON nesting for one level of objects;
  // the second loop closes them in reverse order.
  for (int i = 0; i < 100000; ++i) deep += R"({"name": "a", "children": [)";
  for (int i = 0; i < 100000; ++i) deep += "]}";
  deep += "]}";
  writeScene("Deep", deep);
  EXPECT_FALSE(world().loadSceneNow("Deep"));
  // On failure only the first 300 characters are printed, since a message about this input could
  // be very long.
  EXPECT_NE(engine::Log::shared().lines().at(0).text.find("objects nest deeper than 64 levels"), std::string::npos)
      << engine::Log::shared().lines().at(0).text.substr(0, 300);
}

TEST_F(SceneLoadTest, AnIncludedFileNestedAHundredThousandDeepIsRefusedByName) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += R"({"name": "a", "children": [)";
  deep += R"({"name": "leaf"})";
  for (int i = 0; i < 100000; ++i) deep += "]}";
  writeAsset("Levels/Deep.json", deep);
  // Overrides make the reader copy the included file; the copy must not be where the depth is found.
  writeScene("WithDeepLevel", R"({"objects": [{"include": "Levels/Deep", "name": "Level1"}]})");
  EXPECT_FALSE(world().loadSceneNow("WithDeepLevel"));
  const std::string line = engine::Log::shared().lines().at(0).text;
  // The message must name the include as well as the reason, or one could not tell which file
  // nests too deep.
  EXPECT_NE(line.find("include 'Levels/Deep'"), std::string::npos) << line.substr(0, 300);
  EXPECT_NE(line.find("objects nest deeper than 64 levels"), std::string::npos) << line.substr(0, 300);
}

TEST_F(SceneLoadTest, MissingSceneIsAnErrorLineAndTheOldSceneStays) {
  writeScene("Second", R"({"objects": [{"name": "Fresh"}]})");
  ASSERT_TRUE(world().loadSceneNow("Second"));
  world().loadScene("MainMenu");
  // The missing file comes to light only in this step, when the requested change is carried out;
  // the scene in play must not be torn down before that.
  world().step(kFrame);
  EXPECT_EQ(world().activeSceneName(), "Second");
  EXPECT_NE(world().find("Fresh"), nullptr);
  EXPECT_EQ(engine::Log::shared().errorCount(), 1u);
}

struct BadFileCase {
  const char* name;
  const char* json;
  // The exact text that follows the quoted file name, including its leading space or colon.
  const char* expectedMessage;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class BadSceneFileTest : public EngineFixture, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSceneFileTest, IsRefusedWholeWithAMessageNamingThePlace) {
  const auto& c = GetParam();
  // Loads a good scene first, so that there is something a half-applied bad file could damage.
  writeScene("Panel", R"({"objects": [{"name": "Existing"}]})");
  ASSERT_TRUE(world().loadSceneNow("Panel"));
  writeScene("Bad", c.json);
  EXPECT_FALSE(world().loadSceneNow("Bad"));
  const auto lines = engine::Log::shared().lines();
  // A refused file gives a single line: the first fault ends the load instead of adding more
  // messages.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  const std::string file = (std::filesystem::path(world().settings().assetRoot) / "Scenes/Bad.json").string();
  EXPECT_EQ(lines[0].text, "scene file '" + file + "'" + c.expectedMessage);
  // Nothing of the bad file reached the world; the scene in play is untouched.
  ASSERT_EQ(world().objects().size(), 1u);
  EXPECT_EQ(world().objects()[0]->name(), "Existing");
}

// Lines and columns count from 1: the unfinished file has 13 characters, so its end is reported at
// column 14. Array entries count from 0, so the 4 in ["M", 4] is entry 1. An object is named by
// its path, as in A/B; one without a name can only be called a root object.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneFileTest,
    ::testing::Values(
        BadFileCase{"BrokenJson", R"({"objects": [)",
                    " is not valid JSON (line 1, column 14: syntax error while parsing value - unexpected end of "
                    "input; expected '[', '{', or a literal)"},
        BadFileCase{"TrailingCommaOnLineThree", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": \"B\",}\n]}",
                    " is not valid JSON (line 3, column 16: syntax error while parsing object key - unexpected '}'; "
                    "expected string literal)"},
        BadFileCase{"UnknownType",
                    R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                    ": object 'A/B', component 'Nope': unknown component type"},
        BadFileCase{"UnknownField", R"({"objects": [{"name": "M", "components": [{"type": "Wired", "cnt": 1}]}]})",
                    ": object 'M', component 'Wired', field 'cnt': unknown field"},
        BadFileCase{"WrongValueType",
                    R"({"objects": [{"name": "M", "components": [{"type": "Wired", "count": "three"}]}]})",
                    ": object 'M', component 'Wired', field 'count': expected an integer, got \"three\""},
        BadFileCase{"DanglingReference",
                    R"({"objects": [{"name": "M", "components": [{"type": "Wired", "panel": "Canvas/Gone"}]}]})",
                    ": object 'M', component 'Wired', field 'panel': no object 'Canvas/Gone'"},
        BadFileCase{"ReferenceToWrongComponent",
                    R"({"objects": [{"name": "X"}, {"name": "M", "components": [{"type": "Wired", "recorder": "X"}]}]})",
                    ": object 'M', component 'Wired', field 'recorder': object 'X' has no component of the field's type"},
        BadFileCase{"BadArrayEntry",
                    R"({"objects": [{"name": "M", "components": [{"type": "Wired", "points": ["M", 4]}]}]})",
                    ": object 'M', component 'Wired', field 'points': entry 1: expected an object path or null, got 4"},
        BadFileCase{"UnknownObjectKey", R"({"objects": [{"name": "M", "colour": 1}]})",
                    ": object 'M': unknown key 'colour'"},
        BadFileCase{"HistoryNotAnObject", R"({"objects": [{"name": "M", "history": "seed 4"}]})",
                    ": object 'M', field 'history': expected an object"},
        BadFileCase{"NamelessObject", R"({"objects": [{"tag": "x"}]})",
                    ": a root object: every object needs a \"name\" string"},
        BadFileCase{"BadInclude", R"({"objects": [{"include": "../../etc/passwd"}]})",
                    ": include: not an include name: \"../../etc/passwd\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadTest, ReferencesToDestroyedObjectsAndComponentsBecomeNull) {
  writeScene("Wired", kWiredScene);
  ASSERT_TRUE(world().loadSceneNow("Wired"));
  auto* w = world().findWithTag("GameController")->getComponent<Wired>();
  // Only Canvas is destroyed by name, but Panel and its Recorder go with it, so both of the fields
  // that point below Canvas must be cleared.
  world().destroy(*world().find("Canvas"));
  world().destroy(*world().find("Path/P0"));
  world().step(kFrame);
  EXPECT_EQ(w->panel, nullptr);
  EXPECT_EQ(w->recorder, nullptr);
  // The list keeps its length and the lost entry turns null in place, so the index of each
  // remaining point stays the same.
  ASSERT_EQ(w->points.size(), 2u);
  EXPECT_EQ(w->points[0], nullptr);
  EXPECT_EQ(w->points[1], world().find("Path/P1"));
}

TEST_F(SceneLoadTest, ANumberPastTheRangeOfADoubleIsARefusalNotACrash) {
  // The number is well-formed JSON, but its exponent is far above the largest double, about
  // 1.8e308. The refusal therefore says the file cannot be read, not that its syntax is wrong.
  writeScene("Huge", R"({"objects": [{"name": "A", "position": [3e32333, 0, 0]}]})");
  EXPECT_FALSE(world().loadSceneNow("Huge"));
  EXPECT_NE(engine::Log::shared().lines().at(0).text.find("Huge.json' cannot be read as JSON"), std::string::npos)
      << engine::Log::shared().lines().at(0).text;
}
