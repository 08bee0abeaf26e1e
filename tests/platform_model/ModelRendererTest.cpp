/*
 * Checks what a MeshRenderer does with a model named in a scene: child objects for its nodes, or
 * pieces kept in the renderer when it is static. The fixture writes the glTF files and builds a
 * World whose asset root points at them. loadProp wraps component JSON in a one-object scene and
 * passes it to adopt, which reads it and hands the objects to the world. Tests then look at the
 * objects, the ModelLibrary or the shared log. The files must be in the state a test wants before
 * its first load, because a model is read once per world.
 */
#include <gtest/gtest.h>

#include "GltfFixture.h"
#include "platform/bodies/Collider.h"
#include "platform/log/Log.h"
#include "platform/materials/Material.h"
#include "platform/core/SceneReader.h"
#include "platform/core/World.h"
#include "platform/model/ModelLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Log;
using engine::MeshRenderer;

// A renderer that names a model in a scene, and the objects it makes.
class ModelRendererTest : public GltfFixture {
 protected:
  ModelRendererTest() {
    writeDocument();
    engine::WorldSettings settings;
    settings.assetRoot = assets();
    world_ = std::make_unique<engine::World>(settings);
    // The log is shared by the whole process, so lines from earlier tests would otherwise spoil
    // the counts and searches below.
    Log::shared().clear();
  }

  engine::World& world() { return *world_; }

  // `components` is the text of a JSON array, pasted in unchanged. Prop stands at x = 5, which
  // keeps world positions distinct from positions inside the model.
  engine::SceneObject& loadProp(const std::string& components) {
    const auto json = nlohmann::json::parse(R"({"objects": [{"name": "Prop", "position": [5, 0, 0], "components": )" +
                                            components + "}]}");
    adopt(json);
    return *world().find("Prop");
  }

  // ASSERT_TRUE compiles only in a function that returns void, so this step cannot be folded into
  // loadProp, which returns a reference.
  void adopt(const nlohmann::json& json) {
    auto read = engine::SceneReader(world()).readJson(json, "test scene");
    ASSERT_TRUE(read.ok) << read.error;
    world().adopt(std::move(read.objects));
  }

 private:
  std::unique_ptr<engine::World> world_;
};

TEST_F(ModelRendererTest, NodesBecomeChildObjectsWithTheirMeshAndMaterials) {
  engine::SceneObject& prop = loadProp(R"([{"type": "MeshRenderer", "model": "Models/tri"}])");
  // Base sits at -2 after the mirror, so the arm's world x is 5 - 2 = 3.
  engine::SceneObject* arm = world().find("Prop/Base/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(prop.getComponent<MeshRenderer>()->modelNode("Arm"), arm);
  // The node's own place under its parent, the mirrored base under the prop.
  EXPECT_NEAR(arm->transform().position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(arm->transform().position().y, 1.0f, 1e-5f);
  const auto* drawn = arm->getComponent<MeshRenderer>();
  ASSERT_NE(drawn, nullptr);
  ASSERT_NE(drawn->nodeMesh(), nullptr);
  ASSERT_EQ(drawn->materials.size(), 1u);
  // Material names are prefixed with the model's name, so "red" from two different models stays
  // distinct.
  EXPECT_EQ(drawn->materials[0]->name, "Models/tri/red");
  EXPECT_NE(drawn->materials[0]->texture.find("red.png"), std::string::npos);
  // Base has no mesh of its own, so its object carries no renderer.
  EXPECT_EQ(world().find("Prop/Base")->getComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(Log::shared().errorCount(), 0u);
}

TEST_F(ModelRendererTest, AnUnknownNodeNameIsAnErrorLineNotACrash) {
  engine::SceneObject& prop = loadProp(R"([{"type": "MeshRenderer", "model": "Models/tri"}])");
  EXPECT_EQ(prop.getComponent<MeshRenderer>()->modelNode("WheelFL"), nullptr);
  EXPECT_TRUE(Log::shared().contains("Model 'Models/tri' has no node named 'WheelFL'"));
}

TEST_F(ModelRendererTest, ABadModelLeavesTheObjectEmptyAndIsLoggedOnceByName) {
  writeText("not json");
  engine::SceneObject& first = loadProp(R"([{"type": "MeshRenderer", "model": "Models/tri"}])");
  // A second user of the same broken model, set from code and not from a scene. The count of 1
  // below shows that the failure is remembered and not logged again.
  world().createObject("Second").addComponent<MeshRenderer>().setModel("Models/tri");
  EXPECT_TRUE(first.transform().children().empty());
  EXPECT_EQ(Log::shared().countPrefix("Cannot load model 'Models/tri'"), 1u);
}

TEST_F(ModelRendererTest, AModelIsReadOnceAndShared) {
  auto& library = engine::ModelLibrary::of(world());
  const auto a = library.get("Models/tri");
  // With the file gone, both later calls can succeed only from what the library already holds.
  std::filesystem::remove(modelFile());
  EXPECT_EQ(library.get("Models/tri"), a);
  EXPECT_EQ(library.get("Models/tri.gltf")->nodes.size(), 2u) << "the same file by its full name";
}

TEST_F(ModelRendererTest, NamesOutsideTheAssetFolderAreRefused) {
  auto& library = engine::ModelLibrary::of(world());
  // Typing the loop variable as std::string turns each literal into a string, which the + in the
  // expected message needs.
  for (const std::string name : {"../Models/tri", "/etc/passwd", ""}) {
    EXPECT_EQ(library.get(name), nullptr) << name;
    EXPECT_TRUE(Log::shared().contains("Cannot load model '" + name +
                                       "': a model is named by a path inside the asset folder"));
  }
}

TEST_F(ModelRendererTest, FitColliderSizesTheBoxToTheModel) {
  engine::SceneObject& prop = loadProp(
      R"([{"type": "MeshRenderer", "model": "Models/tri", "fitCollider": true},
          {"type": "BoxCollider", "isTrigger": true}])");
  const auto* box = prop.getComponent<engine::BoxCollider>();
  EXPECT_NEAR(box->size.y, 1.0f, 1e-5f);
  // The model spans y 1 to 2, so the height is 1 and the middle 1.5.
  EXPECT_NEAR(box->center.y, 1.5f, 1e-5f);
  // The centre is in Prop's own space, near Base's -2; a world position would be near 5 - 2 = 3
  // and fail.
  EXPECT_NEAR(box->center.x, -2.0f + 0.0f, 1.0f);
}

// A static model makes no objects: its one mesh is a piece placed where the
// node chain puts it (the mirrored base, the arm under it), and its box
// collider still fits the whole model.
TEST_F(ModelRendererTest, AStaticModelKeepsItsNodesAsPiecesNotObjects) {
  engine::SceneObject& prop = loadProp(
      R"([{"type": "MeshRenderer", "model": "Models/tri", "staticModel": true, "fitCollider": true},
          {"type": "BoxCollider", "isTrigger": true}])");
  const auto* renderer = prop.getComponent<MeshRenderer>();
  EXPECT_TRUE(prop.transform().children().empty());
  ASSERT_EQ(renderer->modelPieces().size(), 1u);
  const MeshRenderer::ModelPiece& arm = renderer->modelPieces()[0];
  // Column 3 of a glm matrix is its translation. It is relative to the model, so Prop's 5 is taken
  // off the world x of 3, leaving -2.
  EXPECT_NEAR(arm.nodeToModel[3].x, 3.0f - 5.0f, 1e-5f);
  EXPECT_NEAR(arm.nodeToModel[3].y, 1.0f, 1e-5f);
  ASSERT_EQ(arm.materials.size(), 1u);
  EXPECT_EQ(arm.materials[0]->name, "Models/tri/red");
  // The node lives on only as a piece, so there is no object to return even though the name is in
  // the model.
  EXPECT_EQ(renderer->modelNode("Arm"), nullptr);
  const auto* box = prop.getComponent<engine::BoxCollider>();
  EXPECT_NEAR(box->size.y, 1.0f, 1e-5f);
  EXPECT_NEAR(box->center.y, 1.5f, 1e-5f);
}

TEST_F(ModelRendererTest, ANodeIsPlacedOnceAcrossDeactivation) {
  engine::SceneObject& prop = loadProp(R"([{"type": "MeshRenderer", "model": "Models/tri"}])");
  prop.setActive(false);
  prop.setActive(true);
  world().step(0.02f);
  // Base is the one root node; placing the model again on activation or during the step would make
  // this 2.
  EXPECT_EQ(prop.transform().children().size(), 1u);
}

TEST_F(ModelRendererTest, AnInactiveObjectPlacesItsModelWhenFirstActivated) {
  // Prop is active itself but sits under an inactive parent, and that alone must hold the model
  // back until Level is switched on.
  const auto json = nlohmann::json::parse(
      R"({"objects": [{"name": "Level", "active": false, "children": [
           {"name": "Prop", "components": [{"type": "MeshRenderer", "model": "Models/tri"}]}]}]})");
  adopt(json);
  EXPECT_EQ(world().find("Level/Prop/Base"), nullptr);
  world().find("Level")->setActive(true);
  EXPECT_NE(world().find("Level/Prop/Base/Arm"), nullptr);
}

}  // namespace
