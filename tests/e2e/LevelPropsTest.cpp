#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/bodies/Collider.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/e2e/DrawnBox.h"

// The gameplay scene and its props read as data (a model is placed when its
// object goes live): what the props are made of agrees with how they are
// drawn.
namespace {

using engine::Vec3;

// Parts lower than this are markings on the ground, not something to touch.
constexpr float kGroundMarkingMetres = 0.05f;

class LevelProps : public testing::Test {
 public:
  static engine::WorldSettings settings() {
    engine::WorldSettings s;
    s.assetRoot = PARKING_SOURCE_DIR "/Assets";
    return s;
  }

 protected:
  LevelProps() : world(settings()) {
    engine::Log::shared().clear();
    EXPECT_TRUE(world.loadSceneNow("GamePlay"));
  }
  // Calls `check` with every live object, once with each level's group live.
  void forEachLevel(const std::function<void(engine::SceneObject&)>& check) {
    auto* manager = world.findObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->levels.size(), static_cast<std::size_t>(LevelManager::kLevelCount));
    for (engine::SceneObject* level : manager->levels) {
      level->setActive(true);
      for (engine::SceneObject* o : world.objects()) {
        if (o->activeInHierarchy()) check(*o);
      }
      level->setActive(false);
    }
  }
  engine::World world;
};

// Every drawn part of an obstacle prop lies inside its trigger volume, so
// nothing of it can be touched before the touch counts.
class ObstacleProp : public testing::TestWithParam<std::string> {};

TEST_P(ObstacleProp, TriggerCoversEveryDrawnPart) {
  engine::Log::shared().clear();
  engine::World world(LevelProps::settings());
  // The prop alone, with the gameplay scene's materials (its parts name
  // them) and without its link to the scene's game manager.
  std::ifstream gameplayFile(PARKING_SOURCE_DIR "/Assets/Scenes/GamePlay.json");
  std::ifstream propFile(PARKING_SOURCE_DIR "/Assets/Levels/Props/" + GetParam() + ".json");
  const nlohmann::json gameplay = nlohmann::json::parse(gameplayFile);
  nlohmann::json prop = nlohmann::json::parse(propFile);
  const auto unlink = [](auto&& self, nlohmann::json& j) -> void {
    if (j.is_object()) j.erase("gpm");
    if (j.is_object() || j.is_array())
      for (auto& child : j) self(self, child);
  };
  unlink(unlink, prop);
  const nlohmann::json scene{{"materials", gameplay["materials"]}, {"objects", nlohmann::json::array({prop})}};
  auto read = engine::SceneReader(world).readJson(scene, GetParam());
  ASSERT_TRUE(read.ok) << read.error;
  world.adopt(std::move(read.objects));
  int triggers = 0;
  for (engine::SceneObject* o : world.objects()) {
    auto* trigger = o->getComponent<engine::BoxCollider>();
    if (!trigger || !trigger->isTrigger || !o->compareTag("obstacle")) continue;
    ++triggers;
    const engine::Mat4 toTrigger = glm::inverse(o->transform().localToWorldMatrix());
    engine::SceneObject& prop = o->parent() ? *o->parent() : *o;
    for (auto* mesh : prop.getComponentsInChildren<engine::MeshRenderer>()) {
      const auto box = e2e::drawnBox(*mesh);
      if (!box) continue;
      float top = -1e9f, worst = 0.0f;
      for (int i = 0; i < 8; ++i) {
        top = std::max(top, e2e::corner(*box, i).y);
        const Vec3 p = Vec3(toTrigger * engine::Vec4(e2e::corner(*box, i), 1.0f)) - trigger->center;
        const Vec3 outside = glm::abs(p) - 0.5f * trigger->size;
        worst = std::max({worst, outside.x, outside.y, outside.z});
      }
      if (top < kGroundMarkingMetres) continue;
      // In the trigger's own units; a centimetre of slack for a model's rounding.
      EXPECT_LE(worst, 0.01f) << mesh->object().path() << " sticks out of " << o->path() << "'s trigger by " << worst;
    }
  }
  EXPECT_GT(triggers, 0);
}

INSTANTIATE_TEST_SUITE_P(Props, ObstacleProp,
                         testing::Values("Barrier", "Bollard", "BoomGate", "Cone", "Mine", "ParkedCar_blue",
                                         "ParkedCar_red", "ParkedCar_silver", "ParkedCar_van", "ParkedCar_white",
                                         "SlidingBarrier", "Wall"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Posts, poles and trunks (drawn much taller than wide) stand straight up in
// the world, in every level: their leaning towards the screen's edges is the
// camera's perspective, not their pose.
TEST_F(LevelProps, ThinUprightPartsStandStraightUp) {
  int thin = 0;
  forEachLevel([&](engine::SceneObject& o) {
    const auto* mesh = o.getComponent<engine::MeshRenderer>();
    const auto box = mesh ? e2e::drawnBox(*mesh) : std::nullopt;
    if (!box) return;
    const Vec3 side((*box)[0]), up((*box)[1]), forward((*box)[2]);
    if (glm::length(up) < 3.0f * std::max(glm::length(side), glm::length(forward))) return;
    ++thin;
    const Vec3 axis = glm::normalize(up);
    EXPECT_GT(axis.y, 0.9999f) << o.path() << " leans: its axis is (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
    // No shear: the cross-section stays square to the axis.
    EXPECT_LT(std::abs(glm::dot(glm::normalize(side), axis)) + std::abs(glm::dot(glm::normalize(forward), axis)), 1e-4f)
        << o.path() << " is sheared";
  });
  EXPECT_GT(thin, 60) << "the lamp posts, trunks and the spots' sign posts";
}

}  // namespace
