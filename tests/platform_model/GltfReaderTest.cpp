/*
 * Checks how readGltfModel turns a glTF document into an engine::Model and how it refuses a bad
 * one. The tests edit the fixture's JSON in `doc`, write it to disk, then read it back under the
 * name "Models/tri". The first two compare the result with values mirrored in x. The rest run from
 * a table whose rows each damage the input in one way and name the error text they expect. An edit
 * to `doc` has no effect on the reader until it is written, so the write comes after the edits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "GltfFixture.h"
#include "platform/model/GltfReader.h"

namespace {

using engine::readGltfModel;

class GltfReaderTest : public GltfFixture {};

TEST_F(GltfReaderTest, ReadsHierarchyMeshAndMaterialInGameCoordinates) {
  writeDocument();
  const auto result = readGltfModel(modelFile(), "Models/tri");
  ASSERT_TRUE(result.model) << result.error;
  const engine::Model& m = *result.model;

  ASSERT_EQ(m.nodes.size(), 2u);
  ASSERT_EQ(m.roots, std::vector<int>{0});
  EXPECT_EQ(m.nodes[1].name, "Arm");
  EXPECT_EQ(m.nodes[1].parent, 0);
  EXPECT_EQ(m.findNode("Arm"), 1);
  EXPECT_EQ(m.findNode("Leg"), -1);
  // glTF's +x is the model's left; the game's +x is its right.
  EXPECT_FLOAT_EQ(m.nodes[0].position.x, -2.0f);
  // A quarter turn about y keeps its angle with the mirror but turns the other way.
  const engine::Vec3 turned = m.nodes[1].rotation * engine::Vec3(0, 0, 1);
  // An unmirrored +90 degree turn about y would take +z to +x; with x negated it has to land on
  // -x.
  EXPECT_NEAR(turned.x, -1.0f, 1e-5f);

  const engine::ModelPart& part = *m.meshes[0].parts[0];
  EXPECT_EQ(part.positions[1], engine::Vec3(-1, 0, 0));
  EXPECT_EQ(part.uvs[2], engine::Vec2(0, 1));
  // Seen from its normal's side the triangle runs clockwise, the game's front
  // (the rule the built-in shapes follow: (b - a) x (c - a) points outwards).
  ASSERT_EQ(part.indices.size(), 3u);
  const engine::Vec3 a = part.positions[part.indices[0]], b = part.positions[part.indices[1]],
                     c = part.positions[part.indices[2]];
  // Negating x alone turns a triangle's winding over, so the index order has to change with it. If
  // just one of the two were done, this product would be negative.
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), part.normals[0]), 0.0f);
  EXPECT_GT(part.normals[0].z, 0.99f);

  ASSERT_EQ(m.materials.size(), 1u);
  EXPECT_EQ(m.materials[0].name, "red");
  EXPECT_NEAR(m.materials[0].baseColour.x, 0.5f, 0.01f);  // linear 0.214 is sRGB 0.5
  EXPECT_EQ(m.materials[0].baseColourTexture, (modelFile().parent_path() / "red.png").string());

  // The arm's triangle, rotated and lifted under the mirrored base.
  EXPECT_NEAR(m.bounds().min.y, 1.0f, 1e-5f);
  // The turn about y leaves heights alone, so a triangle one unit tall, lifted by 1, spans y 1 to
  // 2. Bounds that ignored the node transforms would start at 0.
  EXPECT_NEAR(m.bounds().max.y, 2.0f, 1e-5f);
}

TEST_F(GltfReaderTest, ComputesNormalsWhenTheFileHasNone) {
  // With the attribute gone the normal has to come from the triangle itself. Computing it from
  // mirrored positions in the unswapped index order would give z = -1.
  doc["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
  writeDocument();
  const auto result = readGltfModel(modelFile(), "Models/tri");
  ASSERT_TRUE(result.model) << result.error;
  const engine::Vec3 n = result.model->meshes[0].parts[0]->normals[0];
  EXPECT_NEAR(n.z, 1.0f, 1e-5f);
}

// A bad file is refused whole, and the message says which model and what is wrong.
struct BadFile {
  // Becomes the last part of the test's name, so it must be unique and hold only characters gtest
  // accepts there.
  const char* name;
  // Has to write the damaged input itself, since the test writes nothing else before reading.
  std::function<void(GltfFixture&, nlohmann::json&)> spoil;
  const char* expected;  // part of the error text
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const BadFile& c) { return os << c.name; }

class GltfReaderBadFileTest : public GltfFixture, public ::testing::WithParamInterface<BadFile> {
 public:
  void writeSpoiled() { GetParam().spoil(*this, doc); }
};

const BadFile kBadFiles[] = {
    {"MissingFile", [](GltfFixture&, nlohmann::json&) {}, "no such file"},
    {"BadJson", [](GltfFixture& f, nlohmann::json&) { f.writeText("{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [}"); }, "parse error at line 1"},
    {"BufferViewPastBuffer",
     [](GltfFixture& f, nlohmann::json& d) {
       // View 3 starts at byte 96, so a length of 600 ends it at 96 + 600 = 696.
       d["bufferViews"][3]["byteLength"] = 600;
       f.writeDocument();
     },
     "buffer view 3 ends at byte 696 of buffer 0"},
    {"AccessorPastBufferView",
     [](GltfFixture& f, nlohmann::json& d) {
       // Four positions of three 4-byte floats need 48 bytes, while the view holds three, 36
       // bytes.
       d["accessors"][0]["count"] = 4;
       f.writeDocument();
     },
     "accessor 0 (mesh 'Tri' part 0 positions) reads 48 bytes of buffer view 0, which has 36"},
    {"CountThatWrapsTheSize",
     [](GltfFixture& f, nlohmann::json& d) {
       // The count is 2^62 + 1. A size check done by plain multiplication would see 12 bytes, fit
       // them in the view's 36 and accept the file.
       d["accessors"][0]["count"] = 4611686018427387905ull;  // x 12 bytes wraps 64 bits to 12
       f.writeDocument();
     },
     "accessor 0 (mesh 'Tri' part 0 positions) reads"},
    {"IndexPastVertices",
     [](GltfFixture& f, nlohmann::json& d) {
       d["accessors"][3]["byteOffset"] = 2;
       d["bufferViews"][3]["byteLength"] = 8;
       // All three vertex accessors shrink together, so the vertex counts still agree and the
       // fault left is the index: with 2 vertices only 0 and 1 are valid.
       d["accessors"][0]["count"] = 2;
       d["accessors"][1]["count"] = 2;
       d["accessors"][2]["count"] = 2;
       f.writeDocument();
     },
     "index 2 past its 2 vertices"},
    {"BufferOutsideTheFolder",
     [](GltfFixture& f, nlohmann::json& d) {
       d["buffers"][0]["uri"] = "../Tri.bin";
       // The buffer really exists at the outside path, so the refusal has to come from where it
       // lies and not from a failed open.
       std::filesystem::copy_file(f.modelFile().parent_path() / "Tri.bin", f.modelFile().parent_path() / ".." / "Tri.bin");
       f.writeDocument();
     },
     "outside the model's folder"},
    {"MissingBufferFile",
     [](GltfFixture& f, nlohmann::json& d) {
       d["buffers"][0]["uri"] = "Gone.bin";
       f.writeDocument();
     },
     "Gone.bin"},
    {"UnknownMesh",
     [](GltfFixture& f, nlohmann::json& d) {
       d["nodes"][1]["mesh"] = 7;
       f.writeDocument();
     },
     "node 'Arm' names mesh 7, which does not exist"},
    {"NodeIsItsOwnAncestor",
     [](GltfFixture& f, nlohmann::json& d) {
       d["nodes"][1]["children"] = {0};
       // Node 0 already holds node 1, so this closes the loop 0, 1, 0. The scene lists no roots,
       // so the loop must be noticed without one leading to it.
       d["scenes"][0]["nodes"] = nlohmann::json::array();
       f.writeDocument();
     },
     "its own ancestor"},
    {"NodesChainedAHundredThousandDeep",
     [](GltfFixture& f, nlohmann::json& d) {
       nlohmann::json chain = nlohmann::json::array();
       for (int i = 0; i < 100000; ++i) {
         chain.push_back({{"name", "link"}});
         // Each link names the next as its child and the last has none, so the chain is valid
         // apart from its depth. A reader that recursed without a limit could exhaust the stack
         // here.
         if (i + 1 < 100000) chain.back()["children"] = {i + 1};
       }
       d["nodes"] = chain;
       d["scenes"][0]["nodes"] = {0};
       f.writeDocument();
     },
     "nodes nest deeper than 64 levels"},
    {"NotTriangles",
     [](GltfFixture& f, nlohmann::json& d) {
       // Mode 1 is a line list in glTF; triangles are mode 4.
       d["meshes"][0]["primitives"][0]["mode"] = 1;
       f.writeDocument();
     },
     "mesh 'Tri' part 0 is not made of triangles"},
    {"TextureOutsideTheFolder",
     [](GltfFixture& f, nlohmann::json& d) {
       d["images"][0]["uri"] = "../../secret.png";
       f.writeDocument();
     },
     "image 0 must be a file in the model's folder"},
};

TEST_P(GltfReaderBadFileTest, IsRefusedWithTheModelNameAndTheFault) {
  writeSpoiled();
  const auto result = readGltfModel(modelFile(), "Models/tri");
  EXPECT_FALSE(result.model);
  // The name in the message is the one passed as the second argument, not the path on disk.
  EXPECT_NE(result.error.find("Cannot load model 'Models/tri'"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(GetParam().expected), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(Faults, GltfReaderBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
