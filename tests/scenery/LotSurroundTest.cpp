/*
 * Loads levels into a World and checks what the lot scripts make of them: the lot's bounds, its
 * bay numbers and the surround built about it. A small level written here gives exact figures,
 * then the GamePlay scene runs with shipped levels and with a copy of level 1 holding one bad
 * prop. Scene tests choose the level before loading the scene and then advance the world so that
 * the surround gets built. Problems are counted in the shared log, which is why it is cleared
 * before each load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "tests/common/ScratchFolder.h"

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
  // The objects belong to the read result until the world adopts them. A constructor cannot use
  // ASSERT, so a failed read is recorded and the test body still runs.
  LevelFixture() {
    engine::Log::shared().clear();
    auto result = engine::SceneReader(world).readJson(nlohmann::json::parse(kLevel), "level");
    EXPECT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
    world.step(0.02f);
  }
  engine::SceneObject& level() { return *world.find("Level"); }
  // Gives the texture name of the number painted under a bay, or "none" when the bay has no
  // BayNumber child.
  std::string numberOf(const std::string& bay) {
    engine::SceneObject* paint = world.find("Level/" + bay + "/BayNumber");
    if (!paint) return "none";
    return paint->getComponent<engine::MeshRenderer>()->material()->texture;
  }
  engine::World world;
};

TEST_F(LevelFixture, TheLotCoversEveryPieceAndTheStart) {
  // The bounds are flat: their y is the level's z. Each limit comes from another object: -6 - 2 /
  // 2 = -7, 4 + 2.8 / 2 = 5.4, the start's own z of -3, and 20 + 0.3 / 2 = 20.15.
  const LotBounds bounds = LotBounds::of(level());
  EXPECT_FLOAT_EQ(bounds.min.x, -7.0f) << "the loose surface's far edge";
  EXPECT_FLOAT_EQ(bounds.max.x, 5.4f) << "the far bay's right edge";
  EXPECT_FLOAT_EQ(bounds.min.y, -3.0f) << "the start point";
  EXPECT_FLOAT_EQ(bounds.max.y, 20.15f) << "the wall's back face";
}

TEST_F(LevelFixture, BaysAreNumberedRowByRowFromTheStartThenLeftToRight) {
  // The start is at z -3, so the row near z 2 comes before the one at z 12. NearLeft at z 2.4 and
  // NearRight at 2 count as one row despite the gap, and x then decides: -3 before 3.
  EXPECT_EQ(BayNumbering::paint(world, level(), *world.materials().find("lines")), 3);
  EXPECT_EQ(numberOf("NearLeft"), "bay_number_1");
  EXPECT_EQ(numberOf("NearRight"), "bay_number_2");
  EXPECT_EQ(numberOf("Far"), "bay_number_3");
  EXPECT_EQ(world.find("Level/BayNumber"), nullptr) << "a surface in the level itself is no bay";
  // Painting again still reports three bays but must add no second number to them.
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
    // Has to come before the scene is loaded, as the level is picked from this mode.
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
  // Half a second is about 30 frames, enough for a surround rebuilt on each frame to show up as
  // extra children below.
  world->advance(0.5f, 1.0f / 60.0f);
  auto* surround = world->findObjectOfType<LotSurround>();
  ASSERT_NE(surround, nullptr);
  ASSERT_NE(surround->built(), nullptr);
  EXPECT_EQ(surround->built()->name(), night ? "Surround_Level50" : "Surround_Level01");
  EXPECT_EQ(surround->object().transform().children().size(), 1u) << "built once, not every frame";
  EXPECT_EQ(engine::Log::shared().countPrefix("LotSurround"), 0u);

  const int lamps = liveLights(*surround->built(), engine::LightKind::Point);
  // Compares only whether there are lamps, so their number may change with the level's layout.
  EXPECT_EQ(lamps > 0, night) << lamps << " lamp lights";
  engine::SceneObject* car = world->findWithTag("Player");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(liveLights(*car, engine::LightKind::Spot), night ? 2 : 0) << "headlights";
  EXPECT_EQ(liveLights(*car, engine::LightKind::Point), night ? 1 : 0) << "taillights";
  // The two levels name the object that holds the bay differently.
  const std::string spot = night ? "Level50/ParkingSpot1" : "Level01/Spot";
  EXPECT_NE(world->find(spot + "/BayNumber"), nullptr) << "the spot has its number";
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, GamePlaySurround, ::testing::Values(1, 50),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(ShippedLevels, EveryPieceLiesWithinTheLotsReachAndNoneIsFlat) {
  engine::WorldSettings settings;
  settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
  // A new world and a cleared log for each level keep one level's objects and warnings out of the
  // next one's result.
  for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
    engine::Log::shared().clear();
    engine::World world(settings);
    LevelManager::setLaunchTestMode(world, LevelManager::TestMode{n, 1});
    ASSERT_TRUE(world.loadSceneNow("GamePlay"));
    world.advance(0.1f, 1.0f / 60.0f);
    ASSERT_NE(world.findObjectOfType<LotSurround>()->built(), nullptr) << "level " << n;
    // Pieces that are too far away or have a zero scale are reported under this prefix, so no such
    // line means that none was left out.
    EXPECT_EQ(engine::Log::shared().countPrefix("LotSurround"), 0u) << "level " << n;
  }
  engine::Log::shared().clear();
}

// The shipped assets with level 1 replaced by a copy that has one stray
// prop: the real scene, level manager and surround read it.
struct StrayPropCase {
  const char* name;
  const char* prop;
  const char* warning;  // part of the one warning expected
};

class StrayPropLevel : public ::testing::TestWithParam<StrayPropCase> {
 protected:
  // Builds an asset folder that mirrors the shipped one through symbolic links. Levels is a real
  // folder with a link for each file, because writing through a linked folder would change the
  // shipped assets.
  StrayPropLevel() {
    namespace fs = std::filesystem;
    engine::Log::shared().clear();
    const fs::path shipped = PARKING_SOURCE_DIR "/Assets";
    for (const auto& entry : fs::directory_iterator(shipped)) {
      if (entry.path().filename() != "Levels") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped / "Levels")) {
      // Level01.json must not be linked: the write below would follow the link and overwrite the
      // shipped level.
      if (entry.path().filename() != "Level01.json") fs::create_symlink(entry.path(), assets / "Levels" / entry.path().filename());
    }
    nlohmann::json level = nlohmann::json::parse(std::ifstream(shipped / "Levels/Level01.json"));
    level["children"].push_back(nlohmann::json::parse(GetParam().prop));
    std::ofstream(assets / "Levels/Level01.json") << level.dump(1);
    engine::WorldSettings settings;
    settings.assetRoot = assets.path();
    world = std::make_unique<engine::World>(settings);
    LevelManager::setLaunchTestMode(*world, LevelManager::TestMode{1, 1});
  }
  ~StrayPropLevel() override {
    // The world goes first, so that anything logged while it is torn down is cleared as well.
    world.reset();
    engine::Log::shared().clear();
  }
  struct Assets : test_support::ScratchFolder {
    // Runs before the fixture's constructor body, which needs the Levels folder for its links.
    Assets() : ScratchFolder("stray-prop") { std::filesystem::create_directory(path() / "Levels"); }
  } assets;
  std::unique_ptr<engine::World> world;
};

TEST_P(StrayPropLevel, IsLeftOutOfTheLotWithAWarningNamingTheFileAndTheObject) {
  ASSERT_TRUE(world->loadSceneNow("GamePlay"));
  world->advance(0.5f, 1.0f / 60.0f);
  auto* surround = world->findObjectOfType<LotSurround>();
  ASSERT_NE(surround, nullptr);
  ASSERT_NE(surround->built(), nullptr);
  // Exactly one line after about 30 frames: the warning must not repeat, and the prop must not
  // cause a second one.
  ASSERT_EQ(engine::Log::shared().countPrefix("LotSurround"), 1u);
  for (const auto& line : engine::Log::shared().lines()) {
    // rfind with position 0 matches only at the start of the text, so this skips lines without the
    // prefix.
    if (line.text.rfind("LotSurround", 0) != 0) continue;
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    // The quote after "Stray" is left open on purpose of matching, so a path to a child of the
    // prop is accepted too.
    EXPECT_NE(line.text.find("level file 'Levels/Level01.json': object 'Level01/Stray"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().warning), std::string::npos) << line.text;
  }
  // The surround of the level as shipped: the stray prop stretched nothing.
  const engine::SceneObject* asphalt = world->find(surround->built()->path() + "/Asphalt");
  ASSERT_NE(asphalt, nullptr);
  // If the prop at x = 1e6 counted, the asphalt would have to reach about a million metres.
  EXPECT_LT(asphalt->transform().localScale().x, 100.0f);
  EXPECT_LT(asphalt->transform().localScale().z, 100.0f);
}

// Each case breaks the lot in another way: by position, by size at an ordinary position, and by
// having no extent. The scale of 1e30 still fits a float, but its square does not.
const StrayPropCase kStrayProps[] = {
    {"FarAway", R"({"include": "Levels/Props/Cone", "name": "Stray", "position": [1e6, 0, 3]})", "lies more than 1000 m"},
    {"HugeScale", R"({"include": "Levels/Props/Cone", "name": "Stray", "position": [3, 0, 3], "scale": [1e30, 1, 1e30]})",
     "lies more than 1000 m"},
    {"ZeroScale", R"({"include": "Levels/Props/Cone", "name": "Stray", "position": [3, 0, 3], "scale": [0, 0, 0]})",
     "has a zero scale"},
};

INSTANTIATE_TEST_SUITE_P(Props, StrayPropLevel, ::testing::ValuesIn(kStrayProps),
                         [](const ::testing::TestParamInfo<StrayPropCase>& info) { return std::string(info.param.name); });

}  // namespace
