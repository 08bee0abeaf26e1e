#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets/Scripts/actors/MyWayPoint.h"
#include "Assets/Scripts/actors/WalkCycle.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/bodies/Collider.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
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
    ASSERT_EQ(manager->levelFiles.size(), static_cast<std::size_t>(LevelManager::kLevelCount));
    for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
      engine::SceneObject* level = manager->buildLevel(n);
      ASSERT_NE(level, nullptr) << "level " << n;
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
                         testing::Values("Barrier", "Bin", "Bollard", "BoomGate", "Cone", "Mine", "ParkedCar_blue",
                                         "ParkedCar_red", "ParkedCar_silver", "ParkedCar_van", "ParkedCar_white",
                                         "Pillar", "SlidingBarrier", "Wall"),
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

// A figure that a waypoint mover walks round the lot swings its limbs as it
// goes; without a WalkCycle it would glide along standing still.
TEST_F(LevelProps, EveryWalkingFigureSwingsItsLimbs) {
  int walkers = 0;
  forEachLevel([&](engine::SceneObject& o) {
    const auto* mesh = o.getComponent<engine::MeshRenderer>();
    if (!mesh || mesh->model != "Models/people/civilian" || !o.getComponent<MyWayPoint>()) return;
    ++walkers;
    EXPECT_NE(o.getComponent<WalkCycle>(), nullptr) << o.path();
  });
  EXPECT_GT(walkers, 4) << "the pedestrians and the mission's civilian";
}

// The world box of an obstacle's trigger: the matrix mapping the unit box onto it.
engine::Mat4 triggerBox(const engine::SceneObject& o, const engine::BoxCollider& trigger) {
  return glm::scale(glm::translate(o.transform().localToWorldMatrix(), trigger.center), trigger.size);
}

// Whether two boxes overlap by more than `slack` along every separating
// axis (the faces of each and the cross products of their edges).
bool overlap(const engine::Mat4& a, const engine::Mat4& b, float slack) {
  const Vec3 axesA[3] = {Vec3(a[0]), Vec3(a[1]), Vec3(a[2])};
  const Vec3 axesB[3] = {Vec3(b[0]), Vec3(b[1]), Vec3(b[2])};
  const Vec3 between = Vec3(b[3]) - Vec3(a[3]);
  const auto reach = [](const Vec3 (&axes)[3], const Vec3& n) {
    return 0.5f * (std::abs(glm::dot(axes[0], n)) + std::abs(glm::dot(axes[1], n)) + std::abs(glm::dot(axes[2], n)));
  };
  std::vector<Vec3> tests(std::begin(axesA), std::end(axesA));
  tests.insert(tests.end(), std::begin(axesB), std::end(axesB));
  for (const Vec3& u : axesA)
    for (const Vec3& v : axesB) tests.push_back(glm::cross(u, v));
  for (const Vec3& t : tests) {
    if (glm::length(t) < 1e-5f) continue;
    const Vec3 n = glm::normalize(t);
    if (std::abs(glm::dot(between, n)) > reach(axesA, n) + reach(axesB, n) - slack) return false;
  }
  return true;
}

// No obstacle starts inside another piece's obstacle: a prop half through a
// wall or standing in another fails the level the moment the car brushes
// what looks like open room. Walls may meet and cross at their ends.
TEST_F(LevelProps, NoObstacleStartsInsideAnother) {
  auto* manager = world.findObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  struct Placed {
    std::string piece;
    std::string path;
    engine::Mat4 box;
  };
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
    engine::SceneObject* level = manager->buildLevel(n);
    ASSERT_NE(level, nullptr) << "level " << n;
    level->setActive(true);
    std::vector<Placed> placed;
    for (engine::SceneObject* o : world.objects()) {
      const auto* trigger = o->getComponent<engine::BoxCollider>();
      if (!o->activeInHierarchy() || !trigger || !trigger->isTrigger || !o->compareTag("obstacle")) continue;
      const engine::SceneObject* piece = o;
      while (piece->parent() && piece->parent() != level) piece = piece->parent();
      if (piece->parent() != level) continue;
      placed.push_back({piece->name(), o->path(), triggerBox(*o, *trigger)});
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const Placed& a = placed[i];
        const Placed& b = placed[j];
        const auto wall = [](const std::string& name) { return name.find("Wall") != std::string::npos; };
        if (a.piece == b.piece || (wall(a.piece) && wall(b.piece))) continue;
        EXPECT_FALSE(overlap(a.box, b.box, 0.02f)) << a.path << " starts inside " << b.path;
      }
    }
    level->setActive(false);
  }
}

// A lamp this close lights a spot well inside its range.
constexpr float kLitWithinMetres = 8.0f;

bool isWithin(const engine::SceneObject& o, const engine::SceneObject& group) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
    if (p == &group) return true;
  return false;
}

// A level played by night lights its spot: some lamp's light reaches the
// bay well inside its range, so the player sees where to park.
TEST_F(LevelProps, ANightLevelLightsItsSpot) {
  auto* manager = world.findObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  int nights = 0;
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
    engine::SceneObject* level = manager->buildLevel(n);
    ASSERT_NE(level, nullptr) << "level " << n;
    level->setActive(true);
    const engine::Environment* environment = engine::Environment::live(world);
    if (environment && environment->timeOfDay == engine::TimeOfDay::Night) {
      ++nights;
      std::vector<Vec3> lights;
      for (engine::SceneObject* o : world.objects()) {
        const auto* light = o->getComponent<engine::Light>();
        if (o->activeInHierarchy() && light && light->kind == engine::LightKind::Point)
          lights.push_back(o->transform().position());
      }
      for (engine::SceneObject* zone : world.objects()) {
        if (!zone->compareTag("End") || zone->name() != "Zone" || !isWithin(*zone, *level)) continue;
        const Vec3 spot = zone->transform().position();
        const bool lit = std::any_of(lights.begin(), lights.end(), [&](const Vec3& at) {
          return glm::distance(at, spot) < kLitWithinMetres;
        });
        EXPECT_TRUE(lit) << zone->path() << " lies in the dark";
      }
    }
    level->setActive(false);
  }
  EXPECT_GT(nights, 0);
}

}  // namespace
