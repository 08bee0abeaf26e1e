#include <gtest/gtest.h>

#include <string>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/scenery/BayNumbering.h"
#include "Assets/Scripts/scenery/LotBounds.h"
#include "Assets/Scripts/scenery/LotSurround.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/materials/Material.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Two rows of bays (one rotated, as the generated levels turn theirs), a
// marked surface lying straight in the level (no bay of its own) and a start.
const char* kLevel = R"({"materials": [{"name": "lines"}, {"name": "grey"}],
 "objects": [{"name": "Level", "children": [
  {"name": "Start", "position": [0, 0.55, -3]},
  {"name": "Far", "position": [4, 0, 12], "children": [{"name": "Surface", "scale": [2.8, 0.01, 5.5], "components": [{"type": "MeshRenderer", "materials": ["lines"]}]}]},
  {"name": "NearRight", "position": [3, 0, 2], "children": [{"name": "Surface", "scale": [2.8, 0.01, 5.5], "components": [{"type": "MeshRenderer", "materials": ["lines"]}]}]},
  {"name": "NearLeft", "position": [-3, 0, 2.4], "rotation": [0, 90, 0], "children": [{"name": "Surface", "scale": [2.8, 0.01, 5.5], "components": [{"type": "MeshRenderer", "materials": ["lines"]}]}]},
  {"name": "Loose", "position": [-6, 0, 0], "scale": [2, 0.01, 2], "components": [{"type": "MeshRenderer", "materials": ["lines"]}]},
  {"name": "Wall", "position": [0, 1, 20], "scale": [10, 2, 0.3], "components": [{"type": "MeshRenderer", "materials": ["grey"]}]}]}]})";

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() {
    engine::Log::shared().clear();
    auto result = engine::SceneReader(world).readJson(nlohmann::json::parse(kLevel), "level");
    EXPECT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
    world.step(0.02f);
  }
  engine::SceneObject& level() { return *world.find("Level"); }
  std::string numberOf(const std::string& bay) {
    engine::SceneObject* paint = world.find("Level/" + bay + "/BayNumber");
    if (!paint) return "none";
    return paint->getComponent<engine::MeshRenderer>()->material()->texture;
  }
  engine::World world;
};

TEST_F(LevelFixture, TheLotCoversEveryPieceAndTheStart) {
  const LotBounds bounds = LotBounds::of(level());
  EXPECT_FLOAT_EQ(bounds.min.x, -7.0f) << "the loose surface's far edge";
  EXPECT_FLOAT_EQ(bounds.max.x, 5.4f) << "the far bay's right edge";
  EXPECT_FLOAT_EQ(bounds.min.y, -3.0f) << "the start point";
  EXPECT_FLOAT_EQ(bounds.max.y, 20.15f) << "the wall's back face";
}

TEST_F(LevelFixture, BaysAreNumberedRowByRowFromTheStartThenLeftToRight) {
  EXPECT_EQ(BayNumbering::paint(world, level(), *world.materials().find("lines")), 3);
  EXPECT_EQ(numberOf("NearLeft"), "bay_number_1");
  EXPECT_EQ(numberOf("NearRight"), "bay_number_2");
  EXPECT_EQ(numberOf("Far"), "bay_number_3");
  EXPECT_EQ(world.find("Level/BayNumber"), nullptr) << "a surface in the level itself is no bay";
  EXPECT_EQ(BayNumbering::paint(world, level(), *world.materials().find("lines")), 3);
  EXPECT_EQ(world.find("Level/Far")->transform().children().size(), 2u) << "painted once: the surface and its number";
  const engine::Material* paint = world.materials().find("bay_number_2");
  ASSERT_NE(paint, nullptr);
  EXPECT_TRUE(paint->decal);
}

// The real gameplay scene: level 1 by day, level 50 by night.
class GamePlaySurround : public ::testing::TestWithParam<int> {
 protected:
  GamePlaySurround() {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{GetParam(), 1});
  }
  ~GamePlaySurround() override {
    world.reset();
  }
  int liveLights(engine::SceneObject& root, engine::LightKind kind) {
    int n = 0;
    for (const auto* light : root.getComponentsInChildren<engine::Light>(false)) n += light->kind == kind ? 1 : 0;
    return n;
  }
  std::unique_ptr<engine::World> world;
};

TEST_P(GamePlaySurround, TheLevelIsDressedOnceAndLitOnlyByNight) {
  const bool night = GetParam() == 50;
  ASSERT_TRUE(world->loadSceneNow("GamePlay"));
  world->advance(0.5f, 1.0f / 60.0f);
  auto* surround = world->findObjectOfType<LotSurround>();
  ASSERT_NE(surround, nullptr);
  ASSERT_NE(surround->built(), nullptr);
  EXPECT_EQ(surround->built()->name(), night ? "Surround_Level50" : "Surround_Level01");
  EXPECT_EQ(surround->object().transform().children().size(), 1u) << "built once, not every frame";
  EXPECT_EQ(engine::Log::shared().countPrefix("LotSurround"), 0u);

  const int lamps = liveLights(*surround->built(), engine::LightKind::Point);
  EXPECT_EQ(lamps > 0, night) << lamps << " lamp lights";
  engine::SceneObject* car = world->findWithTag("Player");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(liveLights(*car, engine::LightKind::Spot), night ? 2 : 0) << "headlights";
  EXPECT_EQ(liveLights(*car, engine::LightKind::Point), night ? 1 : 0) << "taillights";
  const std::string spot = night ? "Level50/ParkingSpot1" : "Level01/Spot";
  EXPECT_NE(world->find(spot + "/BayNumber"), nullptr) << "the spot has its number";
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, GamePlaySurround, ::testing::Values(1, 50),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
