/*
 * Checks how the number of the active vehicle and the hit count in the shared game state turn into
 * what is visible. The state is written first, then either a world step lets the loader act or the
 * health display is called directly, and the test reads back active flags or material names.
 * Vehicle numbers start at 1 while lists and material slots start at 0, so vehicle 2 takes the
 * entry at index 1. Out-of-range numbers are part of each table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Assets/Scripts/state/GameConstants.h"
#include "Assets/Scripts/vehicles/LoadPlayer.h"
#include "Assets/Scripts/gameplay/UserHealth.h"
#include "GamePlayFixture.h"
#include "platform/materials/Material.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "tests/common/TestCaseNames.h"

namespace gameplay_test {
namespace {

class VehicleDisplay : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so entries from an earlier test would spoil the counts
  // of messages and errors.
  VehicleDisplay() { engine::Log::shared().clear(); }

  engine::Material* paint(const std::string& name) {
    engine::Material m;
    m.name = name;
    // The pointer is to what define() gives back, not to the local material, which ends with this
    // call.
    return &world.materials().define(m);
  }

  // A vehicle with `count` prepared models, none showing yet.
  LoadPlayer& withModels(int count) {
    auto& car = world.createObject("Car");
    // The models are also kept in the fixture, in vehicle order, for shown() to read. The list
    // grows with each call, so a test calls this once.
    for (int i = 0; i < count; ++i) models.push_back(&world.createObject("Model" + std::to_string(i + 1), &car));
    auto& loader = car.addComponent<LoadPlayer>();
    loader.objectsToRender = models;
    return loader;
  }

  std::vector<bool> shown() const {
    std::vector<bool> out;
    // Reads each model's own flag, which does not depend on whether its parent car is active.
    for (auto* m : models) out.push_back(m->activeSelf());
    return out;
  }

  engine::World world;
  std::vector<engine::SceneObject*> models;
};

struct ModelCase {
  int character;
  std::vector<bool> shown;
};

void PrintTo(const ModelCase& c, std::ostream* out) { *out << "vehicle " << c.character; }

class ModelMode : public VehicleDisplay, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelMode, ShowsOnlyTheChosenVehiclesModel) {
  // Must be set before the step, because the loader picks the model when it starts. The log line
  // is expected exactly once, with the number as it was asked for: vehicle 5 is logged as 5
  // although model 1 shows.
  GameConstants::of(world).activeCharacter = GetParam().character;
  withModels(3);
  world.step(kFrame);
  EXPECT_EQ(shown(), GetParam().shown);
  EXPECT_EQ(engine::Log::shared().count("Start:character: " + std::to_string(GetParam().character)), 1u);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// Vehicles the list has no model for (a showroom vehicle in a two-model
// scene, a number that never should reach the state) show vehicle 1.
INSTANTIATE_TEST_SUITE_P(Vehicles, ModelMode,
                         ::testing::Values(ModelCase{1, {true, false, false}}, ModelCase{2, {false, true, false}},
                                           ModelCase{3, {false, false, true}}, ModelCase{5, {true, false, false}},
                                           ModelCase{0, {true, false, false}}),
                         [](const auto& info) { return "Vehicle" + test_names::fromNumber(info.param.character); });

// With no models even the fallback to vehicle 1 has nothing to show, so this guards against
// reading the first entry of an empty list.
TEST_F(VehicleDisplay, AnEmptyModelListDoesNothing) {
  GameConstants::of(world).activeCharacter = 2;
  withModels(0);
  world.step(kFrame);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

struct MaterialCase {
  int character;
  int slot;
  std::vector<std::string> slotsAfter;
};

void PrintTo(const MaterialCase& c, std::ostream* out) { *out << "vehicle " << c.character << ", slot " << c.slot; }

class MaterialMode : public VehicleDisplay, public ::testing::WithParamInterface<MaterialCase> {};

// The loader sits on the same object as the renderer and has two paints. Vehicle 2 with slot 1
// turns "body" into "blue"; vehicle 7 has no paint of its own and gets the first, "red". The whole
// slot list is compared, so a change to a neighbouring slot fails as well.
TEST_P(MaterialMode, PaintsOnlyTheChosenSlot) {
  GameConstants::of(world).activeCharacter = GetParam().character;
  auto& car = world.createObject("Car");
  auto& renderer = car.addComponent<engine::MeshRenderer>();
  renderer.materials = {paint("glass"), paint("body"), paint("tyres")};
  auto& loader = car.addComponent<LoadPlayer>();
  loader.isMaterial = true;
  loader.MaterialLayerNumber = GetParam().slot;
  loader.materialToRender = {paint("red"), paint("blue")};
  world.step(kFrame);
  std::vector<std::string> names;
  for (auto* m : renderer.materials) names.push_back(m->name);
  EXPECT_EQ(names, GetParam().slotsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, MaterialMode,
    ::testing::Values(MaterialCase{1, 1, {"glass", "red", "tyres"}}, MaterialCase{2, 1, {"glass", "blue", "tyres"}},
                      MaterialCase{2, 0, {"blue", "body", "tyres"}}, MaterialCase{7, 2, {"glass", "body", "red"}},
                      // No such slot: the vehicle keeps its paint.
                      MaterialCase{2, 3, {"glass", "body", "tyres"}}, MaterialCase{2, -1, {"glass", "body", "tyres"}}),
    [](const auto& info) {
      return "Vehicle" + test_names::fromNumber(info.param.character) + "Slot" + test_names::fromNumber(info.param.slot);
    });

// The icon hidden is number 6 - hitCount: 1 hit hides health5, 3 hits hide health3 and 5 hits hide
// health1. Counts outside 1 to 5 hide none.
struct HealthCase {
  int hitCount;
  std::vector<bool> iconsShown;  // health1 to health5
};

void PrintTo(const HealthCase& c, std::ostream* out) { *out << c.hitCount << " hits"; }

class HealthDisplay : public VehicleDisplay, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthDisplay, HidesTheIconOfTheHitCount) {
  auto& display = world.createObject("Health").addComponent<UserHealth>();
  std::vector<engine::SceneObject*> icons;
  for (int i = 1; i <= 5; ++i) icons.push_back(&world.createObject("Icon" + std::to_string(i)));
  display.health1 = icons[0];
  display.health2 = icons[1];
  display.health3 = icons[2];
  display.health4 = icons[3];
  display.health5 = icons[4];
  GameConstants::of(world).hitCount = GetParam().hitCount;
  // Called once on a fresh display, so only the icon for this exact count goes. With 3 hits,
  // health5 and health4 stay visible because the calls for 1 and 2 hits never happened.
  display.changeHealth();
  std::vector<bool> shown;
  for (auto* icon : icons) shown.push_back(icon->activeSelf());
  EXPECT_EQ(shown, GetParam().iconsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, HealthDisplay,
    ::testing::Values(HealthCase{0, {true, true, true, true, true}}, HealthCase{1, {true, true, true, true, false}},
                      HealthCase{3, {true, true, false, true, true}}, HealthCase{5, {false, true, true, true, true}},
                      HealthCase{6, {true, true, true, true, true}}, HealthCase{-1, {true, true, true, true, true}}),
    [](const auto& info) { return "Hits" + test_names::fromNumber(info.param.hitCount); });

}  // namespace
}  // namespace gameplay_test
