/*
 * Loads the main menu and level selection scenes from the shipped assets, advances them one second
 * and checks the lot they stand on. Scenery is checked by counting active objects by name in the
 * world, while sky and lamps are checked in the FrameView that SceneView builds from it. Nothing
 * is rendered, so no window is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "runtime/app/SceneView.h"

namespace {

struct Backdrop {
  const char* scene;
};

// Lets GoogleTest print the scene's name when a case fails.
std::ostream& operator<<(std::ostream& out, const Backdrop& b) { return out << b.scene; }

// The menus that stand on a parking lot, loaded from the shipped files and
// looked at as the window would draw them a second in.
class MenuBackdropView : public ::testing::TestWithParam<Backdrop> {
 protected:
  MenuBackdropView() {
    engine::Log::shared().clear();
    engine::WorldSettings settings;
    settings.assetRoot = PARKING_SOURCE_DIR "/Assets";
    world = std::make_unique<engine::World>(settings);
    // GoogleTest's fatal ASSERT macros can't be used in a constructor, so a failed load is
    // recorded here and the set-up carries on.
    EXPECT_TRUE(world->loadSceneNow(GetParam().scene));
    world->advance(1.0f, 1.0f / 60.0f);
    engine::SceneView().build(*world, frame);
  }

  int count(const std::string& name) const {
    int n = 0;
    // Objects that are switched off, themselves or through a parent, don't count, since they
    // wouldn't be drawn.
    for (const engine::SceneObject* o : world->objects()) n += o->name() == name && o->activeInHierarchy() ? 1 : 0;
    return n;
  }

  std::unique_ptr<engine::World> world;
  engine::FrameView frame;
};

TEST_P(MenuBackdropView, ALotDressedAsTheLevelsAreUnderADuskSkyWithItsLampsLit) {
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
  // The levels' surround: asphalt, lamp posts, trees and buildings round numbered bays.
  EXPECT_EQ(count("Asphalt"), 1);
  EXPECT_GE(count("Lamp1"), 1);
  EXPECT_GE(count("Tree1"), 1);
  EXPECT_GE(count("Building1"), 1);
  EXPECT_GE(count("BayNumber"), 5);

  // The camera's clear colour serves as the sky overhead, compared below with the horizon by hue
  // and by the sum of the channels.
  const glm::vec4 horizon = frame.camera.horizonColour, zenith = frame.camera.clearColour;
  EXPECT_GT(horizon.x, horizon.z) << "the horizon glows warm";
  EXPECT_LT(zenith.x + zenith.y + zenith.z, horizon.x + horizon.y + horizon.z) << "the sky darkens overhead";
  EXPECT_GT(frame.lighting.sun.colour.x, frame.lighting.sun.colour.z) << "a low, warm sun";
  EXPECT_GE(frame.lighting.pointLights.size(), 4u) << "the lamps are lit";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuBackdropView, ::testing::Values(Backdrop{"MainMenu"}, Backdrop{"LevelSelection"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
