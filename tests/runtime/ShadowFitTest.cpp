/*
 * Checks how a fitted sun shadow map follows the camera, by matrix arithmetic alone, without
 * opening a window. cameraAt builds a pose, fit runs fitSunShadow with one fixed sun, aspect,
 * reach and map size, and the tests judge the result by projecting world points through
 * lightViewProjection. One test compares the maps of two poses in texels; the other wants the
 * corners of the shadowed view inside clip space.
 */
#include "runtime/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace engine {
namespace {

constexpr int kMapCore = 1024;
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kReach = 40.0f;
const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(0.55f, 0.72f, -0.25f));

FrameCamera cameraAt(glm::vec3 position, float yawDegrees) {
  FrameCamera camera;
  camera.positionMetres = position;
  // The pitch is applied first, then the yaw about the world's up axis. Turning +20 degrees about
  // x tips the forward axis +z to (0, -0.34, 0.94), so the camera looks downwards.
  camera.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                    glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
  return camera;
}

ShadowFit fit(const FrameCamera& camera) { return fitSunShadow(camera, kTowardsSun, kAspect, kReach, kMapCore); }

// A world point's place on the map, in texels.
glm::vec2 texelOf(const ShadowFit& f, glm::vec3 world) {
  // There is no divide by w, which a parallel projection leaves at 1. Clip -1..1 becomes
  // 0..mapSizePx, so clip 0 falls in the middle of the map.
  const glm::vec4 clip = f.lightViewProjection * glm::vec4(world, 1.0f);
  return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(f.mapSizePx);
}

struct MoveCase {
  std::string name;
  glm::vec3 offset;
  float yawDegrees;
  // Whether both poses must give the very same matrix, compared without tolerance.
  bool sameMap;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class ShadowFitMoves : public testing::TestWithParam<MoveCase> {};

// While the map stays, a kept map of what stands still stays right; when it
// moves, it moves by whole texels, so the shadows keep their texels.
TEST_P(ShadowFitMoves, TheMapStaysWithinAStepAndMovesByWholeTexels) {
  const MoveCase& c = GetParam();
  const FrameCamera before = cameraAt({3.3f, 1.7f, -8.2f}, 10.0f);
  const FrameCamera after = cameraAt(before.positionMetres + c.offset, 10.0f + c.yawDegrees);
  const ShadowFit a = fit(before), b = fit(after);
  EXPECT_EQ(a.lightViewProjection == b.lightViewProjection, c.sameMap);
  EXPECT_EQ(a.mapSizePx, b.mapSizePx);
  for (const glm::vec3 point : {glm::vec3(0.0f), glm::vec3(7.1f, 0.3f, 12.9f), glm::vec3(-20.0f, 2.0f, 5.5f)}) {
    // The same world point on both maps: a kept map shifts it by 0, a moved one by a whole number
    // such as 37. A fraction would make the edges of still shadows crawl as the camera moves.
    const glm::vec2 shift = texelOf(b, point) - texelOf(a, point);
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "the texel grid stays put";
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowFitMoves,
                         testing::Values(MoveCase{"still", {0, 0, 0}, 0.0f, true},
                                         MoveCase{"a centimetre", {0.01f, 0, 0.01f}, 0.0f, true},
                                         MoveCase{"ten metres", {10.0f, 0, 0}, 0.0f, false},
                                         MoveCase{"a half turn", {0, 0, 0}, 180.0f, false}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // gtest names take only letters, digits and underscores, so "ten
                           // metres" becomes ten_metres. The cast keeps isalnum defined for
                           // negative chars.
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// Wherever the camera stands and looks, the shadowed slice of its view lies inside the map.
TEST(ShadowFit, TheShadowedViewLiesInsideTheMap) {
  for (const float yaw : {0.0f, 73.0f, 190.0f, 300.0f}) {
    for (const glm::vec3 position : {glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(37.3f, 9.0f, -61.7f)}) {
      const FrameCamera camera = cameraAt(position, yaw);
      const ShadowFit f = fit(camera);
      EXPECT_EQ(f.mapSizePx, kMapCore + 2 * kMapCore / kShadowStepDivisor);
      const glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0, 0, 1);
      const glm::vec3 right = glm::normalize(camera.rotation) * glm::vec3(1, 0, 0);
      const glm::vec3 up = glm::normalize(camera.rotation) * glm::vec3(0, 1, 0);
      const float halfHeight = kReach * std::tan(glm::radians(camera.verticalFovDegrees * 0.5f));
      for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
          // The camera and the four far corners are enough: the map's volume is convex, so the
          // whole pyramid between them lies inside when they do.
          const glm::vec3 farCorner = position + forward * kReach + right * (sx * halfHeight * kAspect) + up * (sy * halfHeight);
          for (const glm::vec3 p : {position, farCorner}) {
            const glm::vec4 clip = f.lightViewProjection * glm::vec4(p, 1.0f);
            EXPECT_LE(std::abs(clip.x), 1.0f) << "yaw " << yaw;
            EXPECT_LE(std::abs(clip.y), 1.0f) << "yaw " << yaw;
            EXPECT_GT(clip.z, -1.0f);
            EXPECT_LT(clip.z, 1.0f);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine
