/*
 * Projects world points to pixels with the scene's `Camera`, casts rays back through those pixels
 * with the renderer's `FrameCamera`, and measures how far each ray passes from its point. Both
 * cameras must hold the same pose and field of view, so the test copies these across by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "runtime/render/CameraMatrices.h"

namespace engine {
namespace {

// The scene camera's projection helper and the renderer's matrices agree: the
// ray through the pixel the helper gives passes through the world point.
TEST(CameraProjectionMatchesRenderer, TheRayThroughTheProjectedPixelHitsThePoint) {
  World world;
  Camera& camera = world.createObject("Camera").addComponent<Camera>();
  camera.transform().setPosition({3.0f, 7.0f, -12.0f});
  camera.transform().setEulerAngles({25.0f, 40.0f, 0.0f});
  camera.fieldOfViewDegrees = 55.0f;
  FrameCamera view;
  view.positionMetres = camera.transform().position();
  view.rotation = camera.transform().rotation();
  view.verticalFovDegrees = camera.fieldOfViewDegrees;
  const glm::ivec2 window{1280, 720};

  for (const glm::vec3 point : {glm::vec3{4, 0, 0}, glm::vec3{-2, 1, 6}, glm::vec3{10, 0, -3}}) {
    const glm::vec3 projected = camera.worldToScreenPoint(point, glm::vec2(window));
    ASSERT_GT(projected.z, 0.0f) << "the cases lie in front of the camera";
    const Ray ray = screenPointToRay(view, {projected.x, projected.y}, window);
    const glm::vec3 toPoint = point - ray.origin;
    // Taking away the part of toPoint that lies along the ray leaves the perpendicular distance;
    // this needs a direction of unit length.
    const float miss = glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
    EXPECT_LT(miss, 1e-3f) << "point " << point.x << ", " << point.y << ", " << point.z;
  }
}

}  // namespace
}  // namespace engine
