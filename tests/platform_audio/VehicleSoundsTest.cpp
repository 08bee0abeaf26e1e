/*
 * Drives a simulated car by key presses and checks the engine, squeal and thud sounds that
 * VehicleSounds makes from its motion. The fixture builds the whole scene from JSON, connects a
 * recording backend and lets the car settle, so each test starts with the car at rest and its
 * engine running. Tests then press keys, advance the world in fixed steps and read the audio
 * sources. The Impacts cases skip the driving and hand a collision straight to the component.
 */
#include "platform/audio/VehicleSounds.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/bodies/Collision.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform_audio/RecordingAudioBackend.h"

namespace {

using engine::AudioSource;
using engine::Vec3;

constexpr float kStep = 0.02f;

// A parking car on flat ground with its engine, squeal and thud sources,
// and a wall 28 m ahead of it; driven by the keys.
class VehicleSoundsScene : public testing::Test {
 public:
  // The shared log is cleared first, so TearDown counts only errors from this scene. The backend
  // is set before the objects are adopted, so that it records the engine loop from its start and
  // holds it as the first voice.
  VehicleSoundsScene() {
    engine::Log::shared().clear();
    engine::AudioSystem::of(world).setBackend(&backend);
    auto result = engine::SceneReader(world).readJson(scene(), "car with sounds");
    EXPECT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
    drive(1.0f);  // settles on its suspension
  }
  void TearDown() override { EXPECT_EQ(engine::Log::shared().errorCount(), 0u); }

  // Steps for as long as the time already covered is below the target, so drive(kStep) makes
  // exactly one step.
  void drive(float seconds) {
    for (float t = 0.0f; t < seconds; t += kStep) world.step(kStep);
  }
  // The name must be Engine, Squeal or Thud, the children of Sounds in the scene, since the result
  // of the search is dereferenced directly.
  AudioSource& source(const std::string& name) {
    return *world.find("Player/Sounds/" + name)->getComponent<AudioSource>();
  }
  engine::VehicleSounds& sounds() { return *world.find("Player")->getComponent<engine::VehicleSounds>(); }
  engine::VehicleController& controller() { return *world.find("Player")->getComponent<engine::VehicleController>(); }
  engine::Input& input() { return world.input(); }

  // Comes before the world so that it outlives it; the audio system keeps using this pointer while
  // the world exists.
  audio_test::RecordingAudioBackend backend;
  engine::World world;

 private:
  // The ground is 1 m thick and centred at -0.5, which puts its top at 0. The wall's near face is
  // at 29.5 m and the car's nose at 1.9 m, leaving a gap of 27.6 m.
  static nlohmann::json scene() {
    return nlohmann::json::parse(R"({"objects": [
      {"name": "Player", "position": [0, 0.6, 0], "components": [
        {"type": "Rigidbody", "mass": 1200},
        {"type": "BoxCollider", "size": [1.7, 1.2, 3.8], "center": [0, 0.3, 0]},
        {"type": "VehicleController"},
        {"type": "VehicleSounds", "engineSound": "Player/Sounds/Engine", "squealSound": "Player/Sounds/Squeal",
         "thudSound": "Player/Sounds/Thud"}],
       "children": [{"name": "Sounds", "children": [
         {"name": "Engine", "components": [{"type": "AudioSource", "clip": "engine", "loop": true}]},
         {"name": "Squeal", "components": [{"type": "AudioSource", "clip": "squeal", "loop": true}]},
         {"name": "Thud", "components": [{"type": "AudioSource", "clip": "thud"}]}]}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
      {"name": "Wall", "position": [0, 1, 30], "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]}]})");
  }
};

TEST_F(VehicleSoundsScene, TheEngineIdlesAtRestAndItsPitchRisesWithSpeed) {
  EXPECT_TRUE(source("Engine").isPlaying());
  const float idle = source("Engine").pitch;
  EXPECT_NEAR(idle, sounds().idlePitch, 0.01f) << "the settling car hardly moves";

  input().pressKey("up");
  float previous = idle;
  // Each round is half a second, so the pitch is compared at 0.5, 1.0 and 1.5 s of driving.
  for (int second = 0; second < 3; ++second) {
    drive(0.5f);
    EXPECT_GT(source("Engine").pitch, previous) << "after " << (second + 1) * 0.5f << " s";
    previous = source("Engine").pitch;
  }
  EXPECT_GT(controller().speedKmh(), 10.0f);
  // The backend hears what the source says.
  EXPECT_FLOAT_EQ(backend.voices.front().options.pitch, source("Engine").pitch);

  input().releaseKey("up");
  input().pressKey("space");
  drive(4.0f);
  EXPECT_NEAR(source("Engine").pitch, idle, 0.01f) << "back to idle once stopped";
}

TEST_F(VehicleSoundsScene, TheNoteGlidesInsteadOfJumping) {
  input().pressKey("up");
  const float before = source("Engine").pitch;
  drive(kStep);
  const float range = sounds().topPitch - sounds().idlePitch;
  // One step may move the pitch by at most the idle-to-top range times the glide rate times 0.02
  // s. The small extra term allows for float rounding.
  EXPECT_LE(source("Engine").pitch - before, range * sounds().noteGlidePerSecond * kStep + 1e-5f);
}

TEST_F(VehicleSoundsScene, AnEngineSwitchedOffIsSilentAndStartsAgainWithTheCar) {
  controller().toggleEngine();
  drive(0.1f);
  EXPECT_FALSE(source("Engine").isPlaying());
  controller().toggleEngine();
  // The engine does not run at once after being switched on, so the wait covers its start time and
  // a little more.
  drive(controller().engineStartSeconds + 0.1f);
  EXPECT_TRUE(source("Engine").isPlaying());
}

TEST_F(VehicleSoundsScene, TyresSquealInAHardTurnButNotDrivingStraight) {
  input().pressKey("up");
  drive(2.5f);
  EXPECT_FALSE(source("Squeal").isPlaying()) << "straight ahead";
  input().pressKey("right");
  bool squealed = false;
  // Stops at the first squealing step, so that the volume below is read while the tyres are still
  // heard.
  for (float t = 0.0f; t < 2.0f && !squealed; t += kStep) {
    world.step(kStep);
    squealed = source("Squeal").isPlaying();
  }
  EXPECT_TRUE(squealed);
  EXPECT_GT(source("Squeal").volume, 0.0f);
  EXPECT_LE(source("Squeal").volume, sounds().squealVolume);
  input().releaseKey("right");
  input().releaseKey("up");
  input().pressKey("space");
  drive(3.0f);
  EXPECT_FALSE(source("Squeal").isPlaying()) << "stops with the car";
}

TEST_F(VehicleSoundsScene, DrivingIntoAWallThuds) {
  input().pressKey("up");
  drive(8.0f);
  ASSERT_GE(source("Thud").playCount(), 1);
  // By the scale in the Impacts cases, a volume above 0.5 needs a hit of roughly 2.9 m/s or more.
  EXPECT_GT(source("Thud").volume, 0.5f) << "a hit at speed is a loud one";
}

// A closing speed and the thud expected from it. The volume is compared only when the hit is
// heard.
struct ImpactCase {
  const char* label;
  float metresPerSecond;
  bool heard;
  float volume;
};

void PrintTo(const ImpactCase& c, std::ostream* out) { *out << c.label; }

class Impacts : public VehicleSoundsScene, public testing::WithParamInterface<ImpactCase> {};

TEST_P(Impacts, ThudAsLoudAsTheyAreHard) {
  const ImpactCase& c = GetParam();
  engine::Collision hit;
  hit.relativeVelocity = Vec3(0.0f, 0.0f, -c.metresPerSecond);
  sounds().onCollisionEnter(hit);
  // The count includes everything since the scene was built, so the Graze case also shows that
  // settling on the suspension makes no thud.
  EXPECT_EQ(source("Thud").playCount(), c.heard ? 1 : 0);
  if (c.heard) {
    EXPECT_NEAR(source("Thud").volume, c.volume, 1e-4f);
  }
}

// Volume rises in a straight line from 0.15 at 0.7 m/s to 1.0 at 6 m/s. Halfway between the speeds
// is 3.35, and halfway between the volumes is 0.575. Faster hits stay at 1.0.
INSTANTIATE_TEST_SUITE_P(VehicleSounds, Impacts,
                         testing::Values(ImpactCase{"Graze", 0.3f, false, 0.0f},
                                         ImpactCase{"Quietest", 0.7f, true, 0.15f},
                                         ImpactCase{"Halfway", 3.35f, true, 0.575f},
                                         ImpactCase{"Loudest", 6.0f, true, 1.0f},
                                         ImpactCase{"BeyondLoudest", 20.0f, true, 1.0f}),
                         [](const testing::TestParamInfo<ImpactCase>& info) { return info.param.label; });

}  // namespace
