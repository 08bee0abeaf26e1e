/*
 * Checks the engine's rotation convention and its transform hierarchy against values worked out by
 * hand or rebuilt with glm. The Euler tests fix the axis directions and the order of turns, which
 * the transform tests then rely on for their expected positions. Those build small object trees in
 * a world of their own and read placements back after moves, turns and parent changes. Most
 * results are compared within a tolerance, but world matrices must match exactly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <vector>

#include "platform/math/EulerAngles.h"
#include "platform/core/World.h"

using engine::EulerAngles;
using engine::Vec3;

namespace {
// The tolerance is absolute and applies to each component. A failure is reported at these lines,
// not at the caller's.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

struct EulerCase {
  const char* name;
  // Pitch about x, yaw about y and roll about z, in that order.
  Vec3 degrees;
  Vec3 forward;  // where the forward axis (0, 0, 1) points after the rotation
  // Angles expected back from the rotation, which differ from the input when that lies outside 0
  // to 360: -90 comes back as 270.
  Vec3 readBack;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// EulerCase.
void PrintTo(const EulerCase& c, std::ostream* out) { *out << c.name; }

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, TurnsForwardAsTheConventionSaysAndReadsBackIn0To360) {
  const auto& c = GetParam();
  const auto q = EulerAngles::toRotation(c.degrees);
  expectNear(q * engine::kWorldForward, c.forward);
  expectNear(EulerAngles::fromRotation(q), c.readBack, 1e-3f);
}

// Positive yaw turns forward towards +x and positive pitch turns it down. For 10, 20, 30 forward
// is (sin 20 * cos 10, -sin 10, cos 20 * cos 10); roll has no part in it, because it turns about
// forward itself.
INSTANTIATE_TEST_SUITE_P(
    Convention, EulerTest,
    ::testing::Values(EulerCase{"YawRight", {0, 90, 0}, {1, 0, 0}, {0, 90, 0}},
                      EulerCase{"NegativeYawReadsBackInRange", {0, -90, 0}, {-1, 0, 0}, {0, 270, 0}},
                      EulerCase{"PitchDown", {30, 0, 0}, {0, -0.5f, 0.8660254f}, {30, 0, 0}},
                      EulerCase{"RollKeepsForward", {0, 0, 45}, {0, 0, 1}, {0, 0, 45}},
                      EulerCase{"AllThreeAxes", {10, 20, 30}, {0.3368241f, -0.1736482f, 0.9254166f}, {10, 20, 30}},
                      EulerCase{"TwoTurnsAndAFifteenth", {0, 720 + 15, 0}, {0.258819f, 0, 0.9659258f}, {0, 15, 0}},
                      EulerCase{"StraightDown", {90, 0, 0}, {0, -1, 0}, {90, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EulerTest, RollIsAppliedFirstThenPitchThenYaw) {
  // Roll then pitch: the up axis tilts sideways before it is pitched.
  const auto q = EulerAngles::toRotation({90, 0, 90});
  // The rightmost quaternion acts first. Roll takes up to (-1, 0, 0), which lies on the pitch axis
  // and stays there; pitching first would give (0, 0, 1) instead.
  const auto manual = EulerAngles::angleAxis(90, {1, 0, 0}) * EulerAngles::angleAxis(90, {0, 0, 1});
  expectNear(q * Vec3(0, 1, 0), manual * Vec3(0, 1, 0));
  expectNear(q * Vec3(0, 1, 0), {-1, 0, 0});
}

class TransformTest : public ::testing::Test {
 protected:
  engine::World world;
};

TEST_F(TransformTest, ChildPlacementFollowsTheParentAndReparentingKeepsTheWorldPlacement) {
  auto& parent = world.createObject("Parent");
  auto& child = world.createObject("Child", &parent);
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  // The parent scales this to (0, 0, 2), turns it to (2, 0, 0) and moves it to (12, 0, 0).
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});

  auto& other = world.createObject("Other");
  other.transform().setPosition({0, 5, 0});
  // Without a second argument the world placement is kept, so the local values must change. The
  // new parent has scale 1, so the child has to take over the factor of 2 itself.
  child.transform().setParent(&other.transform());
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  expectNear(child.transform().lossyScale(), {2, 2, 2});
  EXPECT_EQ(parent.transform().childCount(), 0u);
  EXPECT_EQ(other.transform().child(0), &child.transform());
}

// Moved-or-not checks compare these matrices exactly, so they must be the
// very numbers of translation * rotation * scale down the parent chain.
TEST_F(TransformTest, TheWorldMatrixIsTheProductOfEachLevelsMoveTurnAndScale) {
  auto& parent = world.createObject("Parent");
  auto& child = world.createObject("Child", &parent);
  parent.transform().setLocalPosition({3, -1, 7});
  parent.transform().setLocalEulerAngles({10, 75, -20});
  parent.transform().setLocalScale({2, 0.5f, 3});
  child.transform().setLocalPosition({0.25f, 4, -2});
  child.transform().setLocalEulerAngles({-35, 5, 60});
  child.transform().setLocalScale({1, -1.5f, 0.2f});
  // Scale acts first, then the turn, then the move. Float rounding depends on how products are
  // grouped, so each level is multiplied out before the levels are combined.
  const auto levelMatrix = [](const engine::Transform& t) {
    return glm::translate(engine::Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(engine::Mat4(1.0f), t.localScale());
  };
  EXPECT_EQ(child.transform().localToWorldMatrix(), levelMatrix(parent.transform()) * levelMatrix(child.transform()));
}

TEST_F(TransformTest, LookAtTurnsForwardAtThePointWithWorldUp) {
  auto& cam = world.createObject("Cam");
  cam.transform().setPosition({0, 10, -10});
  // The target lies 10 below and 10 ahead, hence a pitch of 45 with no yaw or roll.
  cam.transform().lookAt({0, 0, 0});
  expectNear(cam.transform().forward(), glm::normalize(Vec3(0, -1, 1)));
  expectNear(cam.transform().right(), {1, 0, 0});
  expectNear(cam.transform().eulerAngles(), {45, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, RotateAroundMovesAndTurnsTheObject) {
  auto& o = world.createObject("Orbiter");
  o.transform().setPosition({5, 0, 0});
  // A yaw of 90 takes +x to -z, and the object's own rotation turns by the same angle.
  o.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
  expectNear(o.transform().position(), {0, 0, -5});
  expectNear(o.transform().eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  auto& a = world.createObject("A");
  auto& b = world.createObject("B", &a);
  // Accepting this would close a loop, and a walk up the parents would never end. Both links must
  // stay as they were.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, FindFollowsChildNamesDownAPathAndTakesTheFirstOfTwins) {
  auto& root = world.createObject("Root");
  auto& hips = world.createObject("Hips", &root);
  auto& spine = world.createObject("Spine", &hips);
  auto& arm = world.createObject("Arm", &spine);
  // This twin is created second, so find must return the earlier Arm.
  world.createObject("Arm", &spine);
  world.createObject("Leg", &hips);
  EXPECT_EQ(root.transform().find(""), &root.transform());
  EXPECT_EQ(root.transform().find("Hips"), &hips.transform());
  EXPECT_EQ(root.transform().find("Hips/Spine/Arm"), &arm.transform());
  EXPECT_EQ(hips.transform().find("Spine/Arm"), &arm.transform());
  // A name found at the wrong depth, or not at all, finds nothing.
  EXPECT_EQ(root.transform().find("Spine"), nullptr);
  EXPECT_EQ(root.transform().find("Hips/Spine/Hand"), nullptr);
  EXPECT_EQ(root.transform().find("Hips/Leg/Foot"), nullptr);
}

// The world matrix and rotation are kept once read: every change above a
// transform (to any level, by any setter, or a new parent) must still show,
// with the same numbers a fresh chain gives, and raise its move count.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveAndRaiseTheMoveCount) {
  struct Change {
    const char* name;
    std::function<void(engine::Transform& top, engine::Transform& middle, engine::Transform& other)> apply;
  };
  // No entry touches the leaf itself. The last one passes false to keep the local values: the leaf
  // goes from (0, 0, 1) to (0, 7, 1), whereas keeping the world placement would leave nothing to
  // notice.
  const std::vector<Change> changes = {
      {"top moved", [](auto& top, auto&, auto&) { top.setLocalPosition({1, 2, 3}); }},
      {"top turned", [](auto& top, auto&, auto&) { top.setLocalEulerAngles({0, 30, 0}); }},
      {"top scaled", [](auto& top, auto&, auto&) { top.setLocalScale({2, 1, 1}); }},
      {"middle placed in the world", [](auto&, auto& middle, auto&) { middle.setPosition({-4, 0, 2}); }},
      {"middle turned in the world", [](auto&, auto& middle, auto&) { middle.setRotation(engine::EulerAngles::toRotation({10, 0, 0})); }},
      {"middle rotated", [](auto&, auto& middle, auto&) { middle.rotate({0, 45, 0}); }},
      {"middle under another parent", [](auto&, auto& middle, auto& other) { middle.setParent(&other, false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    auto& top = world.createObject("Top");
    auto& middle = world.createObject("Middle", &top);
    auto& leaf = world.createObject("Leaf", &middle);
    auto& other = world.createObject("Other");
    other.transform().setLocalPosition({0, 7, 0});
    leaf.transform().setLocalPosition({0, 0, 1});
    // These reads are made only to fill the kept values. Without them the checks below would see a
    // first calculation and could not catch a stale one.
    leaf.transform().localToWorldMatrix();
    leaf.transform().rotation();
    const std::uint32_t movesBefore = leaf.transform().moveCount();

    change.apply(top.transform(), middle.transform(), other.transform());
    const auto chainMatrix = [](const engine::Transform& t) {
      engine::Mat4 m(1.0f);
      std::vector<const engine::Transform*> chain;
      // Inserting at the front puts the topmost parent first, the order in which the matrices are
      // multiplied.
      for (const engine::Transform* at = &t; at; at = at->parent()) chain.insert(chain.begin(), at);
      for (const engine::Transform* at : chain)
        m = m * glm::translate(engine::Mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
            glm::scale(engine::Mat4(1.0f), at->localScale());
      return m;
    };
    EXPECT_EQ(leaf.transform().localToWorldMatrix(), chainMatrix(leaf.transform()));
    // Column 3 of a glm matrix holds the translation.
    expectNear(leaf.transform().position(), Vec3(chainMatrix(leaf.transform())[3]));
    const engine::Quat turned = leaf.transform().parent()->rotation() * leaf.transform().localRotation();
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; a size near 1 means they agree.
    EXPECT_GT(std::abs(glm::dot(leaf.transform().rotation(), glm::normalize(turned))), 1.0f - 1e-6f);
    EXPECT_GT(leaf.transform().moveCount(), movesBefore);
    // Destruction is completed by the step, so the next change starts without these objects.
    for (auto* o : {&top, &middle, &leaf, &other}) world.destroy(*o);
    world.step(0.0f);
  }
}
