/*
 * Draws small scenes with the real renderer in an offscreen window and judges the sun shadow pass
 * by its instance counts and by pixels read back. The tests share one window, while SetUp makes a
 * new renderer and with it a new shadow cache. A render can change what that cache holds, so the
 * order of the calls within a test is part of what it checks. The last test leaves the renderer
 * out and drives ShadowDepthTarget directly with shaders of its own.
 */
#include "runtime/render/Renderer.h"

#include "platform/log/Log.h"
#include "runtime/image/Screenshot.h"
#include "runtime/render/GlProgram.h"
#include "runtime/render/ShadowDepthTarget.h"
#include "tests/runtime/OffscreenWindow.h"
#include "tests/runtime/OverheadSunView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

DrawItem slab(glm::vec3 at, glm::vec3 size, bool moving) {
  DrawItem i;
  i.primitive = Primitive::Box;
  i.model = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
  i.material.smoothness = 0.0f;
  i.moving = moving;
  return i;
}

// The overhead view with its floor; casters go above the camera.
FrameView floorUnderTheSun() {
  FrameView frame = testing_support::overheadSunView();
  DrawItem floor = slab({0, 0, 0}, {1, 1, 1}, false);
  floor.primitive = Primitive::Plane;
  floor.model = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
  // Kept out of the casters, so the counts in the tests cover the slabs alone.
  floor.castsShadow = false;
  frame.items.push_back(floor);
  return frame;
}

// A caster 6 m wide centred over x on the floor, above the camera.
DrawItem casterOver(float x, bool moving) { return slab({x, 20, 0}, {6, 0.2f, 30}, moving); }

class ShadowPassTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = testing_support::openOffscreenWindow(kWidth, kHeight); }
  // Runs after the last fixture and its renderer are gone, so no renderer outlives the GL context.
  static void TearDownTestSuite() { window_.reset(); }
  void SetUp() override {
    Log::shared().clear();
    RendererSettings settings;
    settings.shadowMapSizePx = 512;
    renderer_ = std::make_unique<Renderer>(settings);
  }

  ImageRgba draw(const FrameView& frame) {
    renderer_->render(frame, {kWidth, kHeight});
    return Screenshot::readBackBuffer({kWidth, kHeight});
  }
  // Renders a frame to get its count, so two calls are two frames, and the second tells whether
  // the map was kept.
  std::size_t stillCastersDrawn(const FrameView& frame) {
    renderer_->render(frame, {kWidth, kHeight});
    return renderer_->lastStats().stillShadowInstances;
  }
  // Whether the floor is in shadow a quarter of the picture left of the
  // centre (x about -4.6 m) and right of it (x about +4.6 m).
  std::pair<bool, bool> shadeLeftRight(const FrameView& frame) {
    const ImageRgba image = draw(frame);
    // Pixel 40 of 160 in the middle row, green channel. A caster over -5 spans x from -8 to -2, so
    // it shades this point at -4.6 and not the one at +4.6.
    const float left = image.at(kWidth / 4, kHeight / 2)[1] / 255.0f;
    const float right = image.at(3 * kWidth / 4, kHeight / 2)[1] / 255.0f;
    EXPECT_GT(std::abs(left - right), 0.2f) << "one side lit, the other shaded";
    return {left < right, right < left};
  }

  static std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

std::unique_ptr<Window> ShadowPassTest::window_;

TEST_F(ShadowPassTest, TheStillCastersMapIsKeptUntilTheSunOrAStillCasterChanges) {
  FrameView frame = floorUnderTheSun();
  frame.items.push_back(casterOver(-5, false));
  frame.items.push_back(casterOver(5, true));
  EXPECT_EQ(stillCastersDrawn(frame), 1u) << "the first frame draws the still caster";
  EXPECT_EQ(stillCastersDrawn(frame), 0u) << "nothing changed: kept";
  // glm::translate works in the slab's scaled space: 0.1 along z is 0.1 * 30 = 3 m in the world.
  // items[0] is the floor, so items[2] is the moving caster.
  frame.items[2].model = glm::translate(frame.items[2].model, {0.0f, 0.0f, 0.1f});
  EXPECT_EQ(stillCastersDrawn(frame), 0u) << "only a moving caster moved: kept";
  frame.items[1].material.baseColour = {0.2f, 0.9f, 0.2f, 1.0f};
  EXPECT_EQ(stillCastersDrawn(frame), 0u) << "a colour casts the same shadow: kept";
  frame.lighting.sun.direction = glm::normalize(glm::vec3(0.1f, -1.0f, 0.0f));
  EXPECT_EQ(stillCastersDrawn(frame), 1u) << "the sun turned";
  EXPECT_EQ(stillCastersDrawn(frame), 0u);
  frame.items[1].model = glm::translate(frame.items[1].model, {0.0f, 0.0f, 0.1f});
  EXPECT_EQ(stillCastersDrawn(frame), 1u) << "a still caster moved";
  // A change draws the whole still map again, so the count is 2, both still casters, and not just
  // the newcomer.
  frame.items.push_back(casterOver(0, false));
  EXPECT_EQ(stillCastersDrawn(frame), 2u) << "a still caster came";
  frame.items.pop_back();
  EXPECT_EQ(stillCastersDrawn(frame), 1u) << "a still caster went";
  frame.items[1].moving = true;
  EXPECT_EQ(stillCastersDrawn(frame), 0u) << "drawn again, now without the caster that started moving";
  EXPECT_EQ(renderer_->lastStats().shadowInstances, 2u) << "both moving casters drawn over it";
}

// A kept map must never show a shadow where its caster has gone.
TEST_F(ShadowPassTest, AShadowFollowsItsCasterInTheNextFrame) {
  for (const bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "a moving caster" : "a still caster");
    // Makes a fresh renderer, so the second round does not start with a map kept from the first.
    SetUp();
    FrameView frame = floorUnderTheSun();
    frame.items.push_back(casterOver(-5, moving));
    EXPECT_EQ(shadeLeftRight(frame), std::make_pair(true, false));
    // An unchanged second frame lets a still caster's map be kept, so the move below has a kept
    // shadow to undo.
    EXPECT_EQ(shadeLeftRight(frame), std::make_pair(true, false));
    frame.items[1] = casterOver(5, moving);
    EXPECT_EQ(shadeLeftRight(frame), std::make_pair(false, true));
  }
}

TEST_F(ShadowPassTest, OnlyCastersWhoseShadowCanReachTheViewAreDrawn) {
  FrameView frame = floorUnderTheSun();
  frame.items.push_back(casterOver(-5, false));
  frame.items.push_back(slab({500, 20, 0}, {6, 0.2f, 6}, false));  // far outside the sun's view of the floor
  frame.items.push_back(slab({500, 20, 0}, {6, 0.2f, 6}, true));
  frame.items.push_back(casterOver(5, true));
  renderer_->render(frame, {kWidth, kHeight});
  EXPECT_EQ(renderer_->lastStats().stillShadowInstances, 1u);
  // shadowInstances counts both kinds: the still slab and the moving one near the view make 2.
  // Drawing a slab 500 m away would raise the counts.
  EXPECT_EQ(renderer_->lastStats().shadowInstances, 2u);
}

// One triangle over the viewport at the near plane.
const char* const kCoverVertexShader = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  gl_Position = vec4(corner, -1.0, 1.0);
}
)";
const char* const kNoColourShader = "void main() {}\n";
// A shadow sampler compares: uAt.xy is the place on the map, uAt.z the depth tested against the
// stored one, and the result runs from 0, shadowed, to 1, lit.
const char* const kLookupShader = R"(
uniform sampler2DShadow uMap;
uniform vec3 uAt;
out vec4 colour;
void main() { colour = vec4(texture(uMap, uAt)); }
)";

// A map whose casters cover all of it, looked up inside and beyond its edges
// (OpenGL ES has no border colour to stand for "beyond").
TEST_F(ShadowPassTest, BeyondTheMapsEdgeALookupReadsAsLit) {
  GLuint vertexArray = 0;
  // The core profile needs a vertex array bound to draw, even though the shader makes its corners
  // from gl_VertexID alone.
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  ShadowDepthTarget map;
  map.prepare(16);
  map.clearForCasters();
  glViewport(0, 0, 16, 16);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  GlProgram caster(kCoverVertexShader, kNoColourShader, "caster");
  caster.use();
  // Clip z -1 stores depth 0, the nearest there is, so a lookup at depth 0.5 lies behind the
  // caster anywhere inside the map.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);

  GlProgram lookup(kCoverVertexShader, kLookupShader, "lookup");
  lookup.use();
  lookup.set("uMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, map.texture());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // One pixel is enough: the triangle covers it and litAt reads it back.
  glViewport(0, 0, 1, 1);
  const auto litAt = [&](glm::vec2 at) {
    lookup.set("uAt", glm::vec3(at, 0.5f));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<std::uint8_t> pixel(4);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel[0] / 255.0f;
  };
  EXPECT_LT(litAt({0.5f, 0.5f}), 0.1f) << "inside: shadowed";
  EXPECT_LT(litAt({0.9f, 0.1f}), 0.1f) << "inside, near a corner: shadowed";
  for (const glm::vec2 beyond : {glm::vec2(1.5f, 0.5f), glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 1.3f), glm::vec2(0.5f, -2.0f)}) {
    EXPECT_GT(litAt(beyond), 0.9f) << "beyond the edge at " << beyond.x << ", " << beyond.y;
  }
  // The window's context is shared with the other tests, so the bindings go back to their
  // defaults.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &vertexArray);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
