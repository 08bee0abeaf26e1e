#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/bodies/Collider.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

// The gameplay scene with all its levels, read as data: what its props are
// made of agrees with how they are drawn.
namespace {

using engine::Vec3;

// Parts lower than this are markings on the ground, not something to touch.
constexpr float kGroundMarkingMetres = 0.05f;

class LevelProps : public testing::Test {
 protected:
  LevelProps() : world(settings()) {
    engine::Log::shared().clear();
    EXPECT_TRUE(world.loadSceneNow("GamePlay"));
  }
  static engine::WorldSettings settings() {
    engine::WorldSettings s;
    s.assetRoot = PARKING_SOURCE_DIR "/Assets";
    return s;
  }
  engine::World world;
};

// Every drawn part of every obstacle of every level lies inside its trigger
// volume, so nothing of it can be touched before the touch counts.
TEST_F(LevelProps, ObstacleTriggersCoverEveryDrawnPartOfTheirObstacle) {
  int triggers = 0;
  for (engine::SceneObject* o : world.objects()) {
    auto* trigger = o->getComponent<engine::BoxCollider>();
    if (!trigger || !trigger->isTrigger || !o->compareTag("obstacle")) continue;
    ++triggers;
    const engine::Mat4 toTrigger = glm::inverse(o->transform().localToWorldMatrix());
    engine::SceneObject& prop = o->parent() ? *o->parent() : *o;
    for (auto* mesh : prop.getComponentsInChildren<engine::MeshRenderer>(true)) {
      const engine::Transform& t = mesh->transform();
      if (t.position().y + 0.5f * t.lossyScale().y < kGroundMarkingMetres) continue;
      const engine::Mat4 toLocal = toTrigger * t.localToWorldMatrix();
      float worst = 0.0f;
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 unit((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const Vec3 p = Vec3(toLocal * engine::Vec4(unit, 1.0f)) - trigger->center;
        const Vec3 outside = glm::abs(p) - 0.5f * trigger->size;
        worst = std::max({worst, outside.x, outside.y, outside.z});
      }
      // In the trigger's own units; a little slack for rounding.
      EXPECT_LE(worst, 0.001f) << mesh->object().path() << " sticks out of " << o->path() << "'s trigger";
    }
  }
  EXPECT_GT(triggers, 100);
}

// Posts, poles and trunks (drawn much taller than wide) stand straight up in
// the world, in every level: their leaning towards the screen's edges is the
// camera's perspective, not their pose.
TEST_F(LevelProps, ThinUprightPartsStandStraightUp) {
  int thin = 0;
  for (engine::SceneObject* o : world.objects()) {
    if (!o->getComponent<engine::MeshRenderer>()) continue;
    const engine::Mat4 m = o->transform().localToWorldMatrix();
    const Vec3 up(m[1]), side(m[0]), forward(m[2]);
    if (glm::length(up) < 3.0f * std::max(glm::length(side), glm::length(forward))) continue;
    ++thin;
    const Vec3 axis = glm::normalize(up);
    EXPECT_GT(axis.y, 0.9999f) << o->path() << " leans: its axis is (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
    // No shear: the cross-section stays square to the axis.
    EXPECT_LT(std::abs(glm::dot(glm::normalize(side), axis)) + std::abs(glm::dot(glm::normalize(forward), axis)), 1e-4f)
        << o->path() << " is sheared";
  }
  EXPECT_GT(thin, 60) << "the lamp posts, trunks and the spots' sign posts";
}

}  // namespace
