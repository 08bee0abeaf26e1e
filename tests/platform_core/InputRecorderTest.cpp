/*
 * Records an invented player's input frame by frame, saves it as a script and plays that script
 * back into a second input. Each frame of both runs is turned into text by one function, and the
 * two lists of texts must be equal. The recorder is opened first, captures once per frame before
 * the frame is ended, and writes the target file only on saving. Further cases check that an older
 * recording survives until then and that unusable paths are refused on opening.
 */
#include <functional>
#include <set>
#include <utility>
#include <ostream>
#include <sstream>
#include <vector>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/script/InputRecorder.h"
#include "platform/script/InputScript.h"

using engine::Input;
using engine::InputRecorder;
using engine::InputScript;

namespace {

// 1/60 has no exact decimal form, so the recorded times are rounded (1.016666... for the second
// frame), and each event must still fall due in its own frame on replay.
constexpr double kStep = 1.0 / 60.0;

// What the game's components can read from the input during one frame.
std::string seen(const Input& in) {
  // One string holds the whole frame, so a mismatch shows which state differs. The sets are
  // ordered, so the text does not depend on the order in which keys went down.
  std::ostringstream out;
  const std::pair<const char*, const std::set<std::string>*> sets[] = {
      {"held", &in.heldKeys()},           {"pressed", &in.keysPressed()},
      {"released", &in.keysReleased()},   {"pad held", &in.padButtonsHeld()},
      {"pad pressed", &in.padButtonsPressed()}, {"pad released", &in.padButtonsReleased()}};
  for (const auto& [what, names] : sets) {
    out << what;
    for (const auto& name : *names) out << " " << name;
    out << " | ";
  }
  // Axes are read by name, so one that is not in this list is not compared.
  for (const char* axis : {"Horizontal", "Vertical", "Look X", "Look Y", "Stick X", "Stick Y", "Mouse X", "Mouse Y",
                           "Mouse ScrollWheel"})
    out << axis << " " << in.getAxis(axis) << " | ";
  out << "pointer " << in.pointerPosition().x << "," << in.pointerPosition().y << (in.pointerButtonHeld() ? " held" : "")
      << (in.pointerPressed() ? " pressed" : "") << (in.pointerReleased() ? " released" : "");
  for (const auto& [id, t] : in.touches())
    out << " | finger " << id << " " << t.position.x << "," << t.position.y << " moved " << t.moved.x << ","
        << t.moved.y << (t.held ? " held" : "") << (t.pressed ? " pressed" : "") << (t.released ? " released" : "");
  return out.str();
}

// A player's frames, each what the devices did before that frame: taps
// shorter than a frame, a key let go and pressed again at once, a stick
// moved and left, the pointer dragged, the wheel turned, gamepad buttons
// held and tapped.
const std::vector<std::function<void(Input&)>> kPlayerFrames = {
    [](Input& in) { in.pressKey("up"); },
    [](Input& in) {
      in.setAxis("Horizontal", 0.37f);
      in.setAxis("Look X", -0.75f);
    },
    [](Input& in) {
      // Down and up within one frame: the key is not held at the end, so a recorder that only
      // compared held keys between frames would miss the tap.
      in.pressKey("space");
      in.releaseKey("space");
    },
    [](Input&) {},
    [](Input& in) {
      // The key is held before and after this frame; only the pressed and released sets show that
      // it was let go.
      in.releaseKey("up");
      in.pressKey("up");
      in.setAxis("Vertical", -0.125f);
    },
    [](Input& in) { in.setPointer({100, 50}, true); },
    [](Input& in) { in.setPointer({130, 40}, true); },
    [](Input& in) {
      in.setPointer({130, 40}, false);
      in.setAxis("Mouse ScrollWheel", 2);
    },
    [](Input& in) {
      // A whole click inside one frame, at a place the pointer has not been moved to before.
      in.setPointer({640, 360}, true);
      in.setPointer({640, 360}, false);
      in.pressKey("left shift");
    },
    [](Input& in) {
      in.releaseKey("up");
      in.setAxis("Horizontal", 0.0f);
      in.pressPadButton("a");
      in.pressPadButton("left shoulder");
      in.setAxis("Stick Y", 0.5f);
    },
    [](Input& in) {
      in.releasePadButton("a");
      in.pressPadButton("b");
      in.releasePadButton("b");
    },
    [](Input& in) { in.releasePadButton("left shoulder"); },
    [](Input& in) {
      in.touchDown(0, {900, 600});
      in.touchDown(1, {200, 620});
    },
    [](Input& in) {
      // Finger 1 goes from (200, 620) by way of (230, 600) to (250, 590) in one frame, 50 and -30
      // overall.
      in.touchMove(1, {230, 600});
      in.touchMove(1, {250, 590});
    },
    [](Input& in) {
      in.touchMove(0, {905, 580});
      in.touchUp(0);
      in.touchDown(2, {640, 100});
      in.touchUp(2);
    },
    [](Input& in) {
      // The same id lifts and lands elsewhere in one frame, so the order of the two calls has to
      // survive the recording.
      in.touchUp(1);
      in.touchDown(1, {100, 100});
    },
    [](Input& in) { in.touchUp(1); },
};

}  // namespace

class InputRecorderTest : public EngineFixture {
 protected:
  std::filesystem::path file() { return world().settings().dataDir / "drive.txt"; }
};

// The script written from a player's frames presses the same things in the
// same frames when it is replayed, and reads back as the events recorded.
TEST_F(InputRecorderTest, ARecordingReplaysFrameForFrame) {
  std::string error;
  auto recorder = InputRecorder::open(file(), error);
  ASSERT_TRUE(recorder) << error;
  Input player;
  std::vector<std::string> played;
  for (std::size_t i = 0; i < kPlayerFrames.size(); ++i) {
    kPlayerFrames[i](player);
    // Capture comes after the device calls and before endFrame, which ends the frame's presses,
    // releases and movement; after it the taps would be gone.
    recorder->capture(player, 1.0 + i * kStep);
    played.push_back(seen(player));
    player.endFrame();
  }
  ASSERT_TRUE(recorder->save(error)) << error;

  auto script = InputScript::load(file().string(), error);
  ASSERT_TRUE(script) << error;
  // Times are kept to the microsecond, everything else exactly.
  auto lines = [](const std::vector<InputScript::Event>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(InputScript::formatLine(e));
    return out;
  };
  EXPECT_EQ(lines(script->events()), lines(recorder->events()));
  std::vector<std::string> replayed;
  for (std::size_t i = 0; i < kPlayerFrames.size(); ++i) {
    // Uses the times given to capture and the same order of apply, read and endFrame, but the
    // world's own input, so nothing of the player's state can leak into the replay.
    script->apply(world(), 1.0 + i * kStep);
    replayed.push_back(seen(world().input()));
    world().input().endFrame();
  }
  EXPECT_EQ(replayed, played);
}

TEST_F(InputRecorderTest, TheFileAppearsWholeOnlyWhenSaved) {
  std::ofstream(file()) << "0 key down up\n";
  std::string error;
  auto recorder = InputRecorder::open(file(), error);
  ASSERT_TRUE(recorder) << error;
  Input player;
  player.pressKey("space");
  recorder->capture(player, 0.5);
  std::string before;
  std::getline(std::ifstream(file()), before);
  EXPECT_EQ(before, "0 key down up") << "a run that ends before saving leaves the old recording";
  ASSERT_TRUE(recorder->save(error)) << error;
  auto script = InputScript::load(file().string(), error);
  ASSERT_TRUE(script) << error;
  // The key is still down when the recording is saved, and no release is added for it.
  ASSERT_EQ(script->events().size(), 1u);
  EXPECT_EQ(InputScript::formatLine(script->events()[0]), "0.5 key down space");
  for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
    EXPECT_EQ(entry.path().filename(), "drive.txt") << "no temporary file is left behind";
}

// DIR in the error text stands for the data folder, whose path is known only once the fixture has
// built its world.
struct BadRecordPath {
  const char* name;
  std::string relative;  // under the data folder
  std::string error;     // after "cannot record input to 'PATH': "
};

void PrintTo(const BadRecordPath& c, std::ostream* out) { *out << c.name; }

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadRecordPathTest : public InputRecorderTest, public ::testing::WithParamInterface<BadRecordPath> {};

TEST_P(BadRecordPathTest, IsRefusedBeforeAnythingIsPlayed) {
  const std::filesystem::path dir = world().settings().dataDir;
  std::filesystem::create_directories(dir / "a-folder");
  std::ofstream(dir / "a-file") << "not a folder\n";
  const std::filesystem::path path = dir / GetParam().relative;
  std::string error;
  EXPECT_FALSE(InputRecorder::open(path, error));
  std::string expected = GetParam().error;
  for (auto at = expected.find("DIR"); at != std::string::npos; at = expected.find("DIR")) expected.replace(at, 3, dir.string());
  EXPECT_EQ(error, "cannot record input to '" + path.string() + "': " + expected);
}

// A parent that exists but is a file gets the same message as a parent that does not exist.
INSTANTIATE_TEST_SUITE_P(Paths, BadRecordPathTest,
                         ::testing::Values(BadRecordPath{"AFolder", "a-folder", "it is a folder, not a file"},
                                           BadRecordPath{"MissingFolder", "no-such-folder/drive.txt",
                                                         "the folder 'DIR/no-such-folder' does not exist"},
                                           BadRecordPath{"UnderAFile", "a-file/drive.txt",
                                                         "the folder 'DIR/a-file' does not exist"}),
                         [](const auto& info) { return std::string(info.param.name); });
