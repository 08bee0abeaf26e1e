/*
 * Places a car and a bay in a fresh world, measures how they fit, and compares the angle and
 * sideways offset with a table of hand-worked placings. Each row goes through the same test body,
 * which sets both transforms before it calls the measurement. The car stands half a metre higher
 * and is pitched by 3 degrees in each row, so height or pitch leaking into the result would show.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "Assets/Scripts/scoring/BayFit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/common/TestCaseNames.h"

namespace {

// A car placed against a bay; both on the ground, yaw in degrees.
struct FitCase {
  const char* name;
  float bayYaw;
  engine::Vec3 bayAt;
  float carYaw;
  engine::Vec3 carAt;
  float angleDegrees;
  float offsetMetres;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class BayFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(BayFitTable, MeasuresAngleAndSidewaysOffset) {
  const FitCase& c = GetParam();
  engine::World world;
  engine::SceneObject& bay = world.createObject("Bay");
  engine::SceneObject& car = world.createObject("Car");
  bay.transform().setPosition(c.bayAt);
  bay.transform().setEulerAngles({0, c.bayYaw, 0});
  car.transform().setPosition(c.carAt);
  // A car pitched on its suspension is still judged from above.
  car.transform().setEulerAngles({3, c.carYaw, 0});

  const BayFit fit = BayFit::measure(car.transform(), bay.transform());
  EXPECT_NEAR(fit.angleDegrees, c.angleDegrees, 0.05f);
  EXPECT_NEAR(fit.offsetMetres, c.offsetMetres, 0.005f);
}

// The angle ignores which way the car faces: 178 against 0 gives 2. In TurnedBay the bay's axis
// runs along x, so the 1 m gap in x is ignored and the 0.25 m in z counts. In AngledBay, 1 m along
// x at 45 degrees is 0.7071 m sideways.
INSTANTIATE_TEST_SUITE_P(
    Placings, BayFitTable,
    ::testing::Values(FitCase{"Centred", 0, {0, 0, 10}, 0, {0, 0.5f, 9}, 0, 0},
                      // Along the bay's axis is no offset: only the sideways distance counts.
                      FitCase{"ShortOfTheEnd", 0, {0, 0, 10}, 0, {0, 0.5f, 7}, 0, 0},
                      FitCase{"AskewAndToTheRight", 0, {0, 0, 10}, 4, {0.3f, 0.5f, 10}, 4, 0.3f},
                      FitCase{"AskewTheOtherWay", 0, {0, 0, 10}, -7, {-0.2f, 0.5f, 10}, 7, 0.2f},
                      FitCase{"ReversedIn", 0, {0, 0, 10}, 178, {0.1f, 0.5f, 10}, 2, 0.1f},
                      FitCase{"TurnedBay", 90, {5, 0, 0}, 93, {4, 0.5f, 0.25f}, 3, 0.25f},
                      FitCase{"AcrossTheBay", 0, {0, 0, 10}, 90, {0, 0.5f, 10}, 90, 0},
                      FitCase{"AngledBay", 45, {0, 0, 0}, 45, {1, 0.5f, 0}, 0, 0.7071f}),
    [](const auto& info) { return test_names::fromText(info.param.name); });

}  // namespace
