/*
 * Checks that corner controls are enlarged on small windows while centred cards keep the plain
 * scale. The plain fit is the smaller of width / 1280 and height / 720, and growthFor turns it
 * into an extra factor. One test checks that factor alone; the other lays out a small canvas,
 * built in the fixture's constructor, for each window of the same table.
 */
#include "EngineFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScale.h"

namespace {

using engine::UiScale;

struct WindowCase {
  float width;
  float height;
  // Expected factor on top of the fit, not the final scale. For 844 x 390 the fit is 390 / 720 =
  // 0.5417, and 0.5417 * 1.2 gives 0.65.
  float growth;
};

// Window sizes in points: desktop windows, and phones held sideways as a
// browser sees them (CSS pixels).
const WindowCase kWindows[] = {
    {1280, 720, 1.0f},   {1920, 1080, 1.0f}, {854, 480, 1.0f},  // 854 x 480: just comfortable
    {915, 412, 1.1359f},                                          // a large phone
    {844, 390, 1.2f},                                             // a common one
    {667, 375, 1.248f},                                           // a small one
    {740, 360, 1.3f},                                             // smaller: as far as it goes
    {2560, 412, 1.1359f},                                         // the short side decides
};

TEST(UiScaleGrowth, ControlsGrowOnlyOnASmallScreenAndNoFurtherThanTheLimit) {
  for (const WindowCase& w : kWindows) {
    const float fit = std::min(w.width / 1280.0f, w.height / 720.0f);
    EXPECT_NEAR(UiScale::growthFor(fit), w.growth, 1e-4f) << w.width << "x" << w.height;
  }
  // A fit of 0 must give the neutral factor, not the limit that the smallest screens get.
  EXPECT_FLOAT_EQ(UiScale::growthFor(0.0f), 1.0f) << "a window of no size";
}

// A HUD: a 64 x 64 button in the bottom-right corner, 20 px in, with a
// label on it; and a centred 640 x 500 card with a button of its own.
class PhoneLayout : public EngineFixture {
 protected:
  PhoneLayout() {
    auto& canvas = world().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& hud = world().createObject("Hud", &canvas);
    hud.addComponent<engine::UiRect>().stretch = true;
    // Anchor and pivot {1, 1} tie the button's bottom-right corner to that of the HUD, and since y
    // grows downwards, negative offsets move it inwards.
    auto& corner = add("Button", hud, {1, 1}, {1, 1}, {-20, -20}, {64, 64});
    auto& label = world().createObject("Label", &corner);
    label.addComponent<engine::UiRect>().stretch = true;
    label.getComponent<engine::UiRect>()->margin = 8;
    auto& card = add("Card", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 500});
    add("Ok", card, {0.5f, 1}, {0.5f, 1}, {0, -20}, {380, 74});
  }
  engine::SceneObject& add(const std::string& name, engine::SceneObject& parent, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size) {
    auto& o = world().createObject(name, &parent);
    auto& rect = o.addComponent<engine::UiRect>();
    rect.anchor = anchor;
    rect.pivot = pivot;
    rect.offset = offset;
    rect.size = size;
    return o;
  }
  // The path must name an existing object, as the result of find is dereferenced unchecked.
  engine::ScreenRect at(const std::string& path, const WindowCase& w) {
    return engine::layoutRect(*world().find(path), w.width, w.height);
  }
};

TEST_F(PhoneLayout, CornerControlsGrowIntoTheScreenWithWhatIsOnThemAndCentredCardsKeepTheirScale) {
  for (const WindowCase& w : kWindows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(w.width)) + "x" + std::to_string(static_cast<int>(w.height)));
    const float fit = std::min(w.width / 1280.0f, w.height / 720.0f);
    const float grown = fit * w.growth;
    const engine::ScreenRect button = at("Canvas/Hud/Button", w);
    EXPECT_NEAR(button.width, 64 * grown, 1e-3f);
    // The gap to the edge scales along with the button: on 844 x 390 it is 20 * 0.65 = 13.
    EXPECT_NEAR(button.x + button.width, w.width - 20 * grown, 1e-3f) << "still in its corner";
    EXPECT_NEAR(button.y + button.height, w.height - 20 * grown, 1e-3f);
    const engine::ScreenRect label = at("Canvas/Hud/Button/Label", w);
    EXPECT_NEAR(label.x - button.x, 8 * grown, 1e-3f) << "what is on it grows with it";
    EXPECT_NEAR(engine::canvasScale(*world().find("Canvas/Hud/Button/Label"), w.width, w.height), grown, 1e-4f);

    const engine::ScreenRect card = at("Canvas/Card", w);
    EXPECT_NEAR(card.width, 640 * fit, 1e-3f);
    // A button inside a card takes the card's plain scale, so it cannot outgrow the card.
    EXPECT_NEAR(at("Canvas/Card/Ok", w).width, 380 * fit, 1e-3f);
    EXPECT_NEAR(engine::canvasScale(*world().find("Canvas/Card/Ok"), w.width, w.height), fit, 1e-5f);
  }
}

}  // namespace
