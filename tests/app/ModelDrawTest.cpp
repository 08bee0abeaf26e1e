/*
 * Renders small scenes of shipped models and judges them by the colours of the pixels read back.
 * The window and renderer are shared by the whole suite, while each test gets its own world with a
 * camera, a sun and the saloon. A test changes materials or objects in that world, calls draw, and
 * counts the pixels that match a colour rule. Thresholds are shares of the picture, which has 200
 * x 120 = 24000 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/materials/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "runtime/app/SceneView.h"
#include "runtime/image/Screenshot.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/OffscreenWindow.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;

// The shipped saloon seen side on from 6 m, drawn through the scene view and
// the renderer into a real window, then read back.
class ModelDrawTest : public ::testing::Test {
 protected:
  // The window comes first because the renderer needs the graphics context that it opens.
  static void SetUpTestSuite() {
    window_ = engine::testing_support::openOffscreenWindow(kWidth, kHeight);
    renderer_ = std::make_unique<engine::Renderer>();
  }
  // The reverse of the set-up: the renderer goes while the window's context still exists.
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }

  ModelDrawTest() : world_(settings()) {
    engine::Log::shared().clear();
    // The camera stands at x = -6 and is turned 90 degrees about Y, so it looks along +X at the
    // car in the origin. No material is named for the car, so it starts with the model's own look.
    const auto scene = nlohmann::json::parse(R"({"materials": [{"name": "red", "colour": [1, 0, 0, 1]},
                    {"name": "tint", "colour": [1, 0.1, 0.06, 0.7], "emissive": true, "tint": true}],
     "objects": [
      {"name": "Camera", "position": [-6, 0.6, 0], "rotation": [0, 90, 0], "components": [{"type": "Camera", "fieldOfView": 40}]},
      {"name": "Sun", "rotation": [50, 60, 0], "components": [{"type": "Light", "kind": "directional", "intensity": 1.0}]},
      {"name": "Car", "components": [{"type": "MeshRenderer", "model": "Models/vehicles/saloon"}]}]})");
    auto read = engine::SceneReader(world_).readJson(scene, "model view");
    EXPECT_TRUE(read.ok) << read.error;
    // Hands the read objects over to the world; until then find would have nothing to return for
    // them.
    world_.adopt(std::move(read.objects));
  }

  static engine::WorldSettings settings() {
    engine::WorldSettings s;
    s.assetRoot = std::filesystem::path(PARKING_SOURCE_DIR) / "Assets";
    return s;
  }

  // Builds the frame afresh from the world, so changes made since the last call show, then reads
  // the pixels back before anything else is drawn.
  engine::ImageRgba draw() {
    engine::FrameView frame;
    view_.build(world_, frame);
    renderer_->render(frame, window_->drawableSizePx());
    return engine::Screenshot::readBackBuffer(window_->drawableSizePx());
  }

  // Scales the bytes from 0..255 to 0..1, the range that the colour rules below are written in.
  static glm::vec3 pixel(const engine::ImageRgba& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // Counts the pixels for which match, any callable taking a glm::vec3 colour, returns true.
  template <typename Match>
  static int count(const engine::ImageRgba& image, Match match) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) n += match(pixel(image, x, y)) ? 1 : 0;
    }
    return n;
  }

  engine::World world_;
  engine::SceneView view_;
  static std::unique_ptr<engine::Window> window_;
  static std::unique_ptr<engine::Renderer> renderer_;
};

std::unique_ptr<engine::Window> ModelDrawTest::window_;
std::unique_ptr<engine::Renderer> ModelDrawTest::renderer_;

// Tests ratios as well as brightness, so shaded paint still passes but pale sky doesn't: (0.1,
// 0.2, 0.4) counts, while (0.5, 0.7, 0.9) fails because 0.9 is less than twice 0.5.
bool paintBlue(glm::vec3 c) { return c.z > 0.35f && c.z > c.x * 2.0f && c.z > c.y * 1.4f; }
bool tyreBlack(glm::vec3 c) { return c.x < 0.12f && c.y < 0.12f && c.z < 0.12f; }
bool red(glm::vec3 c) { return c.x > 0.5f && c.y < 0.2f && c.z < 0.2f; }

TEST_F(ModelDrawTest, TheModelShowsItsPaintAndTyresWhereItStands) {
  const engine::ImageRgba image = draw();
  // The door below the window line fills the middle; the sky is above the roof.
  EXPECT_TRUE(paintBlue(pixel(image, kWidth / 2, kHeight / 2 + 8)));
  const glm::vec3 sky = pixel(image, kWidth / 2, 4);
  EXPECT_GT(sky.z, 0.6f);
  // A twelfth of the picture is 2000 pixels.
  EXPECT_GT(count(image, paintBlue), kWidth * kHeight / 12) << "a side of a car, not a speck";
  // The tyres are at the bottom, one towards each end.
  int left = 0, right = 0;
  // Searches the lower half only, so dark parts higher up, such as windows, can't pass for tyres.
  for (int y = kHeight / 2; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!tyreBlack(pixel(image, x, y))) continue;
      (x < kWidth / 2 ? left : right) += 1;
    }
  }
  EXPECT_GT(left, 20);
  EXPECT_GT(right, 20);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(ModelDrawTest, AMaterialOnTheModelsRendererColoursAllOfIt) {
  world_.find("Car")->getComponent<engine::MeshRenderer>()->setMaterial(world_.materials().find("red"));
  const engine::ImageRgba image = draw();
  // Not one blue pixel may remain, which shows that no part of the model kept its own material.
  EXPECT_EQ(count(image, paintBlue), 0);
  EXPECT_GT(count(image, red), kWidth * kHeight / 8) << "body, roof, bumpers and wheels alike";
}

// A tint reddens every part but leaves each its own shade and its lighting:
// the dark tyres stay darker than the body.
TEST_F(ModelDrawTest, ATintOnTheModelsRendererReddensItAndKeepsItsShading) {
  auto* car = world_.find("Car")->getComponent<engine::MeshRenderer>();
  car->setMaterial(world_.materials().find("tint"));
  const engine::ImageRgba image = draw();
  // Looser than red, because a tint keeps the shading: (0.3, 0.1, 0.1) counts here but is too dark
  // for red.
  const auto reddish = [](glm::vec3 c) { return c.x > 0.25f && c.x > c.y + 0.15f && c.x > c.z + 0.1f; };
  EXPECT_EQ(count(image, paintBlue), 0);
  EXPECT_GT(count(image, reddish), kWidth * kHeight / 8);
  // The limits start the wrong way round so that the first matching pixel sets both. With no match
  // the difference is -1, which fails the check below.
  float darkest = 1.0f, brightest = 0.0f;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::vec3 c = pixel(image, x, y);
      if (!reddish(c)) continue;
      darkest = std::min(darkest, c.x);
      brightest = std::max(brightest, c.x);
    }
  }
  EXPECT_GT(brightest - darkest, 0.3f) << "a flat colour would leave no shades";

  // A null material removes the override, and the next draw must find the blue paint again.
  car->setMaterial(nullptr);
  EXPECT_GT(count(draw(), paintBlue), kWidth * kHeight / 12) << "the model's own look comes back";
}

// The office's walls carry their base colour texture: windows on a rendered wall.
TEST_F(ModelDrawTest, ATexturedModelShowsItsTexture) {
  // The car would stand in front of the office and add its own colours to the counts.
  world_.find("Car")->setActive(false);
  auto& office = world_.createObject("Office");
  office.transform().setPosition({-2, 0, 0});
  office.transform().setLocalEulerAngles({0, -90, 0});
  office.addComponent<engine::MeshRenderer>().setModel("Models/props/office");
  // Moved back to 20 m from the office's position and raised to 6 m; the rotation from the scene
  // still points it along +X.
  world_.find("Camera")->transform().setPosition({-22, 6, 0});
  // The first frame of a freshly opened context under an X display can come
  // back before the texture is sampled; the test looks at the second.
  draw();
  const engine::ImageRgba image = draw();
  const auto wall = [](glm::vec3 c) { return c.x > 0.55f && c.x > c.z + 0.05f && c.y > 0.5f; };
  // Bluish and not bright, so that a pale sky with blue above 0.45 isn't counted as window.
  const auto glazing = [](glm::vec3 c) { return c.z < 0.45f && c.z > c.x + 0.05f; };
  EXPECT_GT(count(image, wall), kWidth * kHeight / 20);
  EXPECT_GT(count(image, glazing), kWidth * kHeight / 20);
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

// A static model draws every node itself: the same picture as the node
// objects give, plain and under a tint, with no objects of its own below it.
TEST_F(ModelDrawTest, AStaticModelDrawsTheSamePictureAsItsNodeObjects) {
  auto* byNodes = world_.find("Car")->getComponent<engine::MeshRenderer>();
  auto& whole = world_.createObject("Whole").addComponent<engine::MeshRenderer>();
  // Set before setModel, so that the model is taken up as static from the start.
  whole.staticModel = true;
  whole.setModel("Models/vehicles/saloon");
  EXPECT_TRUE(whole.transform().children().empty());
  ASSERT_FALSE(whole.modelPieces().empty());
  // The cast gives both elements of the braced list one type, which a bare nullptr wouldn't allow.
  // The first pass uses the model's own look, the second the tint.
  for (engine::Material* look : {static_cast<engine::Material*>(nullptr), world_.materials().find("tint")}) {
    byNodes->setMaterial(look);
    whole.setMaterial(look);
    // One of the two cars is active at a time: they stand in the same place, so drawing both would
    // hide a difference.
    whole.object().setActive(false);
    byNodes->object().setActive(true);
    const engine::ImageRgba expected = draw();
    byNodes->object().setActive(false);
    whole.object().setActive(true);
    const engine::ImageRgba drawn = draw();
    // The loop below indexes both buffers with the same offset, so their sizes must agree first.
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); i += 4) {
      // Compares red, green and blue exactly and skips the fourth byte, alpha.
      differing += std::equal(&drawn.pixels[i], &drawn.pixels[i] + 3, &expected.pixels[i]) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << (look ? "tinted" : "plain");
    const auto reddish = [](glm::vec3 c) { return c.x > 0.25f && c.x > c.y + 0.15f && c.x > c.z + 0.1f; };
    // Two empty pictures would be equal too, so the car's colour must also fill a twelfth of the
    // picture.
    EXPECT_GT(look ? count(drawn, reddish) : count(drawn, paintBlue), kWidth * kHeight / 12) << "the car is in the picture";
  }
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

}  // namespace
