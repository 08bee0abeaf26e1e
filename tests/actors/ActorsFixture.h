#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Assets/Scripts/state/GameConstants.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Rigidbody.h"
#include "platform/log/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace actors_test {

inline constexpr float kFrame = 0.02f;

// A fresh world, an empty log and the level flags of a new level run;
// time is stepped by hand in frames of kFrame.
class ActorsFixture : public ::testing::Test {
 protected:
  ActorsFixture() : world_(std::make_unique<engine::World>()) {
    engine::Log::shared().clear();
    GameConstants::of(world()).activeLevel = 1;
    GameConstants::of(world()).isLevelFail = false;
    GameConstants::of(world()).firstObjectiveCleared = false;
  }
  ~ActorsFixture() override {
    world_.reset();
  }

  engine::World& world() { return *world_; }
  engine::SceneObject& object(const std::string& name, engine::Vec3 at = {}, engine::SceneObject* parent = nullptr) {
    auto& o = world().createObject(name, parent);
    o.transform().setPosition(at);
    return o;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world().step(kFrame);
  }
  // Steps until `seconds` of game time have passed since the world began
  // (scaled clock), so a test reads as the timeline it checks.
  void until(float seconds) {
    while (world().time().scaledSeconds + 1e-4 < seconds) world().step(kFrame);
  }

  // A kinematic box with a solid or trigger collider, moved by the test.
  engine::SceneObject& body(const std::string& name, const std::string& tag, engine::Vec3 at, bool trigger = false,
                            engine::Vec3 size = {1, 1, 1}) {
    auto& o = object(name, at);
    o.setTag(tag);
    o.addComponent<engine::Rigidbody>().setKinematic(true);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }

 private:
  std::unique_ptr<engine::World> world_;
};

}  // namespace actors_test
