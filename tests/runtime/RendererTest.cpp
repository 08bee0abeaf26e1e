#include "runtime/render/Renderer.h"

#include "platform/log/Log.h"
#include "runtime/image/Screenshot.h"
#include "tests/runtime/OffscreenWindow.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

glm::vec3 pixel(const ImageRgba& image, int x, int y) {
  const std::uint8_t* p = image.at(x, y);
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// The limits leave room for shading but none for mixtures: (0.5, 0.1, 0.1) is red, while an even
// purple of (0.5, 0, 0.5) is neither red nor blue.
bool isRed(glm::vec3 c) { return c.r > 0.4f && c.g < 0.25f && c.b < 0.25f; }
bool isBlue(glm::vec3 c) { return c.b > 0.4f && c.r < 0.25f && c.g < 0.25f; }

// Where the red pixels are, as their mean position; none when there are none.
std::optional<glm::vec2> redCentre(const ImageRgba& image) {
  glm::vec2 sum(0.0f);
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (isRed(pixel(image, x, y))) {
        sum += glm::vec2(x, y);
        ++count;
      }
    }
  }
  // Returning nothing avoids a division by zero and lets a test tell "not in view" from a
  // position.
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}

DrawItem box(glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
  DrawItem item;
  item.primitive = Primitive::Box;
  // The scale applies first, to a box one unit wide, so `size` is the full edge length and `at`
  // stays the centre. In the other order the position would be scaled too: x = 1.5 with a size of
  // 1.5 would land at 2.25.
  item.model = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
  item.material.baseColour = colour;
  item.material.smoothness = 0.0f;
  return item;
}

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class RendererTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = testing_support::openOffscreenWindow(kWidth, kHeight);
    // The renderer needs the GL context that opening the window provides, so the window comes
    // first.
    renderer_ = std::make_unique<Renderer>();
  }
  static void TearDownTestSuite() {
    // The renderer goes first, while the context its GL objects belong to still exists.
    renderer_.reset();
    window_.reset();
  }
  // Log::shared() is one log for all tests, and some of them expect an exact number of lines.
  void SetUp() override { Log::shared().clear(); }

  // The camera at the origin looking along +z, under the sky.
  static FrameView view() {
    FrameView frame;
    frame.camera.positionMetres = glm::vec3(0.0f);
    frame.camera.verticalFovDegrees = 60.0f;
    return frame;
  }

  // A camera that only clears its viewport to `colour`.
  static FrameView clearedTo(glm::vec4 colour, ViewportRect viewport = {}) {
    FrameView frame = view();
    frame.camera.clear = CameraClear::SolidColour;
    frame.camera.clearColour = colour;
    frame.camera.viewport = viewport;
    return frame;
  }

  // Nothing here swaps buffers between rendering and reading. The two-camera tests rely on an
  // earlier draw's pixels staying wherever a later viewport does not reach.
  static ImageRgba draw(const FrameView& frame) {
    renderer_->render(frame, window_->drawableSizePx());
    return Screenshot::readBackBuffer(window_->drawableSizePx());
  }

  static std::unique_ptr<Window> window_;
  static std::unique_ptr<Renderer> renderer_;
};

std::unique_ptr<Window> RendererTest::window_;
std::unique_ptr<Renderer> RendererTest::renderer_;

TEST_F(RendererTest, ABigBoxShowsInItsColourOverTheSky) {
  FrameView frame = view();
  // The front face lies at z = 5.5, where the view reaches about 3.2 up and down. The box reaches
  // 1.5, so it covers the centre and leaves the corners to the sky.
  frame.items.push_back(box({0, 0, 6}, {3, 3, 1}, kRed));
  const ImageRgba image = draw(frame);
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < kHeight; y += 4) {
    for (int x = 0; x < kWidth; x += 4) {
      const std::uint8_t* p = image.at(x, y);
      // The three channels are packed into one number so that the set counts distinct colours. One
      // flat box on one flat background gives two, which is not enough to pass.
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  }
  EXPECT_GT(colours.size(), 2u) << "a blank or single-colour picture";
  EXPECT_TRUE(isRed(pixel(image, kWidth / 2, kHeight / 2)));
  // The corners are sky: bluish and bright.
  const glm::vec3 corner = pixel(image, 2, 2);
  EXPECT_GT(corner.b, corner.r);
  EXPECT_GT(corner.b, 0.6f);
}

// Each preset's paths (multisampling, the shadow maps kept and redrawn, a
// reduced scale, lamps, textures, blending) on the context the tests run on:
// OpenGL ES refuses some of what desktop OpenGL takes, with only an error
// code to say so.
TEST_F(RendererTest, NoPathOfAFrameRaisesAGlError) {
  FrameView frame = view();
  frame.lighting.sun.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
  frame.lighting.sun.castsShadows = true;
  frame.items.push_back(box({0, -2, 8}, {20, 0.2f, 20}, kBlue));
  frame.items.back().material.texture = "asphalt";
  frame.items.back().material.mapping = TextureMapping::WorldSpace;
  frame.items.push_back(box({-1, 0, 6}, {1, 1, 1}, kRed));
  frame.items.back().material.smoothness = 0.9f;
  frame.items.push_back(box({1, 0, 6}, {1, 1, 1}, {0.0f, 1.0f, 0.0f, 0.5f}));
  frame.items.back().moving = true;
  frame.lighting.pointLights.push_back({{0, 1, 5}, glm::vec3(1.0f), 2.0f, 5.0f});
  frame.lighting.spotLights.push_back({{0, 3, 6}, {0, -1, 0}, glm::vec3(1.0f), 2.0f, 10.0f, 40.0f});
  while (glGetError() != GL_NO_ERROR) {
  }
  for (const GraphicsQuality quality : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
    for (const float scale : {1.0f, 0.5f}) {
      RendererSettings settings = RendererSettings::forQuality(quality);
      settings.renderScale = scale;
      Renderer renderer(settings);
      for (int i = 0; i < 3; ++i) {
        frame.items.back().model = glm::translate(frame.items.back().model, {0.0f, 0.0f, 0.1f});
        renderer.render(frame, window_->drawableSizePx());
      }
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "quality " << static_cast<int>(quality) << ", scale " << scale;
      EXPECT_TRUE(isRed(pixel(Screenshot::readBackBuffer(window_->drawableSizePx()), kWidth * 2 / 5, kHeight / 2)));
    }
  }
  EXPECT_EQ(Log::shared().errorCount(), 0u) << "multisampling fell back";
}

struct PlacementCase {
  std::string name;
  glm::vec3 boxAt;
  float cameraYawDegrees;
  float cameraPitchDegrees;
  // Where the box must appear, in fractions of the image from the top-left.
  glm::vec2 expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

// RendererTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Placement : public RendererTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, FollowsTheLeftHandedAxesAndTheCameraRotation) {
  const PlacementCase& c = GetParam();
  FrameView frame = view();
  // The right-hand rotation applies first: pitch about the camera's own x axis, then yaw about the
  // vertical. Swapped, a pitched camera would roll when it yaws.
  frame.camera.rotation = glm::angleAxis(glm::radians(c.cameraYawDegrees), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(c.cameraPitchDegrees), glm::vec3(1, 0, 0));
  frame.items.push_back(box(c.boxAt, glm::vec3(1.0f), kRed));
  // Glowing, so that it is red whichever way its faces turn to the sun.
  frame.items.back().material.emission = 1.0f;
  const std::optional<glm::vec2> centre = redCentre(draw(frame));
  ASSERT_TRUE(centre.has_value()) << "the box is not in view";
  EXPECT_NEAR(centre->x / kWidth, c.expected.x, 0.1f);
  EXPECT_NEAR(centre->y / kHeight, c.expected.y, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, Placement,
    testing::Values(PlacementCase{"Ahead", {0, 0, 8}, 0.0f, 0.0f, {0.5f, 0.5f}},
                    PlacementCase{"RightIsPlusX", {2.5f, 0, 8}, 0.0f, 0.0f, {0.70f, 0.5f}},
                    PlacementCase{"UpIsPlusY", {0, 2.0f, 8}, 0.0f, 0.0f, {0.5f, 0.28f}},
                    // A positive yaw turns the view from +z towards +x.
                    PlacementCase{"YawNinetyLooksAlongPlusX", {8, 0, 0}, 90.0f, 0.0f, {0.5f, 0.5f}},
                    // A positive pitch looks down.
                    PlacementCase{"PitchDownSeesBelow", {0, -8, 8}, 0.0f, 45.0f, {0.5f, 0.5f}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(RendererTest, AMaterialChangeShowsInTheVeryNextFrame) {
  FrameView frame = view();
  frame.items.push_back(box({0, 0, 6}, {3, 3, 1}, kRed));
  EXPECT_TRUE(isRed(pixel(draw(frame), kWidth / 2, kHeight / 2)));
  // Shape and place stay the same, so a renderer that reused the first frame's material data would
  // still show red.
  frame.items[0].material.baseColour = kBlue;
  EXPECT_TRUE(isBlue(pixel(draw(frame), kWidth / 2, kHeight / 2)));
}

TEST_F(RendererTest, ItemsBehindTheCameraAreCulledAndNothingElseIs) {
  FrameView frame = view();
  frame.items.push_back(box({0, 0, 6}, {3, 3, 1}, kRed));
  frame.items.push_back(box({0, 0, -6}, {3, 3, 1}, kBlue));
  draw(frame);
  // The statistics describe the latest render. A count of 1 means the box in front was kept and
  // the one at z = -6 was dropped before drawing.
  EXPECT_EQ(renderer_->lastStats().instances, 1u);
}

// Swapping the last two corners of each triangle reverses the winding, while positions and normals
// stay the same. A difference between the two quads on screen can therefore come from the winding
// alone.
std::shared_ptr<TriangleMesh> quadFacingMinusZ(bool clockwiseFromTheCamera) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->positions = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
  mesh->normals.assign(4, glm::vec3(0, 0, -1));
  // Seen from -z (the camera), 0-1-2 runs bottom-left, top-left, top-right: clockwise.
  mesh->indices = clockwiseFromTheCamera ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                         : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
  return mesh;
}

DrawItem meshItem(std::shared_ptr<const TriangleMesh> mesh) {
  DrawItem item;
  item.primitive = Primitive::Mesh;
  item.mesh = std::move(mesh);
  item.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 6));
  item.material.baseColour = kRed;
  return item;
}

TEST_F(RendererTest, MeshesShowTheirClockwiseSideAndHideTheOther) {
  FrameView front = view();
  front.items.push_back(meshItem(quadFacingMinusZ(true)));
  EXPECT_TRUE(isRed(pixel(draw(front), kWidth / 2, kHeight / 2)));
  FrameView back = view();
  back.items.push_back(meshItem(quadFacingMinusZ(false)));
  EXPECT_FALSE(isRed(pixel(draw(back), kWidth / 2, kHeight / 2)));
}

TEST_F(RendererTest, AMirroringScaleKeepsTheFrontSideShown) {
  // A one-sided quad mirrored in x: its corners now run the other way round on screen.
  DrawItem mirrored = meshItem(quadFacingMinusZ(true));
  // The scale acts in the quad's own space, before the move to z = 6, so the quad stays centred in
  // view. A negative determinant reverses the winding on screen, and the renderer has to allow for
  // that when it hides back faces.
  mirrored.model = glm::scale(mirrored.model, glm::vec3(-1, 1, 1));
  FrameView frame = view();
  frame.items.push_back(mirrored);
  EXPECT_TRUE(isRed(pixel(draw(frame), kWidth / 2, kHeight / 2)));
}

TEST_F(RendererTest, ABrokenMeshIsAnErrorLineNotACrash) {
  auto broken = quadFacingMinusZ(true);
  // The quad has vertices 0 to 3, so 99 spoils its second triangle. The mesh is refused as a
  // whole, although its first triangle is sound.
  broken->indices[4] = 99;
  FrameView frame = view();
  frame.items.push_back(meshItem(broken));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(isRed(pixel(draw(frame), kWidth / 2, kHeight / 2)));
  // One line for the mesh, not one a frame.
  EXPECT_EQ(Log::shared().count("A mesh is not drawn: index 99 is past its last vertex"), 1u);
}

TEST_F(RendererTest, AnUnknownTextureDrawsUntexturedWithOneErrorLine) {
  FrameView frame = view();
  frame.items.push_back(box({0, 0, 6}, {3, 3, 1}, kRed));
  frame.items[0].material.texture = "no/such/file.png";
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(isRed(pixel(draw(frame), kWidth / 2, kHeight / 2)));
  // The renderer outlives the test but the log does not, so another test in this suite that names
  // the same file could find no line to count.
  EXPECT_EQ(Log::shared().countPrefix("Texture 'no/such/file.png'"), 1u);
  EXPECT_EQ(Log::shared().errorCount(), 1u);
}

TEST_F(RendererTest, ASecondCameraDrawsOnlyInsideItsViewport) {
  draw(clearedTo(kBlue));
  // The viewport is x, y, width and height as fractions of the window, here the left half. The
  // blue frame must be drawn first, because the right half shows what it left behind.
  const ImageRgba image = draw(clearedTo(kRed, {0.0f, 0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(isRed(pixel(image, kWidth / 4, kHeight / 2)));
  EXPECT_TRUE(isBlue(pixel(image, kWidth * 3 / 4, kHeight / 2)));
}

TEST_F(RendererTest, BlendedItemsShowWhatIsBehindThem) {
  FrameView frame = view();
  frame.camera.clear = CameraClear::SolidColour;
  frame.camera.clearColour = {0, 0, 0, 1};
  // With a black background and no light, the centre gets its colour from the two glowing boxes
  // alone. Without blending, blue would be missing; with the back box painted over the glass, red
  // would be.
  frame.lighting.sun.intensity = 0.0f;
  frame.lighting.ambientIntensity = 0.0f;
  DrawItem back = box({0, 0, 8}, {6, 6, 1}, kBlue);
  back.material.emission = 1.0f;
  DrawItem glass = box({0, 0, 5}, {2, 2, 0.2f}, {1.0f, 0.0f, 0.0f, 0.5f});
  glass.material.emission = 1.0f;
  // Listed front first: the renderer must still draw the blended one after what is behind it.
  frame.items = {glass, back};
  const glm::vec3 centre = pixel(draw(frame), kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_GT(centre.b, 0.3f);
}

// Still items are drawn joined into one mesh per cell after a while; the
// picture must be the one drawn item by item, lit, textured and shadowed alike,
// and a change to a joined item must show in the very next frame.
TEST_F(RendererTest, JoinedStillItemsDrawTheSamePictureAndFollowAChange) {
  FrameView frame = view();
  frame.camera.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
  frame.camera.positionMetres = {0.0f, 3.0f, 0.0f};
  frame.items.push_back(box({0, -0.5f, 10}, {12, 1, 12}, {0.6f, 0.6f, 0.6f, 1.0f}));
  frame.items.back().material.texture = "asphalt";
  frame.items.back().material.mapping = TextureMapping::WorldSpace;
  frame.items.push_back(box({-1.5f, 0.5f, 7}, {1, 1, 1}, kRed));
  frame.items.push_back(box({0.0f, 0.7f, 8}, {1, 1.4f, 0.6f}, {0.2f, 0.8f, 0.2f, 1.0f}));
  DrawItem mirrored = box({1.5f, 0.5f, 7}, {-1, 1, 1}, kBlue);
  mirrored.model = glm::rotate(mirrored.model, 0.5f, glm::vec3(0, 1, 0));
  frame.items.push_back(mirrored);
  frame.items.push_back(box({0.0f, 0.3f, 6}, {0.6f, 0.6f, 0.6f}, {1.0f, 0.9f, 0.2f, 1.0f}));
  frame.items.back().material.smoothness = 0.9f;
  frame.items.push_back(frame.items.back());
  frame.items.back().model = glm::translate(glm::mat4(1.0f), glm::vec3(-0.8f, 0.2f, 5.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.4f));
  // All in one cell of the ground, away from its edges.
  for (DrawItem& item : frame.items) item.model = glm::translate(glm::mat4(1.0f), glm::vec3(6.0f, 0.0f, 0.0f)) * item.model;
  frame.camera.positionMetres.x += 6.0f;
  for (std::size_t i = 0; i < frame.items.size(); ++i) frame.items[i].source = i + 1;

  RendererSettings itemByItem = renderer_->settings();
  itemByItem.mergeStillItems = false;
  const RendererSettings joined = renderer_->settings();
  renderer_->setSettings(itemByItem);
  // The second frame: the first makes the textures.
  draw(frame);
  const ImageRgba expected = draw(frame);
  renderer_->setSettings(joined);
  ImageRgba picture;
  for (std::uint32_t i = 0; i <= StaticMerge::kStillFrames; ++i) picture = draw(frame);
  // The matte boxes in one mesh, the glossy ones in another; the textured ground alone.
  ASSERT_EQ(renderer_->lastStats().mergedItems, 5u);
  ASSERT_EQ(renderer_->lastStats().mergedMeshes, 2u);

  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec3 difference = glm::abs(pixel(picture, x, y) - pixel(expected, x, y));
      if (std::max({difference.r, difference.g, difference.b}) > 2.0f / 255.0f) ++differing;
    }
  }
  // Vertices moved into the world on the CPU round a little differently: at most an edge pixel here and there.
  EXPECT_LE(differing, kWidth * kHeight / 500) << differing << " pixels differ";

  const glm::vec2 redAt = *redCentre(picture);
  frame.items[1].material.baseColour = kBlue;
  const ImageRgba changed = draw(frame);
  EXPECT_TRUE(isBlue(pixel(changed, static_cast<int>(redAt.x), static_cast<int>(redAt.y))));
  EXPECT_EQ(renderer_->lastStats().mergedItems, 4u);
}

// At a reduced render scale the 3D view is drawn smaller and stretched over
// the window: the picture must land where the full-scale one does.
class ScaledRendererTest : public RendererTest {
 protected:
  // This hides the base fixture's function of the same name, so it has to call it to get the
  // window and the full-scale renderer. Those are static members of RendererTest, one set that
  // each suite fills and empties in turn.
  static void SetUpTestSuite() {
    RendererTest::SetUpTestSuite();
    RendererSettings settings;
    settings.renderScale = 0.5f;
    scaled_ = std::make_unique<Renderer>(settings);
  }
  static void TearDownTestSuite() {
    // The scaled renderer uses the same GL context, so it must go before the base fixture closes
    // the window.
    scaled_.reset();
    RendererTest::TearDownTestSuite();
  }
  static ImageRgba drawScaled(const FrameView& frame) {
    scaled_->render(frame, window_->drawableSizePx());
    return Screenshot::readBackBuffer(window_->drawableSizePx());
  }
  static int redCount(const ImageRgba& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) count += isRed(pixel(image, x, y)) ? 1 : 0;
    }
    return count;
  }

  static std::unique_ptr<Renderer> scaled_;
};

std::unique_ptr<Renderer> ScaledRendererTest::scaled_;

TEST_F(ScaledRendererTest, ABoxOffCentreCoversTheSamePlaceAsAtFullScale) {
  FrameView frame = view();
  // The box is off centre in both directions, so a flipped or shifted enlargement moves its red
  // centre; a centred box would hide a flip.
  frame.items.push_back(box({1.5f, 0.8f, 6}, {1.5f, 1.0f, 1}, kRed));
  const ImageRgba full = draw(frame);
  const ImageRgba half = drawScaled(frame);
  ASSERT_EQ(half.width, kWidth);
  const auto fullCentre = redCentre(full);
  const auto halfCentre = redCentre(half);
  ASSERT_TRUE(fullCentre && halfCentre);
  // At half scale one rendered pixel covers two window pixels, so the edges cannot match exactly.
  // The centre may move by 1.5 pixels and the red area may change by a tenth.
  EXPECT_NEAR(halfCentre->x, fullCentre->x, 1.5f);
  EXPECT_NEAR(halfCentre->y, fullCentre->y, 1.5f);
  EXPECT_NEAR(redCount(half), redCount(full), redCount(full) * 0.1);
}

TEST_F(ScaledRendererTest, ASecondCameraStillDrawsOnlyInsideItsViewport) {
  drawScaled(clearedTo(kBlue));
  // The viewport begins at 0.75 * 160 = column 120. The samples at 117 and 123 sit 3 pixels to
  // either side, further than the 2 window pixels one rendered pixel covers, so smoothing at the
  // border does not decide the result.
  const ImageRgba image = drawScaled(clearedTo(kRed, {0.75f, 0.0f, 0.25f, 1.0f}));
  EXPECT_TRUE(isBlue(pixel(image, kWidth / 2, kHeight / 2)));
  EXPECT_TRUE(isBlue(pixel(image, kWidth * 3 / 4 - 3, kHeight / 2)));
  EXPECT_TRUE(isRed(pixel(image, kWidth * 3 / 4 + 3, kHeight / 2)));
  EXPECT_TRUE(isRed(pixel(image, kWidth - 2, 2)));
}

}  // namespace
}  // namespace engine
