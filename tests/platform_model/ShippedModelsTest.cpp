/*
 * Reads the model files under Assets/Models and holds them to fixed rules. One test walks the
 * folder tree and applies the general rules to each .gltf file; the other takes seven vehicles and
 * compares size, named nodes, wheel places and light materials with a VehicleCase. Both call
 * readGltfModel directly, so no World is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/model/GltfReader.h"

namespace {

const std::filesystem::path kModels = std::filesystem::path(PARKING_SOURCE_DIR) / "Assets" / "Models";

TEST(ShippedModelsTest, EveryModelLoadsWithMeshesAndMaterials) {
  int count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kModels)) {
    if (entry.path().extension() != ".gltf") continue;
    ++count;
    const auto result = engine::readGltfModel(entry.path(), entry.path().stem().string());
    ASSERT_TRUE(result.model) << result.error;
    EXPECT_FALSE(result.model->bounds().empty()) << entry.path();
    // A moving part's origin is its pivot; every whole model stands on the ground.
    if (entry.path().stem() != "boom_arm") {
      // The limit is one-sided: the lowest point may be up to 1 cm under y = 0.
      EXPECT_GE(result.model->bounds().min.y, -0.01f) << entry.path() << " stands on the ground";
    }
    for (const auto& mesh : result.model->meshes) {
      for (const auto& part : mesh.parts) EXPECT_GE(part->material, 0) << entry.path() << " " << mesh.name;
    }
  }
  // Without this, a folder that holds no .gltf files would pass with nothing checked.
  EXPECT_GT(count, 0);
}

// The player's vehicles, as the showroom and the handling rely on them.
struct VehicleCase {
  // File name without its extension. It is also the test's name, so keep it unique and to letters,
  // digits and underscores.
  const char* model;
  float lengthMetres;
  float wheelbaseMetres;
  // Also the expected height of each wheel's node, as a wheel centred at that height just touches
  // y = 0.
  float wheelRadiusMetres;
};

std::ostream& operator<<(std::ostream& os, const VehicleCase& c) { return os << c.model; }

class ShippedVehicleTest : public ::testing::TestWithParam<VehicleCase> {};

TEST_P(ShippedVehicleTest, HasItsNamedPartsWhereTheHandlingExpectsThem) {
  const VehicleCase& c = GetParam();
  const auto result = engine::readGltfModel(kModels / "vehicles" / (std::string(c.model) + ".gltf"), c.model);
  ASSERT_TRUE(result.model) << result.error;
  const engine::Model& m = *result.model;
  EXPECT_NEAR(m.bounds().size().z, c.lengthMetres, 0.1f);
  // Squared so that one limit covers both sides: below 0.0001 means the centre is within 1 cm of x
  // = 0.
  EXPECT_LT(m.bounds().centre().x * m.bounds().centre().x, 1e-4f) << "symmetric about x = 0";
  for (const char* name : {"Body", "Headlights", "BrakeLights", "ReverseLights"}) EXPECT_GE(m.findNode(name), 0) << name;
  struct Wheel {
    const char* name;
    float side;   // -1 left, +1 right
    float front;  // +1 front axle, -1 rear
  };
  for (const Wheel w : {Wheel{"WheelFL", -1, 1}, Wheel{"WheelFR", 1, 1}, Wheel{"WheelRL", -1, -1}, Wheel{"WheelRR", 1, -1}}) {
    const int node = m.findNode(w.name);
    // findNode gives -1 for a missing name, which as a std::size_t would index far past the nodes.
    ASSERT_GE(node, 0) << w.name;
    const engine::Vec3 at = m.nodes[static_cast<std::size_t>(node)].position;
    // Multiplying by side and front folds the four wheels into one check. For the saloon 2.7 / 2 =
    // 1.35, so its front wheels belong at z = 1.35 and its rear ones at z = -1.35.
    EXPECT_GT(at.x * w.side, 0.5f) << w.name << " on its side";
    EXPECT_NEAR(at.z * w.front, c.wheelbaseMetres / 2, 0.01f) << w.name;
    EXPECT_NEAR(at.y, c.wheelRadiusMetres, 0.01f) << w.name << " touches the ground";
  }
  // The lights have materials of their own, so they can be lit apart from the body.
  const auto materialOf = [&](const char* node) {
    // Goes from node to mesh to first part to material; at(0) throws if the mesh has no parts.
    const auto& mesh = m.meshes[static_cast<std::size_t>(m.nodes[static_cast<std::size_t>(m.findNode(node))].mesh)];
    return m.materials[static_cast<std::size_t>(mesh.parts.at(0)->material)].name;
  };
  EXPECT_EQ(materialOf("BrakeLights"), "brake_light");
  EXPECT_EQ(materialOf("ReverseLights"), "reverse_light");
}

INSTANTIATE_TEST_SUITE_P(Showroom, ShippedVehicleTest,
                         ::testing::Values(VehicleCase{"hatchback", 3.9f, 2.45f, 0.31f}, VehicleCase{"saloon", 4.6f, 2.7f, 0.32f},
                                           VehicleCase{"estate", 4.7f, 2.75f, 0.32f}, VehicleCase{"suv", 4.6f, 2.75f, 0.38f},
                                           VehicleCase{"pickup", 5.3f, 3.2f, 0.38f}, VehicleCase{"van", 5.0f, 3.1f, 0.34f},
                                           VehicleCase{"sports", 4.4f, 2.6f, 0.33f}),
                         [](const ::testing::TestParamInfo<VehicleCase>& info) { return std::string(info.param.model); });

}  // namespace
