#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "runtime/app/SceneView.h"
#include "runtime/screen/UiView.h"

namespace {

const char* kScene = R"({"materials": [{"name": "red", "colour": [1, 0, 0, 1]}],
 "objects": [
  {"name": "Main", "position": [0, 2, -5], "components": [{"type": "Camera"}]},
  {"name": "Final", "active": false, "position": [9, 9, 9], "components": [{"type": "Camera"}]},
  {"name": "Box", "components": [{"type": "MeshRenderer", "materials": ["red"]}]},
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
  SceneViewTest() {
    engine::Log::shared().clear();
    auto result = engine::SceneReader(world).readJson(nlohmann::json::parse(kScene), "view");
    EXPECT_TRUE(result.ok) << result.error;
    world.adopt(std::move(result.objects));
  }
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
  engine::SceneView view;
  engine::UiView uiView;
};

TEST_F(SceneViewTest, DrawsLiveRenderersWithTheirMaterialFromTheLiveCamera) {
  const auto frame = build();
  ASSERT_EQ(frame.items.size(), 1u);
  EXPECT_EQ(frame.items[0].material.baseColour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(frame.camera.positionMetres, glm::vec3(0, 2, -5));
}

TEST_F(SceneViewTest, ACameraSwitchedOnLaterTakesTheScreenAndHandsItBack) {
  world.find("Final")->setActive(true);
  EXPECT_EQ(build().camera.positionMetres, glm::vec3(9, 9, 9));
  world.find("Main")->getComponent<engine::Camera>()->depth = 1.0f;
  EXPECT_EQ(build().camera.positionMetres, glm::vec3(0, 2, -5));
  world.find("Main")->getComponent<engine::Camera>()->depth = 0.0f;
  world.find("Final")->setActive(false);
  EXPECT_EQ(build().camera.positionMetres, glm::vec3(0, 2, -5));
}

TEST_F(SceneViewTest, UiIsLaidOutForTheWindowAndButtonsMapToTheirComponents) {
  const auto ui = buildUi({2560, 1440});
  // The panel, then its button over it; the inactive panel is not drawn.
  ASSERT_EQ(ui.size(), 2u);
  const auto& panel = std::get<engine::UiPanel>(ui[0]);
  EXPECT_FLOAT_EQ(panel.rect.x, 20.0f);
  EXPECT_FLOAT_EQ(panel.rect.width, 400.0f);
  const auto& button = std::get<engine::UiButton>(ui[1]);
  EXPECT_EQ(button.label, "Go!");
  EXPECT_FLOAT_EQ(button.rect.x, 20.0f + 200.0f - 80.0f);
  EXPECT_EQ(uiView.buttonComponent(button.id), world.find("Canvas/Panel/Go")->getComponent<engine::Button>()->id());

  world.find("Canvas/Panel")->setActive(false);
  EXPECT_TRUE(buildUi({2560, 1440}).empty());
}

TEST_F(SceneViewTest, AButtonKeepsItsUiIdWhenAnotherAppearsBeforeIt) {
  const int before = std::get<engine::UiButton>(buildUi({1280, 720})[1]).id;
  world.find("Canvas/Early")->setActive(true);
  const auto ui = buildUi({1280, 720});
  ASSERT_EQ(ui.size(), 3u);
  const auto& go = std::get<engine::UiButton>(ui[2]);
  EXPECT_EQ(go.id, before) << "a press held on it stays on it";
  EXPECT_NE(std::get<engine::UiButton>(ui[0]).id, before);
  EXPECT_EQ(uiView.buttonComponent(go.id), world.find("Canvas/Panel/Go")->getComponent<engine::Button>()->id());
}

}  // namespace
