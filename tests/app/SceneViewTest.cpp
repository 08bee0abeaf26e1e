/*
 * Checks what a scene turns into when it is drawn. Each fixture parses a JSON scene into a World,
 * and its build helper asks one SceneView, which lives as long as the test, for a fresh FrameView
 * of draw items, camera and lighting; the first fixture also lays out UI through a UiView. The
 * tests change objects in the world between builds and compare the results, so what the views
 * carry over from call to call, such as motion and button ids, is under test too. A build
 * therefore counts as a frame, and how many are made matters.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/materials/Material.h"
#include "platform/materials/MaterialLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "runtime/app/MotionTracker.h"
#include "runtime/app/SceneView.h"
#include "runtime/screen/UiView.h"

namespace {

// Draw items come out in the order of this list, so Box is items[0] and Floor is items[1] in the
// tests; Hidden, being inactive, takes no place. Early stands before Panel, so switching it on
// moves the later UI items up by one.
const char* kScene = R"({"materials": [{"name": "red", "colour": [1, 0, 0, 1]},
                {"name": "blue", "colour": [0, 0, 1, 1]},
                {"name": "tint", "colour": [1, 1, 0, 0.25], "emissive": true, "tint": true}],
 "objects": [
  {"name": "Main", "position": [0, 2, -5], "components": [{"type": "Camera"}]},
  {"name": "Final", "active": false, "position": [9, 9, 9], "components": [{"type": "Camera"}]},
  {"name": "Box", "components": [{"type": "MeshRenderer", "materials": ["red"]}]},
  {"name": "Floor", "components": [{"type": "MeshRenderer", "materials": ["red"], "castShadows": false}]},
  {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "materials": ["red"]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Early", "active": false, "components": [{"type": "UiRect", "size": [50, 50]}, {"type": "Button"}]},
    {"name": "Panel", "components": [{"type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [10, 20], "size": [200, 100]},
                                     {"type": "Image", "colour": [0, 0, 1, 1]}],
     "children": [{"name": "Go", "components": [{"type": "UiRect", "size": [80, 40]},
                                                {"type": "Button", "label": "unused"},
                                                {"type": "Text", "text": "Go!"}]}]},
    {"name": "Closed", "active": false, "components": [{"type": "UiRect", "stretch": true}, {"type": "Image"}]}]}]})";

class SceneViewTest : public ::testing::Test {
 protected:
  // gtest's ASSERT macros cannot be used in a constructor, so a scene the reader rejects is
  // reported with its error and the test body still runs. Text that is not JSON at all makes parse
  // throw before that.
  SceneViewTest() {
    engine::Log::shared().clear();
    auto result = engine::SceneReader(world).readJson(nlohmann::json::parse(kScene), "view");
    EXPECT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
  }
  // Starts from an empty FrameView at each call, so a difference between two results comes from
  // the world or from what the view remembers.
  engine::FrameView build() {
    engine::FrameView frame;
    view.build(world, frame);
    return frame;
  }
  std::vector<engine::UiItem> buildUi(glm::ivec2 size) {
    std::vector<engine::UiItem> ui;
    uiView.build(world, size, ui);
    return ui;
  }
  engine::World world;
  // One view for the whole test: whether an item moves is judged against earlier builds, which a
  // new view would not know.
  engine::SceneView view;
  // Kept between layouts because the ids it gives to buttons and the canvases it remembers have to
  // outlive a single buildUi.
  engine::UiView uiView;
};

// Three renderers are in the scene and two are drawn, since Hidden's object is inactive. Of the
// two cameras only Main's object is active, so the frame takes its position.
TEST_F(SceneViewTest, DrawsLiveRenderersWithTheirMaterialFromTheLiveCamera) {
  const auto frame = build();
  ASSERT_EQ(frame.items.size(), 2u);
  EXPECT_EQ(frame.items[0].material.baseColour, glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(frame.items[0].castsShadow);
  EXPECT_FALSE(frame.items[1].castsShadow) << "the floor's renderer is marked as casting no shadow";
  EXPECT_EQ(frame.camera.positionMetres, glm::vec3(0, 2, -5));
}

// What moves is marked so from the frame it moves until it has stood still
// a while; the rest, from the first frame, stands still.
TEST_F(SceneViewTest, AnItemIsMovingFromItsMoveUntilItHasStoodStillAWhile) {
  engine::Transform& box = world.find("Box")->transform();
  // Every call builds one more frame, so merely asking lets time pass for the tracker.
  const auto boxMoving = [&] { return build().items[0].moving; };
  EXPECT_FALSE(boxMoving()) << "a loaded piece stands still";
  EXPECT_FALSE(build().items[1].moving);
  box.setPosition({1, 0, 0});
  EXPECT_TRUE(boxMoving());
  EXPECT_FALSE(build().items[1].moving) << "the floor did not move";
  // Count the build that first sees the move as 0. The floor check above was build 1, so the loop
  // begins at 2 and ends at kStillFrames - 1. If kStillFrames were 5, builds 0 to 4 would say
  // moving and build 5 still. One more build() put in between would shift the count and fail the
  // test.
  for (std::uint64_t i = 2; i < engine::MotionTracker::kStillFrames; ++i) EXPECT_TRUE(boxMoving()) << i;
  EXPECT_FALSE(boxMoving()) << "still again";
  // A move after the rest has to start the count again.
  box.setPosition({2, 0, 0});
  EXPECT_TRUE(boxMoving());
}

// A tint over a shape draws the shape's own material drawn towards the
// tint's colour, lit, until another material replaces it.
TEST_F(SceneViewTest, ATintIsLaidOverTheShapesOwnMaterial) {
  auto* box = world.find("Box")->getComponent<engine::MeshRenderer>();
  engine::Material* tint = world.materials().find("tint");
  box->setMaterial(tint);
  box->setMaterial(tint);  // a second blink chain over the first
  const engine::SurfaceMaterial tinted = build().items[0].material;
  // Each colour channel goes from the shape's value towards the tint's by the tint's alpha: green
  // is 0 + (1 - 0) * 0.25 = 0.25, while red is 1 in both. The result's alpha stays the shape's 1.
  // Had the second setMaterial laid the tint over an already tinted red, green would be 0.25 +
  // 0.75 * 0.25 = 0.4375.
  EXPECT_EQ(tinted.baseColour, glm::vec4(1.0f, 0.25f, 0.0f, 1.0f)) << "red a quarter of the way to yellow";
  EXPECT_GT(tinted.emission, 0.0f);
  EXPECT_LT(tinted.emission, 1.0f) << "a glow, not a flat colour";

  box->setMaterial(world.materials().find("blue"));
  EXPECT_EQ(build().items[0].material.baseColour, glm::vec4(0, 0, 1, 1));
  // The covered material is now blue, not the red the renderer was loaded with: red and green rise
  // from 0 to 0.25 and blue falls from 1 to 0.75.
  box->setMaterial(tint);
  EXPECT_EQ(build().items[0].material.baseColour, glm::vec4(0.25f, 0.25f, 0.75f, 1.0f)) << "over what it covers now";
}

TEST_F(SceneViewTest, ACameraSwitchedOnLaterTakesTheScreenAndHandsItBack) {
  // The scene gives neither camera a depth and Main stays active, so two live cameras compete on
  // equal terms here.
  world.find("Final")->setActive(true);
  EXPECT_EQ(build().camera.positionMetres, glm::vec3(9, 9, 9));
  // A greater depth outweighs having been switched on later: Main wins although Final is still
  // active.
  world.find("Main")->getComponent<engine::Camera>()->depth = 1.0f;
  EXPECT_EQ(build().camera.positionMetres, glm::vec3(0, 2, -5));
  // With the depths level again, Final's going inactive is the only reason left for Main to have
  // the screen.
  world.find("Main")->getComponent<engine::Camera>()->depth = 0.0f;
  world.find("Final")->setActive(false);
  EXPECT_EQ(build().camera.positionMetres, glm::vec3(0, 2, -5));
}

TEST_F(SceneViewTest, UiIsLaidOutForTheWindowAndButtonsMapToTheirComponents) {
  // This window gives a scale of 2: Panel's offset of 10 becomes 20 and its width of 200 becomes
  // 400.
  const auto ui = buildUi({2560, 1440});
  // The panel, then its button over it; the inactive panel is not drawn.
  ASSERT_EQ(ui.size(), 2u);
  // std::get throws when the item is of another kind, so the two calls also check that the panel
  // comes first and the button after it.
  const auto& panel = std::get<engine::UiPanel>(ui[0]);
  EXPECT_FLOAT_EQ(panel.rect.x, 20.0f);
  EXPECT_FLOAT_EQ(panel.rect.width, 400.0f);
  const auto& button = std::get<engine::UiButton>(ui[1]);
  // The words come from the Text component on the same object; the Button's own label, "unused" in
  // the scene, must not show.
  EXPECT_EQ(button.label, "Go!");
  // Go names neither anchor nor pivot and sits centred in its parent: the panel's left edge at 20,
  // plus half its width of 400, less half the button's scaled width of 160.
  EXPECT_FLOAT_EQ(button.rect.x, 20.0f + 200.0f - 80.0f);
  // buttonComponent leads from the id in the laid-out item back to the component that a press has
  // to reach.
  EXPECT_EQ(uiView.buttonComponent(button.id), world.find("Canvas/Panel/Go")->getComponent<engine::Button>()->id());

  // Switching Panel off takes its child Go along; Early and Closed are inactive already, so
  // nothing is left to draw.
  world.find("Canvas/Panel")->setActive(false);
  EXPECT_TRUE(buildUi({2560, 1440}).empty());
}

TEST_F(SceneViewTest, AButtonKeepsItsUiIdWhenAnotherAppearsBeforeIt) {
  // Item 0 is the panel, so Go's button is item 1 here and becomes item 2 once Early is laid out
  // first.
  const int before = std::get<engine::UiButton>(buildUi({1280, 720})[1]).id;
  world.find("Canvas/Early")->setActive(true);
  const auto ui = buildUi({1280, 720});
  ASSERT_EQ(ui.size(), 3u);
  const auto& go = std::get<engine::UiButton>(ui[2]);
  EXPECT_EQ(go.id, before) << "a press held on it stays on it";
  // Ids handed out afresh by order among the buttons would give Early's button the one Go had.
  EXPECT_NE(std::get<engine::UiButton>(ui[0]).id, before);
  EXPECT_EQ(uiView.buttonComponent(go.id), world.find("Canvas/Panel/Go")->getComponent<engine::Button>()->id());
}

// The view remembers which objects hold a canvas between frames; a canvas
// made, given to an object or destroyed after a layout must show (or go) in
// the next one.
TEST_F(SceneViewTest, ACanvasThatJoinsOrLeavesTheSceneShowsInTheNextLayout) {
  // After this first layout the view has something to remember, so the later ones test whether its
  // memory is brought up to date.
  ASSERT_EQ(buildUi({1280, 720}).size(), 2u);
  auto& popup = world.createObject("Popup");
  auto& panel = world.createObject("Panel", &popup);
  panel.addComponent<engine::UiRect>();
  panel.addComponent<engine::Image>();
  EXPECT_EQ(buildUi({1280, 720}).size(), 2u) << "no canvas yet: the panel is not UI";
  popup.addComponent<engine::Canvas>();
  // Panel and Go from the loaded canvas, and the popup's panel as the third.
  EXPECT_EQ(buildUi({1280, 720}).size(), 3u);
  // Panel and Go leave with the canvas object they hang under. The world is stepped once between
  // the destroy and the next layout.
  world.destroy(*world.find("Canvas"));
  world.step(0.02f);
  EXPECT_EQ(buildUi({1280, 720}).size(), 1u) << "only the popup's panel is left";
}

}  // namespace

namespace {

// A lot under the scene's own day environment, with a level group that
// carries a night of its own, a lamp, a headlight and a painted number.
const char* kEnvironmentScene = R"({"materials": [{"name": "paint", "texture": "bay_number_7", "decal": true},
                                                   {"name": "grey", "colour": [0.5, 0.5, 0.5, 1]}],
 "objects": [
  {"name": "Main", "components": [{"type": "Camera", "clearColour": [0.4, 0.6, 0.9, 1]}]},
  {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "Light", "kind": "directional", "intensity": 1.0}]},
  {"name": "Sky", "components": [{"type": "Environment", "fogStart": 30, "fogEnd": 90}]},
  {"name": "Ground", "components": [{"type": "MeshRenderer", "materials": ["grey"]}]},
  {"name": "Number", "components": [{"type": "MeshRenderer", "mesh": "plane", "materials": ["paint"]}]},
  {"name": "Level", "active": false, "children": [
    {"name": "Night", "components": [{"type": "Environment", "timeOfDay": "night"}]},
    {"name": "Headlight", "position": [0, 1, 2], "rotation": [10, 90, 0],
     "components": [{"type": "Light", "kind": "spot", "range": 25, "spotAngle": 60}]}]}]})";

// Level is inactive on load, so each test begins by day; the night and its headlight come in only
// when a test switches Level on.
class EnvironmentViewTest : public ::testing::Test {
 protected:
  EnvironmentViewTest() {
    auto result = engine::SceneReader(world).readJson(nlohmann::json::parse(kEnvironmentScene), "environment");
    EXPECT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
  }
  engine::FrameView build() {
    engine::FrameView frame;
    view.build(world, frame);
    return frame;
  }
  engine::World world;
  engine::SceneView view;
};

TEST_F(EnvironmentViewTest, TheSceneEnvironmentSetsTheFogAndADayLooksAsTheCameraSays) {
  const auto frame = build();
  EXPECT_TRUE(frame.lighting.fog.enabled);
  EXPECT_FLOAT_EQ(frame.lighting.fog.startMetres, 30.0f);
  EXPECT_FLOAT_EQ(frame.lighting.fog.endMetres, 90.0f);
  EXPECT_EQ(frame.camera.clearColour, glm::vec4(0.4f, 0.6f, 0.9f, 1.0f));
  EXPECT_FLOAT_EQ(frame.lighting.sun.intensity, 1.0f);
  EXPECT_EQ(frame.lighting.starBrightness, 0.0f);
  EXPECT_TRUE(frame.lighting.spotLights.empty());
}

TEST_F(EnvironmentViewTest, ALevelWithANightOfItsOwnDarkensSkyAndSunUntilItEnds) {
  world.find("Level")->setActive(true);
  const auto night = build();
  // Adds red, green and blue and leaves alpha out. The camera's own clear colour comes to 0.4 +
  // 0.6 + 0.9 = 1.9, far above the night's limit of 0.3.
  const auto brightness = [](glm::vec4 c) { return c.x + c.y + c.z; };
  EXPECT_LT(brightness(night.camera.clearColour), 0.3f);
  EXPECT_LT(brightness(night.camera.horizonColour), 0.5f);
  EXPECT_LT(night.lighting.sun.intensity, 0.3f);
  EXPECT_GT(night.lighting.starBrightness, 0.0f);
  // The level's environment replaces the scene's whole: its fog is its own.
  EXPECT_FLOAT_EQ(night.lighting.fog.startMetres, 60.0f);

  // Nothing of the night may stick: with the same view the sun is back at 1.0, and the horizon
  // equals that of a default FrameCamera.
  world.find("Level")->setActive(false);
  const auto day = build();
  EXPECT_FLOAT_EQ(day.lighting.sun.intensity, 1.0f);
  EXPECT_EQ(day.lighting.starBrightness, 0.0f);
  EXPECT_EQ(day.camera.horizonColour, engine::FrameCamera{}.horizonColour);
}

TEST_F(EnvironmentViewTest, ASpotLightShinesAlongItsObjectsForwardAxis) {
  world.find("Level")->setActive(true);
  const auto frame = build();
  ASSERT_EQ(frame.lighting.spotLights.size(), 1u);
  const engine::SpotLight& spot = frame.lighting.spotLights[0];
  EXPECT_EQ(spot.positionMetres, glm::vec3(0, 1, 2));
  // Yaw 90 turns forward to +x, pitch 10 tips it down.
  EXPECT_NEAR(spot.direction.x, std::cos(glm::radians(10.0f)), 1e-4f);
  // With these angles the direction is about (0.985, -0.174, 0); the tolerance leaves room for
  // rounding in the rotation.
  EXPECT_NEAR(spot.direction.y, -std::sin(glm::radians(10.0f)), 1e-4f);
  EXPECT_NEAR(spot.direction.z, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(spot.rangeMetres, 25.0f);
  EXPECT_FLOAT_EQ(spot.coneAngleDegrees, 60.0f);
  // The headlight is listed as a spot light only, not as a point light as well.
  EXPECT_TRUE(frame.lighting.pointLights.empty());
}

// Number's renderer says nothing about shadows or blending; both follow from the decal flag of its
// material. Ground, with a plain material, shows the usual values beside it.
TEST_F(EnvironmentViewTest, PaintIsStretchedOnceOverItsShapeBlendedAndCastsNoShadow) {
  const auto frame = build();
  ASSERT_EQ(frame.items.size(), 2u);
  const engine::DrawItem& ground = frame.items[0];
  const engine::DrawItem& paint = frame.items[1];
  EXPECT_FALSE(ground.material.blended);
  EXPECT_TRUE(ground.castsShadow);
  EXPECT_TRUE(paint.material.blended);
  EXPECT_FALSE(paint.castsShadow);
  EXPECT_EQ(paint.material.mapping, engine::TextureMapping::MeshUv);
  EXPECT_EQ(paint.material.texture, "bay_number_7");
}

}  // namespace
