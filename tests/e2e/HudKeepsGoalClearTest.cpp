#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scripts/cameras/CameraView.h"
#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "Assets/Scripts/gameplay/LevelManager.h"
#include "Assets/Scripts/gameplay/Obstacles.h"
#include "Assets/Scripts/hud/LevelGoals.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "LevelDriveFixture.h"
#include "platform/bodies/Collider.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/common/TestCaseNames.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Points spread through a box of an object's local space (a unit cube for a
// scaled marking, a collider's box), in world space.
std::vector<Vec3> pointsThrough(const engine::Transform& transform, const Vec3& centre, const Vec3& size) {
  constexpr int kSteps = 8;
  std::vector<Vec3> points;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      for (int k = 0; k <= kSteps; k += kSteps / 2) {
        const Vec3 unit{i / float(kSteps) - 0.5f, k / float(kSteps) - 0.5f, j / float(kSteps) - 0.5f};
        points.push_back(transform.transformPoint(centre + unit * size));
      }
    }
  }
  return points;
}

// What the player must see when the HUD first shows: the painted bay of the
// level's parking spot, or where a spot is not yet shown (routes, cut-scenes,
// pick-ups) the trigger of the goal the guide arrow points to.
struct Goal {
  std::string name;
  std::vector<Vec3> points;
};

std::optional<Goal> bayOfActiveSpot(engine::SceneObject& level) {
  for (Obstacles* zone : level.getComponentsInChildren<Obstacles>()) {
    if (!zone->object().compareTag("End") || !zone->object().parent()) continue;
    for (engine::Transform* part : zone->object().parent()->transform().children()) {
      if (part->object().name() == "Surface") {
        return Goal{zone->object().parent()->path(), pointsThrough(*part, Vec3{0.0f}, Vec3{1.0f})};
      }
    }
  }
  return std::nullopt;
}

std::optional<Goal> firstGoal(engine::World& world, LevelManager& loader, const Vec3& car) {
  engine::SceneObject* level = loader.levels.at(GameConstants::of(world).activeLevel - 1);
  if (std::optional<Goal> bay = bayOfActiveSpot(*level)) return bay;
  const std::optional<LevelGoals> goals = LevelGoals::ofPlayedLevel(&loader);
  const std::optional<LevelGoals::Place> place = goals ? goals->currentPlace(world, car) : std::nullopt;
  if (!place) return std::nullopt;
  engine::SceneObject& goal = place->component->object();
  const auto* box = goal.getComponent<engine::BoxCollider>();
  if (!box) return std::nullopt;
  return Goal{goal.path(), pointsThrough(goal.transform(), box->center, box->size)};
}

// Every HUD element on screen: each live rectangle of the in-game screen
// layer that draws or takes a press.
struct Element {
  std::string path;
  engine::ScreenRect rect;
};

std::vector<Element> hudElements(engine::SceneObject& canvas, const Vec2& screen) {
  std::vector<Element> elements;
  for (engine::UiRect* rect : canvas.getComponentsInChildren<engine::UiRect>()) {
    engine::SceneObject& o = rect->object();
    if (!o.getComponent<engine::Image>() && !o.getComponent<engine::Text>() && !o.getComponent<engine::Button>()) continue;
    elements.push_back({o.path(), engine::layoutRect(o, screen.x, screen.y)});
  }
  return elements;
}

struct View {
  const char* name;
  CameraView::Mode mode;
};
const View kViews[] = {{"chase", CameraView::Mode::Follow}, {"top-down", CameraView::Mode::TopDown}};
const Vec2 kScreens[] = {{1280.0f, 720.0f}, {1920.0f, 1080.0f}, {854.0f, 480.0f}};

// The shipped gameplay scene on one level, in each view the player can start
// it in, at the moment the HUD first shows: the opening mission message has
// shrunk away (5.7 s after the start), the chase camera has settled behind
// the car, which has not moved yet. No HUD element may then lie over the goal.
class HudKeepsGoalClear : public e2e::LevelDriveFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HudKeepsGoalClear, NoElementCoversTheGoalWhenTheHudFirstShows) {
  const int level = GetParam();
  for (const View& view : kViews) {
    startLevel(level, [&](engine::World& w) {
      engine::WorldStore::of(w).setInt(GameConstants::cameraView, static_cast<int>(view.mode));
    });
    world->advance(5.0f, kFrame);
    auto* gpm = world->findObjectOfType<GamePlayManager>();
    ASSERT_NE(gpm, nullptr);
    ASSERT_TRUE(gpm->mainCanvas->activeInHierarchy()) << "the HUD shows once the opening message has gone";
    const std::optional<Goal> goal = firstGoal(*world, *world->findObjectOfType<LevelManager>(), car->transform().position());
    ASSERT_TRUE(goal) << "level " << level << " sends the player nowhere";

    for (const Vec2& screen : kScreens) {
      world->input().setScreenSize(screen);
      world->step(kFrame);
      const engine::Camera* camera = engine::Camera::rendering(*world);
      ASSERT_NE(camera, nullptr);
      std::ostringstream covered;
      for (const Element& element : hudElements(*gpm->mainCanvas, screen)) {
        for (const Vec3& point : goal->points) {
          const Vec3 p = camera->worldToScreenPoint(point, screen);
          if (p.z <= camera->nearClip || !element.rect.contains({p.x, p.y})) continue;
          covered << "\n  " << element.path << " at (" << element.rect.x << ", " << element.rect.y << ", "
                  << element.rect.width << " x " << element.rect.height << ") covers (" << p.x << ", " << p.y << ")";
          break;
        }
      }
      EXPECT_TRUE(covered.str().empty()) << "level " << level << ", " << view.name << " view, " << screen.x << "x"
                                         << screen.y << ": the HUD covers " << goal->name << covered.str();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HudKeepsGoalClear, e2e::LevelDriveFixture::everyLevel(),
                         [](const auto& info) { return "Level" + test_names::fromNumber(info.param); });

}  // namespace
