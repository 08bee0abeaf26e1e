#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiScale.h"
#include "runtime/screen/UiView.h"
#include "tests/common/ShippedUi.h"

namespace {

// Phones held sideways, in points (a browser's CSS pixels).
const std::vector<glm::ivec2> kPhones{{915, 412}, {844, 390}, {667, 375}, {740, 360}};

// A fingertip covers some 40 points; a control at the screen's edge (the
// HUD's, a menu's corner buttons) is drawn at least that large on a phone.
constexpr float kFingerPoints = 40.0f;

TEST(PhoneTouchTargets, EveryButtonOfEverySceneIsOnAPhonesScreenAndEveryEdgeControlFitsAFinger) {
  auto world = shipped_ui::makeWorld();
  int edgeControls = 0;
  for (const std::string& name : shipped_ui::sceneNames()) {
    const shipped_ui::Scene scene = shipped_ui::readScene(*world, name);
    for (const auto& object : scene.objects) {
      const engine::Canvas* canvas = shipped_ui::canvasOf(*object);
      if (!canvas || !object->getComponent<engine::Button>()) continue;
      for (const glm::ivec2 phone : kPhones) {
        const float w = static_cast<float>(phone.x);
        const float h = static_cast<float>(phone.y);
        const engine::ScreenRect r = engine::layoutRect(*object, w, h);
        const std::string where = name + ": " + object->path() + " at " + std::to_string(phone.x) + "x" + std::to_string(phone.y);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w + 0.01f && r.y + r.height <= h + 0.01f)
            << where << " lies at " << r.x << "," << r.y << " " << r.width << "x" << r.height << ", off the screen";
        const float fit = std::min(w / canvas->referenceWidth, h / canvas->referenceHeight);
        if (engine::UiScale::of(*object, fit) == 1.0f) continue;  // a centred card's
        ++edgeControls;
        EXPECT_GE(std::min(r.width, r.height), kFingerPoints) << where << " is " << r.width << "x" << r.height;
      }
    }
  }
  EXPECT_GT(edgeControls, 40) << "the HUD's and the menus' edge controls were found";
}

}  // namespace
