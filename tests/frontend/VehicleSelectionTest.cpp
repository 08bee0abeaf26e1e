/*
 * Pages through the vehicle chooser and checks the number it holds, the name and model on display,
 * and what the select and back buttons do. The number follows a press at once, while the display
 * is read after a further frame. Numbers above 2 can come in from the showroom; the chooser keeps
 * them but has no display of its own for them. The last test runs SelectVehicle alone in a bare
 * world, without a scene.
 */
#include <string>
#include <vector>

#include "Assets/Scripts/vehicles/SelectVehicle.h"
#include "Assets/Scripts/vehicles/VehicleSelection.h"
#include "tests/frontend/FrontendFixture.h"

class VehicleSelectionTest : public FrontendFixture {
 protected:
  // Looked up at each call, so it belongs to the scene now open. The object must carry the
  // component, as the pointer is dereferenced unchecked.
  VehicleSelection& chooser() { return *at("ChooserController").getComponent<VehicleSelection>(); }
  // What the player sees once the frame has followed the number.
  std::string display() {
    world().step(kFrame);
    const bool large = shown("Stand/LargeCar"), small = shown("Stand/SmallCar");
    // Name and models are joined so that one comparison covers both: "Luxury Saloon large" is
    // right for vehicle 1, and two models on show at once would read " large small".
    return textOf("Canvas/NameBadge/CarName") + (large ? " large" : "") + (small ? " small" : "");
  }
};

TEST_F(VehicleSelectionTest, OpensOnTheChosenVehicleWithItsModelAndName) {
  open("VehicleSelection");
  EXPECT_EQ(display(), "Luxury Saloon large");
  click("Canvas/NextButton");
  EXPECT_EQ(display(), "HunchBack Coupe small");
  EXPECT_EQ(clicks(), 0) << "paging plays no click";
}

// `numbers` holds the expected vehicle number after each press, so it is as long as `presses`.
struct StepCase {
  const char* name;
  int startVehicle;
  const char* presses;  // n: next, p: previous
  std::vector<int> numbers;
  friend void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }
};

class ChooserSteps : public VehicleSelectionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ChooserSteps, NextWrapsAfterTwoAndPreviousStopsAtOne) {
  GameConstants::of(world()).activeCharacter = GetParam().startVehicle;
  open("VehicleSelection");
  std::vector<int> numbers;
  for (const char* p = GetParam().presses; *p; ++p) {
    click(*p == 'n' ? "Canvas/NextButton" : "Canvas/PrevButton");
    numbers.push_back(chooser().currentCar);
  }
  EXPECT_EQ(numbers, GetParam().numbers);
}

// Next leads from 2 and from 5 to 1. Previous goes down one at a time and stays at 1: from 5 it
// gives 4, 3, 2, and from 2 it gives 1, 1.
INSTANTIATE_TEST_SUITE_P(Presses, ChooserSteps,
                         ::testing::Values(StepCase{"NextFromOne", 1, "nn", {2, 1}},
                                           StepCase{"PrevFromTwo", 2, "pp", {1, 1}},
                                           StepCase{"NextFromShowroomFive", 5, "n", {1}},
                                           StepCase{"PrevFromShowroomFive", 5, "ppp", {4, 3, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleSelectionTest, AShowroomVehicleLeavesTheDisplayAsTheSceneHasIt) {
  GameConstants::of(world()).activeCharacter = 5;
  open("VehicleSelection");
  EXPECT_EQ(display(), "Luxury Saloon large");
  EXPECT_EQ(chooser().currentCar, 5);
  // Three presses take the number from 5 over 4 and 3 to 2, which has a name and model to show.
  click("Canvas/PrevButton");
  click("Canvas/PrevButton");
  click("Canvas/PrevButton");
  EXPECT_EQ(display(), "HunchBack Coupe small");
}

TEST_F(VehicleSelectionTest, TakingAVehicleOpensTheLevelsAtOnce) {
  open("VehicleSelection");
  click("Canvas/NextButton");
  click("Canvas/SelectButton");
  EXPECT_EQ(GameConstants::of(world()).activeCharacter, 2);
  // The single click sound is that of the select button, since paging is silent.
  EXPECT_EQ(clicks(), 1);
  world().step(kFrame);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(VehicleSelectionTest, TheBackButtonReturnsToTheMenuAtOnce) {
  open("VehicleSelection");
  click("Canvas/BackButton");
  world().step(kFrame);
  EXPECT_EQ(scene(), "MainMenu");
}

class SelectVehicleModels : public ::testing::TestWithParam<int> {};

TEST_P(SelectVehicleModels, VehicleOneIsTheLargeModelAndEveryOtherTheSmallOne) {
  engine::World world;
  GameConstants::of(world).activeCharacter = GetParam();
  engine::SceneObject& large = world.createObject("Large");
  engine::SceneObject& small = world.createObject("Small");
  engine::SceneObject& holder = world.createObject("Holder");
  // Inactive until both models are assigned, so that the component does not start with empty
  // pointers.
  holder.setActive(false);
  auto& select = holder.addComponent<SelectVehicle>();
  select.largeCar = &large;
  select.smallCar = &small;
  holder.setActive(true);
  world.step(0.02f);
  EXPECT_EQ(large.activeSelf(), GetParam() == 1);
  EXPECT_EQ(small.activeSelf(), GetParam() != 1);
}

INSTANTIATE_TEST_SUITE_P(ActiveCharacter, SelectVehicleModels, ::testing::Values(1, 2, 7),
                         [](const auto& info) { return "Vehicle" + std::to_string(info.param); });
