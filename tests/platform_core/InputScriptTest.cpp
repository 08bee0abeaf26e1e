/*
 * Feeds short input scripts to the parser and applies them to a world at chosen times. Parsing
 * either yields a script or refuses the text with an error that names the line; applying then
 * carries out the lines that have fallen due, on the world's input, its buttons or its log. What a
 * script names in the scene, such as a button or a tag, is looked up only when its line runs, so a
 * missing one is logged and not refused. Where per-frame state matters, the tests call endFrame
 * between applies, as a running game would.
 */
#include "EngineFixture.h"
#include "platform/script/InputScript.h"
#include "platform/ui/Button.h"

using engine::InputScript;

class InputScriptTest : public EngineFixture {};

TEST_F(InputScriptTest, EventsApplyAtTheirTimesOnce) {
  std::string error;
  // Also covers the syntax: a comment on a line of its own, one after an action, and quotes around
  // an axis name that contains a space.
  auto script = InputScript::parse(R"(# drive a little
0.0 key down up
0.5 key up up   # let go
0.5 press Pedal
1.0 pointer 100 50 down
1.0 axis "Mouse ScrollWheel" 2
)",
                                   error);
  ASSERT_TRUE(script) << error;
  // Created after the script is parsed, which works because the name Pedal is looked up when the
  // press line falls due at 0.5.
  auto& pedal = world().createObject("Pedal").addComponent<engine::Button>();
  auto& input = world().input();
  script->apply(world(), 0.0);
  EXPECT_TRUE(input.getKey("up"));
  EXPECT_TRUE(input.getKeyDown("up"));
  // Nothing is due between 0.0 and 0.49, so the key stays down; at 0.5 both lines with that time
  // run in one call.
  script->apply(world(), 0.49);
  EXPECT_TRUE(input.getKey("up"));
  script->apply(world(), 0.5);
  EXPECT_FALSE(input.getKey("up"));
  EXPECT_TRUE(pedal.isHeld());
  // No call is made at 1.0 itself: lines whose time has passed since the last call still run, and
  // the script is finished once the last one has.
  script->apply(world(), 2.0);
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), engine::Vec2(100, 50));
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 2.0f);
  EXPECT_TRUE(script->finished());
}

TEST_F(InputScriptTest, ClickOnAMissingButtonIsAnErrorLine) {
  std::string error;
  // Parsing succeeds although the button does not exist; the failure shows only when the line
  // runs. The fixture empties the log, so the one line in it comes from this script.
  auto script = InputScript::parse("0.1 click Canvas/Nothing\n", error);
  ASSERT_TRUE(script);
  script->apply(world(), 1.0);
  ASSERT_EQ(engine::Log::shared().lines().size(), 1u);
  EXPECT_EQ(engine::Log::shared().lines()[0].text, "input script line 1: no button at 'Canvas/Nothing'");
}

// A name from the script is quoted in an error line only so far: a line
// that held a huge one whole would bury the log.
TEST_F(InputScriptTest, AHugeNameIsCutInItsErrorLine) {
  // 10 * 1024 * 1024 is the 10485760 that the message gives as the full length after the first 80
  // characters.
  const std::string huge(10 * 1024 * 1024, 'n');
  std::string error;
  auto script = InputScript::parse("0.1 click " + huge + "\n", error);
  ASSERT_TRUE(script) << error.substr(0, 200);
  script->apply(world(), 1.0);
  ASSERT_EQ(engine::Log::shared().lines().size(), 1u);
  EXPECT_EQ(engine::Log::shared().lines()[0].text,
            "input script line 1: no button at '" + std::string(80, 'n') + "... (10485760 characters)'");
  // The parser's own refusals must be cut as well, wherever the long word stands: as a button
  // name, as the action or as a surplus word. The bound of 300 leaves room for the fixed text
  // around the quoted part.
  for (const std::string& line : {"1 pad " + huge + " down\n", "1 " + huge + "\n", "1 key down a " + huge + "\n"}) {
    EXPECT_FALSE(InputScript::parse(line, error));
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
  }
}

// One faulty script with the exact error expected for it; the name becomes the last part of the
// test's name.
struct BadScript {
  const char* name;
  const char* text;
  const char* error;
};

void PrintTo(const BadScript& c, std::ostream* out) { *out << c.name; }

// Needs no EngineFixture, since parsing touches no world.
class BadInputScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadInputScriptTest, IsRefusedNamingTheLine) {
  std::string error;
  EXPECT_FALSE(InputScript::parse(GetParam().text, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Faults, BadInputScriptTest,
                         ::testing::Values(BadScript{"UnknownAction", "1 jump\n", "input script line 1: unknown action 'jump'"},
                                           BadScript{"BadKeyDirection", "\n1 key sideways up\n",
                                                     "input script line 2: expected 'key down NAME' or 'key up NAME'"},
                                           BadScript{"TimeGoesBackwards", "2 key down a\n1 key up a\n",
                                                     "input script line 2: times must not go backwards"},
                                           BadScript{"NoTime", "x key down a\n", "input script line 1: expected a time and an action"},
                                           BadScript{"BadPointerPhase", "1 pointer 1 2 sideways\n",
                                                     "input script line 1: expected 'pointer X Y down|up|move'"},
                                           BadScript{"ExtraWord", "1 key down a b\n", "input script line 1: unexpected 'b'"},
                                           BadScript{"KeyNotInLowerCase", "0 key down up\n1 key down Space\n",
                                                     "input script line 2: unknown key 'Space' (keys are named in lower "
                                                     "case: up, space, w, f11, left shift, ...)"},
                                           BadScript{"NoSuchFunctionKey", "1 key up f25\n",
                                                     "input script line 1: unknown key 'f25' (keys are named in lower "
                                                     "case: up, space, w, f11, left shift, ...)"},
                                           BadScript{"HeldPointerMovement", "1 axis \"Mouse X\" 2 hold\n",
                                                     "input script line 1: 'Mouse X' is movement during one frame and "
                                                     "cannot be held"},
                                           BadScript{"AxisWithAnotherWord", "1 axis Vertical 1 tight\n",
                                                     "input script line 1: unexpected 'tight' (an axis line may end with "
                                                     "'hold')"},
                                           BadScript{"UnknownAxis", "1 axis Steering 0.5\n",
                                                     "input script line 1: unknown axis 'Steering' (Horizontal, Vertical, "
                                                     "\"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\", \"Stick X\", \"Stick Y\")"},
                                           BadScript{"UnknownPadButton", "1 pad z down\n",
                                                     "input script line 1: unknown gamepad button 'z' (a, b, x, y, back, "
                                                     "start, up, down, left, right, ...)"},
                                           BadScript{"ProbeWithoutTag", "1 probe\n", "input script line 1: expected a tag"},
                                           BadScript{"PadWithoutDirection", "1 pad a\n",
                                                     "input script line 1: expected 'pad BUTTON down' or 'pad BUTTON up'"},
                                           BadScript{"FingerWithoutPhase", "1 finger 0 10 20\n",
                                                     "input script line 1: expected 'finger down|move|up ID'"},
                                           BadScript{"FingerWithoutId", "1 finger down\n",
                                                     "input script line 1: expected a finger id (a whole number from 0) "
                                                     "after 'finger down'"},
                                           BadScript{"FingerIdNotWhole", "1 finger down 1.5 10 20\n",
                                                     "input script line 1: expected a finger id (a whole number from 0) "
                                                     "after 'finger down'"},
                                           BadScript{"NegativeFingerId", "1 finger down -1 10 20\n",
                                                     "input script line 1: expected a finger id (a whole number from 0) "
                                                     "after 'finger down'"},
                                           BadScript{"FingerIdTooBig", "1 finger down 99999999999 10 20\n",
                                                     "input script line 1: expected a finger id (a whole number from 0) "
                                                     "after 'finger down'"},
                                           BadScript{"FingerDownWithoutPlace", "1 finger down 0 10\n",
                                                     "input script line 1: expected 'finger down ID X Y'"},
                                           BadScript{"FingerDownTwice", "1 finger down 0 10 20\n2 finger down 0 30 40\n",
                                                     "input script line 2: finger 0 is already down"},
                                           BadScript{"FingerMovedButNotDown", "1 finger down 0 10 20\n2 finger move 1 30 40\n",
                                                     "input script line 2: finger 1 is not down"},
                                           BadScript{"FingerLiftedTwice", "1 finger down 2 10 20\n2 finger up 2\n3 finger up 2\n",
                                                     "input script line 3: finger 2 is not down"},
                                           BadScript{"FingerLiftedWithAPlace", "1 finger down 0 10 20\n2 finger up 0 10 20\n",
                                                     "input script line 2: unexpected '10'"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each finger is a pointer of its own, apart from the mouse's; once lifted it
// is gone with the frame, and the same id may come down again.
TEST_F(InputScriptTest, FingerLinesPutFingersOfTheirOwnOnTheScreen) {
  std::string error;
  auto script = InputScript::parse(R"(1.0 finger down 0 100 50
1.0 finger down 7 300 60
1.5 finger move 7 340 90
2.0 finger up 0
2.5 finger down 0 10 10
)",
                                   error);
  ASSERT_TRUE(script) << error;
  auto& input = world().input();
  // Both lines timed 1.0 run in this one call, so the two fingers land in the same frame.
  script->apply(world(), 1.0);
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_TRUE(input.touch(0)->pressed && input.touch(0)->held);
  EXPECT_EQ(input.touch(7)->position, engine::Vec2(300, 60));
  EXPECT_FALSE(input.pointerButtonHeld()) << "a finger is not the mouse";
  input.endFrame();
  script->apply(world(), 1.5);
  // From (300, 60) to (340, 90) is a movement of (40, 30).
  EXPECT_EQ(input.touch(7)->moved, engine::Vec2(40, 30));
  EXPECT_FALSE(input.touch(7)->pressed);
  input.endFrame();
  // A lifted finger stays in the list for the rest of its frame, marked released and no longer
  // held, so that game code can react to it. After endFrame the lookup gives null, which is why
  // the pointer is read only before that.
  script->apply(world(), 2.0);
  EXPECT_TRUE(input.touch(0)->released);
  EXPECT_FALSE(input.touch(0)->held);
  input.endFrame();
  EXPECT_EQ(input.touch(0), nullptr);
  script->apply(world(), 2.5);
  EXPECT_TRUE(input.touch(0)->pressed);
  EXPECT_EQ(input.touch(0)->position, engine::Vec2(10, 10));
  // Finger 7 is still down, but its movement counts per frame: the (40, 30) from 1.5 is gone
  // because no line has moved it since.
  EXPECT_EQ(input.touch(7)->moved, engine::Vec2(0, 0));
}

TEST_F(InputScriptTest, FingerLinesGoToTheSinkInsteadOfTheInput) {
  std::string error;
  auto script = InputScript::parse("1 finger down 3 100 50\n1 key down up\n2 finger up 3\n", error);
  ASSERT_TRUE(script) << error;
  std::vector<std::string> sent;
  // The sink is called during apply, once for each finger line and in script order. It writes to a
  // local by reference, so that list has to outlive the calls to apply.
  script->sendFingersTo([&](const InputScript::Event& e) { sent.push_back(InputScript::formatLine(e)); });
  script->apply(world(), 2.0);
  EXPECT_EQ(sent, (std::vector<std::string>{"1 finger down 3 100 50", "2 finger up 3"}));
  EXPECT_TRUE(world().input().touches().empty());
  EXPECT_TRUE(world().input().getKey("up")) << "the other lines still reach the input";
}

// A held stick stays where the script put it although the devices set the
// axes every frame, until the script's next line for that axis.
TEST_F(InputScriptTest, AHeldAxisOutlastsTheDevicesUntilItsNextLine) {
  std::string error;
  auto script = InputScript::parse("0 axis Vertical 1 hold\n0 axis Horizontal -0.5 hold\n2 axis Vertical 0.25\n", error);
  ASSERT_TRUE(script) << error;
  auto& input = world().input();
  // The order matters: the devices write their axes first and the script is applied after them, so
  // a held value has the last word in the frame. Applied the other way round, the zeros would
  // overwrite it.
  auto frameAt = [&](double t) {
    input.setAxis("Vertical", 0.0f);  // what a gamepad at rest reports each frame
    input.setAxis("Horizontal", 0.0f);
    script->apply(world(), t);
  };
  frameAt(0.0);
  frameAt(1.0);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
  // The line at 2 carries no hold, so it also ends the earlier hold on Vertical; Horizontal has no
  // further line and keeps its -0.5.
  frameAt(2.0);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.25f);
  // With the hold gone and no line due, the zero set by the devices stands.
  frameAt(3.0);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f) << "a line without hold lasts its frame";
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
}

// A probe says where the tagged object stands and where it faces, turned
// from +z towards +x, and says so when nothing carries the tag.
TEST_F(InputScriptTest, AProbeLogsWhereTheTaggedObjectStandsAndFaces) {
  std::string error;
  // The tag Ghost is accepted here, as tags are looked up only when the probe runs.
  auto script = InputScript::parse("0.5 probe Player\n1 probe Player\n1.25 probe Ghost\n", error);
  ASSERT_TRUE(script) << error;
  auto& car = world().createObject("Car");
  car.setTag("Player");
  car.transform().setPosition({1.5f, 0.5f, -2.0f});
  // Applied before the car is turned and moved, so the first probe reports the first placement and
  // heading 0.
  script->apply(world(), 0.5);
  car.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  car.transform().setPosition({2.0f, 0.5f, -2.0f});
  // Two probes are due in this call. Each reports the time written on its line, 1 and 1.25, and
  // not the 2.0 passed in, while the position is the one the car has now.
  script->apply(world(), 2.0);
  const auto& lines = engine::Log::shared().lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "probe at 0.5 s: Player at (1.500, 0.500, -2.000) heading 0.0");
  EXPECT_EQ(lines[1].text, "probe at 1 s: Player at (2.000, 0.500, -2.000) heading 90.0");
  EXPECT_EQ(lines[2].text, "probe at 1.25 s: no object tagged Ghost");
  EXPECT_EQ(InputScript::formatLine(script->events()[0]), "0.5 probe Player");
}

TEST_F(InputScriptTest, KeysOfEveryKindAreKnown) {
  std::string error;
  // The key named 7 must be read as a name although it looks like a number, and a name of two
  // words has to be quoted to count as one.
  EXPECT_TRUE(InputScript::parse("0 key down w\n0 key down 7\n0 key down f11\n0 key down \"left shift\"\n"
                                 "0 key down escape\n0 axis Horizontal -1\n",
                                 error))
      << error;
}

TEST_F(InputScriptTest, AFolderIsNotAScript) {
  std::string error;
  // No line of a script was read, so the message names the path and has no line number.
  EXPECT_FALSE(InputScript::load(world().settings().dataDir.string(), error));
  EXPECT_EQ(error, "input script '" + world().settings().dataDir.string() + "' is not a file");
}

TEST_F(InputScriptTest, GamepadButtonsReachTheInputAndBIsTheBackKey) {
  std::string error;
  auto script = InputScript::parse("0 pad a down\n0.5 pad a up\n0.5 pad b down\n1.0 pad b up\n", error);
  ASSERT_TRUE(script) << error;
  auto& input = world().input();
  script->apply(world(), 0.0);
  EXPECT_TRUE(input.getPadButtonDown("a"));
  EXPECT_FALSE(input.backPressed());
  // Ends the frame in which a went down; the next apply releases a and presses b within a single
  // frame.
  input.endFrame();
  script->apply(world(), 0.5);
  EXPECT_TRUE(input.getPadButtonUp("a"));
  // The b button counts as back on its own: the back query reports it while the escape key stays
  // up, so code that checks only that key would miss the gamepad.
  EXPECT_TRUE(input.backPressed());
  EXPECT_FALSE(input.getKey("escape"));
  input.endFrame();
  script->apply(world(), 1.0);
  EXPECT_TRUE(input.backReleased());
}
