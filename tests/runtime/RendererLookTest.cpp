#include "runtime/render/Renderer.h"

#include "platform/log/Log.h"
#include "runtime/image/Screenshot.h"
#include "tests/runtime/OffscreenWindow.h"
#include "tests/runtime/OverheadSunView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Anti-aliasing, shadow filters and spot lights, seen in the pixels they make.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

float redAt(const ImageRgba& image, int x, int y) { return image.at(x, y)[0] / 255.0f; }
float greyAt(const ImageRgba& image, int x, int y) { return image.at(x, y)[1] / 255.0f; }

// A frame with no light but what the test adds, over black.
FrameView darkFrame() {
  FrameView frame;
  frame.camera.positionMetres = glm::vec3(0.0f);
  frame.camera.clear = CameraClear::SolidColour;
  frame.camera.clearColour = {0, 0, 0, 1};
  frame.lighting.sun.intensity = 0.0f;
  frame.lighting.ambientIntensity = 0.0f;
  frame.lighting.fog.enabled = false;
  return frame;
}

DrawItem item(Primitive shape, const glm::mat4& model, glm::vec4 colour) {
  DrawItem i;
  i.primitive = shape;
  i.model = model;
  i.material.baseColour = colour;
  i.material.smoothness = 0.0f;
  return i;
}

class RendererLookTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = testing_support::openOffscreenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }
  void SetUp() override { Log::shared().clear(); }

  static ImageRgba draw(const FrameView& frame, const RendererSettings& settings) {
    Renderer renderer(settings);
    renderer.render(frame, window_->drawableSizePx());
    return Screenshot::readBackBuffer(window_->drawableSizePx());
  }

  static std::unique_ptr<Window> window_;
};

std::unique_ptr<Window> RendererLookTest::window_;

// Pixels neither background nor fully covered: the edge's in-between shades.
int partlyCovered(const ImageRgba& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float r = redAt(image, x, y);
      if (r > 0.15f && r < 0.85f) ++n;
    }
  }
  return n;
}

TEST_F(RendererLookTest, AntiAliasingBlendsTheEdgesOfAShapeAndOnlyThem) {
  FrameView frame = darkFrame();
  // A glowing square turned 30 degrees: its edges cross the pixel grid at a slant.
  const glm::mat4 model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 6}), glm::radians(30.0f), {0, 0, 1}),
                                     {2.5f, 2.5f, 0.1f});
  frame.items.push_back(item(Primitive::Box, model, {1, 0, 0, 1}));
  frame.items.back().material.emission = 1.0f;

  RendererSettings plain;
  plain.msaaSamples = 0;
  RendererSettings smooth = plain;
  smooth.msaaSamples = 4;
  const ImageRgba hard = draw(frame, plain);
  const ImageRgba soft = draw(frame, smooth);
  EXPECT_LT(partlyCovered(hard), 5);
  EXPECT_GT(partlyCovered(soft), 60) << "the square's four slanted edges, about 160 pixels long";
  // Inside and outside stay what they are.
  EXPECT_GT(redAt(soft, kWidth / 2, kHeight / 2), 0.9f);
  EXPECT_LT(redAt(soft, 2, 2), 0.05f);
}

TEST_F(RendererLookTest, ASpotLightLightsItsConeAndNothingBesideIt) {
  FrameView frame = darkFrame();
  // Looking down at a grey floor 10 m below; the spot 5 m above it points straight down.
  frame.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  frame.items.push_back(item(Primitive::Plane, glm::translate(glm::mat4(1.0f), {0, -10, 0}) * glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)),
                             {0.8f, 0.8f, 0.8f, 1}));
  frame.lighting.spotLights.push_back({{0, -5, 0}, {0, -1, 0}, {1, 1, 1}, 2.0f, 20.0f, 40.0f});
  const ImageRgba image = draw(frame, RendererSettings::forQuality(GraphicsQuality::Medium));
  // The cone's half angle of 20 degrees reaches tan(20) * 5 = 1.8 m from the centre;
  // the view shows about 11.5 m across its height at 10 m.
  const float pixelsPerMetre = kHeight / (2.0f * 10.0f * std::tan(glm::radians(30.0f)));
  EXPECT_GT(greyAt(image, kWidth / 2, kHeight / 2), 0.5f) << "under the spot";
  EXPECT_LT(greyAt(image, kWidth / 2 + static_cast<int>(3.0f * pixelsPerMetre), kHeight / 2), 0.05f) << "3 m aside";
  EXPECT_LT(greyAt(image, kWidth / 2, kHeight / 2 - static_cast<int>(3.0f * pixelsPerMetre)), 0.05f) << "3 m ahead";
}

// Glossy and matte items in one frame are shaded by different programs; each
// must get its own: the highlight on the glossy one, none on the matte one.
TEST_F(RendererLookTest, OnlyGlossyItemsGetTheSunsHighlight) {
  FrameView frame = darkFrame();
  // The sun shines straight down the view, so the camera sees its mirror image
  // in the two grey squares facing it, side by side.
  frame.lighting.sun.intensity = 1.0f;
  frame.lighting.sun.direction = {0, 0, 1};
  frame.lighting.sun.castsShadows = false;
  const auto square = [](float x, float smoothness) {
    DrawItem d = item(Primitive::Box, glm::translate(glm::mat4(1.0f), {x, 0, 8}) * glm::scale(glm::mat4(1.0f), {1.8f, 1.8f, 0.2f}),
                      {0.3f, 0.3f, 0.3f, 1});
    d.material.smoothness = smoothness;
    return d;
  };
  frame.items = {square(-1.0f, 0.0f), square(1.0f, 1.0f)};
  const ImageRgba image = draw(frame, RendererSettings::forQuality(GraphicsQuality::Medium));
  const float matte = greyAt(image, kWidth / 2 - 20, kHeight / 2);
  const float glossy = greyAt(image, kWidth / 2 + 20, kHeight / 2);
  EXPECT_GT(matte, 0.2f) << "the matte square is lit";
  EXPECT_GT(glossy, matte + 0.2f) << "the highlight brightens the glossy square";
}

// Each lamp lights what lies within its range, whether in one draw (the two
// squares) or another (the sphere between them, out of every lamp's reach).
TEST_F(RendererLookTest, EachLampLightsWhatItReachesInOneDrawOrSeveral) {
  FrameView frame = darkFrame();
  const auto square = [](float x, glm::vec4 colour) {
    return item(Primitive::Box, glm::scale(glm::translate(glm::mat4(1.0f), {x, 0, 10}), {1.5f, 1.5f, 0.1f}), colour);
  };
  const glm::vec4 grey{0.8f, 0.8f, 0.8f, 1};
  frame.items = {square(-3.0f, grey), square(3.0f, grey), square(0.0f, {0.8f, 0.8f, 0.81f, 1})};
  frame.items[2].primitive = Primitive::Sphere;  // a draw of its own, between them
  for (const float x : {-3.0f, 3.0f}) frame.lighting.pointLights.push_back({{x, 0, 8}, glm::vec3(1.0f), 2.0f, 2.5f});
  frame.lighting.pointLights.push_back({{0, 30, 10}, glm::vec3(1.0f), 2.0f, 2.5f});  // reaches nothing drawn
  const ImageRgba image = draw(frame, RendererSettings::forQuality(GraphicsQuality::Medium));
  const int y = kHeight / 2;
  const int left = kWidth / 2 - 36, right = kWidth / 2 + 36;
  EXPECT_GT(greyAt(image, left, y), 0.3f) << "the left square under its lamp";
  EXPECT_GT(greyAt(image, right, y), 0.3f) << "the right square under its lamp";
  EXPECT_LT(greyAt(image, kWidth / 2, y), 0.05f) << "no lamp reaches the sphere between them";
}

// How many pixels of a row across a shadow's edge are neither lit nor in full shadow.
int penumbraWidth(int filterTaps) {
  // Looking straight down at a floor under a sun straight above; a slab
  // above the camera, out of its sight, shades the floor's left half.
  FrameView frame = testing_support::overheadSunView();
  frame.items.push_back(item(Primitive::Plane, glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)), {0.8f, 0.8f, 0.8f, 1}));
  frame.items.push_back(item(Primitive::Box, glm::scale(glm::translate(glm::mat4(1.0f), {-10, 20, 0}), {20, 0.2f, 30}), {1, 1, 1, 1}));
  RendererSettings settings;
  settings.shadows = true;
  settings.shadowMapSizePx = 512;
  settings.shadowFilterTaps = filterTaps;
  Renderer renderer(settings);
  renderer.render(frame, {kWidth, kHeight});
  const ImageRgba image = Screenshot::readBackBuffer({kWidth, kHeight});
  const int y = kHeight / 2;
  const float dark = greyAt(image, 5, y), lit = greyAt(image, kWidth - 5, y);
  EXPECT_GT(lit, dark + 0.2f) << "no shadow on the left half";
  int between = 0;
  for (int x = 0; x < kWidth; ++x) {
    const float g = (greyAt(image, x, y) - dark) / std::max(lit - dark, 1e-3f);
    if (g > 0.1f && g < 0.9f) ++between;
  }
  return between;
}

TEST_F(RendererLookTest, SofterShadowFiltersWidenTheShadowsEdge) {
  const int one = penumbraWidth(1), four = penumbraWidth(4), nine = penumbraWidth(9);
  EXPECT_GE(four, one + 2) << one << " " << four << " " << nine;
  EXPECT_GT(nine, four);
}

TEST(RendererQualityPresets, CostRisesFromLowToHigh) {
  const RendererSettings low = RendererSettings::forQuality(GraphicsQuality::Low);
  const RendererSettings medium = RendererSettings::forQuality(GraphicsQuality::Medium);
  const RendererSettings high = RendererSettings::forQuality(GraphicsQuality::High);
  EXPECT_FALSE(low.shadows);
  EXPECT_TRUE(medium.shadows);
  EXPECT_GT(high.shadowFilterTaps, medium.shadowFilterTaps) << "soft edges at high";
  EXPECT_GT(high.msaaSamples, 1);
  EXPECT_GE(high.shadowMapSizePx, medium.shadowMapSizePx);
  EXPECT_LE(low.maxPointLights, medium.maxPointLights);
  EXPECT_LE(low.maxSpotLights, medium.maxSpotLights);
  EXPECT_GE(low.maxSpotLights, 2) << "a car's headlights show at every preset";
}

}  // namespace
}  // namespace engine
