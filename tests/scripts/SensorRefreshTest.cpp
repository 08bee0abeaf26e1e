#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Assets/Scripts/hud/SensorRefresh.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const engine::Quat kAhead{1.0f, 0.0f, 0.0f, 0.0f};

engine::Quat turnedBy(float degrees) { return glm::angleAxis(glm::radians(degrees), engine::Vec3(0.0f, 1.0f, 0.0f)); }

// The frames, after a first reading at the origin, until the next one is due
// while the car stands at `position` turned by `rotation`.
int framesUntilDue(const engine::Vec3& position, const engine::Quat& rotation) {
  SensorRefresh refresh;
  EXPECT_TRUE(refresh.due({}, kAhead, kFrame)) << "the first reading";
  for (int frame = 1; frame <= 60; ++frame)
    if (refresh.due(position, rotation, kFrame)) return frame;
  return -1;
}

TEST(SensorRefresh, AStillCarIsReadEveryTenthOfASecondAndAMovedOneAtOnce) {
  struct Case {
    const char* what;
    engine::Vec3 position;
    engine::Quat rotation;
    int frames;
  };
  const int still = static_cast<int>(std::ceil(SensorRefresh::kStillIntervalSeconds / kFrame));
  for (const Case& c : {Case{"standing", {}, kAhead, still}, Case{"a millimetre of jitter", {0.001f, 0.0f, 0.0f}, kAhead, still},
                        Case{"a hundredth of a degree", {}, turnedBy(0.01f), still},
                        Case{"two centimetres on", {0.0f, 0.0f, 0.02f}, kAhead, 1},
                        Case{"a degree turned", {}, turnedBy(1.0f), 1}, Case{"turned right round", {}, turnedBy(180.0f), 1}})
    EXPECT_NEAR(framesUntilDue(c.position, c.rotation), c.frames, 1) << c.what;
}

TEST(SensorRefresh, AReadingIsDueAtOnceAfterTheSensorsStoppedShowing) {
  SensorRefresh refresh;
  ASSERT_TRUE(refresh.due({}, kAhead, kFrame));
  ASSERT_FALSE(refresh.due({}, kAhead, kFrame));
  refresh.forget();
  EXPECT_TRUE(refresh.due({}, kAhead, kFrame));
}

// A car that creeps by under a centimetre a frame is still read whenever it
// has gone a centimetre from where it was read last.
TEST(SensorRefresh, ACreepAddsUpToAMove) {
  SensorRefresh refresh;
  ASSERT_TRUE(refresh.due({}, kAhead, kFrame));
  int frame = 1;
  while (!refresh.due({0.0f, 0.0f, 0.004f * static_cast<float>(frame)}, kAhead, kFrame)) ++frame;
  EXPECT_EQ(frame, 3) << "1.2 cm from the first reading";
}

}  // namespace
