#include "runtime/gl/Gl.h"
#include "runtime/render/GlProgram.h"
#include "runtime/render/ScaledTarget.h"
#include "runtime/render/SceneShaders.h"
#include "tests/runtime/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every program the renderer can ask for, compiled and linked on both kinds
// of context from the one source: GLSL ES 3.00 is stricter than GLSL 3.30
// (no implicit int to float, precisions, what may be left out), so a source
// that desktop OpenGL takes may still fail in a browser.
class ShaderSourcesTest : public testing::TestWithParam<GlProfile> {};

std::vector<SceneShaderVariant> everySceneVariant() {
  std::vector<SceneShaderVariant> variants;
  // The renderer's light slots (0, 2, 4, 8; at most 4 spot lights) and shadow filters.
  for (int points : {0, 2, 4, 8})
    for (int spots : {0, 2, 4})
      for (int taps : {0, 1, 4, 9})
        for (SceneTexture texture : {SceneTexture::None, SceneTexture::MeshCoordinates, SceneTexture::WorldProjected})
          for (bool glossy : {false, true}) variants.push_back({points, spots, taps, texture, glossy});
  return variants;
}

TEST_P(ShaderSourcesTest, EveryProgramCompilesAndLinks) {
  const auto window = testing_support::openOffscreenWindow(64, 64, GetParam());
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_EQ(glContextIsEs(), GetParam() == GlProfile::Es) << version;
  if (GetParam() == GlProfile::Es) {
    EXPECT_EQ(version.rfind("OpenGL ES 3.", 0), 0u) << version;
  }

  for (const SceneShaderVariant& v : everySceneVariant()) {
    const std::string fragment = sceneFragmentShader(v);
    EXPECT_NO_THROW(GlProgram(kSceneVertexShader, fragment.c_str(), "scene"))
        << "points " << v.pointLightSlots << ", spots " << v.spotLightSlots << ", taps " << v.shadowTaps << ", texture "
        << static_cast<int>(v.texture) << ", glossy " << v.glossy;
  }
  EXPECT_NO_THROW(GlProgram(kShadowVertexShader, kShadowFragmentShader, "shadow"));
  EXPECT_NO_THROW(GlProgram(kSkyVertexShader, kSkyFragmentShader, "sky"));
  EXPECT_NO_THROW(ScaledTarget());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A source the driver refuses says so, with the driver's reason and the program's name.
TEST_P(ShaderSourcesTest, AFaultySourceIsReportedWithTheDriversLog) {
  const auto window = testing_support::openOffscreenWindow(64, 64, GetParam());
  // An int where a float belongs: GLSL 3.30 converts it, GLSL ES 3.00 refuses.
  const char* const implicitFloat = "out vec4 colour;\nvoid main() { float one = 1; colour = vec4(one); }\n";
  try {
    GlProgram program(kSkyVertexShader, implicitFloat, "probe");
    EXPECT_EQ(GetParam(), GlProfile::Core) << "ES must refuse an implicit int to float conversion";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(GetParam(), GlProfile::Es) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("The probe fragment shader does not compile: ", 0), 0u) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShaderSourcesTest, testing::Values(GlProfile::Core, GlProfile::Es),
                         [](const testing::TestParamInfo<GlProfile>& info) {
                           return info.param == GlProfile::Es ? std::string("OpenGlEs") : std::string("Core");
                         });

}  // namespace
}  // namespace engine
