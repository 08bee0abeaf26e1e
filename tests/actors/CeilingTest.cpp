#include <gtest/gtest.h>

#include "ActorsFixture.h"
#include "Assets/Scripts/props/Ceiling.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace actors_test {
namespace {

// A roof slab 0.3 m thick whose underside is 5.5 m up, with a beam drawn
// below it, and the main camera under it.
class CeilingTest : public ActorsFixture {
 protected:
  CeilingTest() {
    auto& roof = object("Roof", {0.0f, 5.65f, 0.0f});
    roof.transform().setLocalScale({20.0f, 0.3f, 20.0f});
    slab = &roof.addComponent<engine::MeshRenderer>();
    beam = &object("Beam", {0.0f, -1.0f, 0.0f}, &roof).addComponent<engine::MeshRenderer>();
    ceiling = &roof.addComponent<Ceiling>();
    mainCam = &object("MainCam", {0.0f, 4.5f, -8.0f}).addComponent<engine::Camera>();
  }
  bool drawn() const { return slab->enabled() && beam->enabled(); }
  bool hidden() const { return !slab->enabled() && !beam->enabled(); }

  engine::MeshRenderer* slab = nullptr;
  engine::MeshRenderer* beam = nullptr;
  Ceiling* ceiling = nullptr;
  engine::Camera* mainCam = nullptr;
};

TEST_F(CeilingTest, IsDrawnFromBelowAndHiddenFromAboveItsUnderside) {
  frames(2);
  EXPECT_TRUE(drawn());
  mainCam->transform().setPosition({0.0f, 5.6f, 0.0f});  // in the slab: above its underside
  frames(1);
  EXPECT_TRUE(hidden());
  mainCam->transform().setPosition({0.0f, 20.0f, 0.0f});
  frames(1);
  EXPECT_TRUE(hidden());
  mainCam->transform().setPosition({0.0f, 4.5f, -8.0f});
  frames(1);
  EXPECT_TRUE(drawn()) << "shown again once the view is back under the roof";
}

// What counts is the camera on screen: a higher camera of lower depth does
// not hide it, one of higher depth (a view switched on over the main one) does.
TEST_F(CeilingTest, FollowsTheCameraThatRenders) {
  auto* high = &object("HighCam", {0.0f, 30.0f, 0.0f}).addComponent<engine::Camera>();
  high->depth = -1.0f;
  frames(1);
  EXPECT_TRUE(drawn());
  high->depth = 2.0f;
  frames(1);
  EXPECT_TRUE(hidden());
  high->object().setActive(false);
  frames(1);
  EXPECT_TRUE(drawn());
}

}  // namespace
}  // namespace actors_test
