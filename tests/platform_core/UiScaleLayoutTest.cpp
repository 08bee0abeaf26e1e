/*
 * Lays out a box with two children on a 1280 x 720 canvas and checks their screen rectangles
 * before and after the box is scaled. The scale of a parent acts on its children's offsets, sizes
 * and margins, and the box shrinks towards its pivot in the middle of the canvas.
 */
#include "EngineFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiRect.h"

namespace {

// A 400 x 200 box in the middle of a 1280 x 720 canvas, with a 100 x 50
// label anchored at its top-left corner, 20 px in; drawn on a window of the
// reference size.
class UiScaleLayoutTest : public EngineFixture {
 protected:
  UiScaleLayoutTest() {
    auto& canvas = world().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& box = world().createObject("Box", &canvas);
    auto& boxRect = box.addComponent<engine::UiRect>();
    boxRect.size = {400, 200};
    auto& label = world().createObject("Label", &box);
    auto& labelRect = label.addComponent<engine::UiRect>();
    labelRect.anchor = {0, 0};
    labelRect.pivot = {0, 0};
    labelRect.offset = {20, 20};
    labelRect.size = {100, 50};
    auto& fill = world().createObject("Fill", &box);
    fill.addComponent<engine::UiRect>().stretch = true;
    // Taken off on each side: inside the 400 x 200 box the fill is 380 x 180.
    fill.getComponent<engine::UiRect>()->margin = 10;
  }
  engine::ScreenRect rectOf(const std::string& path) { return engine::layoutRect(*world().find(path), 1280, 720); }
  void scaleBox(float s) { world().find("Canvas/Box")->transform().setLocalScale({s, s, 1}); }
};

void expectRect(const engine::ScreenRect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(UiScaleLayoutTest, AScaledBoxShrinksAroundItsPivotWithEverythingOnIt) {
  // Centred: (1280 - 400) / 2 = 440 and (720 - 200) / 2 = 260.
  expectRect(rectOf("Canvas/Box"), 440, 260, 400, 200);
  expectRect(rectOf("Canvas/Box/Label"), 460, 280, 100, 50);
  expectRect(rectOf("Canvas/Box/Fill"), 450, 270, 380, 180);

  scaleBox(0.5f);
  expectRect(rectOf("Canvas/Box"), 540, 310, 200, 100);
  // The box now starts at 540, and the 20 px inset is halved with it: 540 + 10 = 550.
  expectRect(rectOf("Canvas/Box/Label"), 550, 320, 50, 25);
  expectRect(rectOf("Canvas/Box/Fill"), 545, 315, 190, 90);
  EXPECT_FLOAT_EQ(engine::uiScale(*world().find("Canvas/Box/Label")).y, 0.5f);
}

TEST_F(UiScaleLayoutTest, AScaleOfZeroLeavesAnEmptyRectangleAtThePivot) {
  scaleBox(0.0f);
  // The point left over is the pivot, the middle of the canvas, not the box's old corner.
  expectRect(rectOf("Canvas/Box"), 640, 360, 0, 0);
  expectRect(rectOf("Canvas/Box/Fill"), 640, 360, 0, 0);
}

}  // namespace
