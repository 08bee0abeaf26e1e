/*
 * Lets bodies fall, rest, teleport and break loose in a simulated world, then checks where they
 * end up and which events their objects heard. The box and body helpers build the objects, and a
 * box without a body on itself or a parent stays static. Listener components collect events in
 * order as short texts that carry the other side's tag. Changes made through transforms or
 * components take effect as advance runs the frames, so each check follows an advance long enough
 * for the motion to finish.
 */
#include "EngineFixture.h"
#include "platform/bodies/Collider.h"
#include "platform/bodies/Collision.h"
#include "platform/bodies/FixedJoint.h"
#include "platform/bodies/Rigidbody.h"

using ::testing::ElementsAre;

// Writes the physics events its object hears, with the other side's tag.
class Listener : public engine::Behaviour {
 public:
  std::vector<std::string> heard;
  void onTriggerEnter(engine::Collider& other) override { heard.push_back("enter " + other.object().tag()); }
  void onTriggerExit(engine::Collider& other) override { heard.push_back("exit " + other.object().tag()); }
  void onCollisionEnter(const engine::Collision& c) override { heard.push_back("hit " + c.object().tag()); }
  // A break reported with no positive force gets a text of its own, so the joint test fails on it.
  void onJointBreak(float force) override { heard.push_back(force > 0 ? "broke" : "broke without force"); }
};

class PhysicsSystemTest : public EngineFixture {
 protected:
  // The position is the centre and the size the full extent. A ground at y -0.5 with height 1 has
  // its top at 0, where a unit crate rests with its centre at 0.5.
  engine::SceneObject& box(const std::string& name, const std::string& tag, engine::Vec3 position, engine::Vec3 size,
                           bool trigger = false) {
    auto& o = world().createObject(name);
    o.setTag(tag);
    o.transform().setPosition(position);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  engine::Rigidbody& body(engine::SceneObject& o, float mass = 1.0f) {
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.massKg = mass;
    return rb;
  }
};

TEST_F(PhysicsSystemTest, FallingBodyPassesThroughATriggerAndLandsOnTheGround) {
  auto& ground = box("Ground", "ground", {0, -0.5f, 0}, {20, 1, 20});
  // The zone fills y 2.5 to 3.5, well above the ground, so the crate leaves it before landing and
  // the order of events is fixed.
  auto& zone = box("Zone", "End", {0, 3, 0}, {4, 1, 4}, true);
  auto& zoneEars = zone.addComponent<Listener>();
  auto& groundEars = ground.addComponent<Listener>();
  auto& crate = box("Crate", "Player", {0, 6, 0}, {1, 1, 1});
  body(crate);
  auto& crateEars = crate.addComponent<Listener>();
  world().advance(3.0f, kFrame);

  EXPECT_THAT(zoneEars.heard, ElementsAre("enter Player", "exit Player"));
  EXPECT_THAT(crateEars.heard, ElementsAre("enter End", "exit End", "hit ground"));
  EXPECT_THAT(groundEars.heard, ElementsAre("hit Player"));
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

// A static collider is placed again only when it has moved, however it was
// moved: by itself, or by an object above it.
TEST_F(PhysicsSystemTest, AStaticColliderFollowsItsOwnAndItsParentsMoves) {
  auto& deck = world().createObject("Deck");
  auto& floor = box("Floor", "ground", {0, -0.5f, 0}, {20, 1, 20});
  floor.transform().setParent(&deck.transform());
  auto& crate = box("Crate", "Player", {0, 1, 0}, {1, 1, 1});
  body(crate);
  world().advance(2.0f, kFrame);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

  // The floor's top drops with its deck from 0 to -2, so the crate should settle at -2 + 0.5 =
  // -1.5.
  deck.transform().setPosition({0, -2, 0});
  world().advance(2.0f, kFrame);
  EXPECT_NEAR(crate.transform().position().y, -1.5f, 0.05f) << "the floor went down with its deck";

  // A floor 20 wide centred on x 40 covers 30 to 50, which leaves nothing under the crate at x 0.
  floor.transform().setLocalPosition({40, -0.5f, 0});
  world().advance(2.0f, kFrame);
  EXPECT_LT(crate.transform().position().y, -5.0f) << "the floor moved from under it";
}

TEST_F(PhysicsSystemTest, ColliderOnAChildBelongsToTheParentsBodyAndBothObjectsHear) {
  box("Ground", "ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& zone = box("Zone", "obstacle", {0, 2, 0}, {4, 1, 4}, true);
  auto& car = world().createObject("Car");
  car.setTag("Player");
  car.transform().setPosition({0, 5, 0});
  body(car);
  auto& carEars = car.addComponent<Listener>();
  auto& part = box("Bumper", "Player", {0, 5, 0}, {1, 1, 1});
  // The car has no collider of its own: the bumper gives its body a shape. setParent keeps the
  // world position, so the bumper stays at the car's centre.
  part.transform().setParent(&car.transform());
  auto& partEars = part.addComponent<Listener>();
  zone.addComponent<Listener>();
  world().advance(2.0f, kFrame);
  EXPECT_THAT(carEars.heard, ElementsAre("enter obstacle", "exit obstacle", "hit ground"));
  EXPECT_EQ(partEars.heard, carEars.heard);
  EXPECT_NEAR(part.transform().position().y, 0.5f, 0.05f);  // moved with the body
}

TEST_F(PhysicsSystemTest, KinematicStopsTheBodyWhereItIsAndDynamicLetsItGoOn) {
  box("Ground", "ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = box("Crate", "Player", {0, 8, 0}, {1, 1, 1});
  auto& rb = body(crate);
  // Half a second of falling covers a little over a metre, so the crate is still high in the air
  // when it is stopped.
  world().advance(0.5f, kFrame);
  rb.setKinematic(true);
  const float heldAt = crate.transform().position().y;
  world().advance(1.0f, kFrame);
  EXPECT_FLOAT_EQ(crate.transform().position().y, heldAt);
  rb.setKinematic(false);
  world().advance(2.0f, kFrame);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsSystemTest, ScriptMovesTeleportADynamicBodyAndDestroyedBodiesLeaveTheWorld) {
  box("Ground", "ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& crate = box("Crate", "Player", {0, 0.5f, 0}, {1, 1, 1});
  body(crate);
  world().advance(0.2f, kFrame);
  // The body must take over this position; if the simulation wrote its own back, the crate would
  // return to x 0.
  crate.transform().setPosition({10, 0.5f, 3});
  world().advance(0.2f, kFrame);
  EXPECT_NEAR(crate.transform().position().x, 10.0f, 0.01);
  EXPECT_NEAR(crate.transform().position().z, 3.0f, 0.01);

  // Placed around the resting crate, so the enter event comes from the overlap alone, without the
  // crate moving in.
  auto& zone = box("Zone", "End", {10, 0.5f, 3}, {3, 3, 3}, true);
  auto& ears = zone.addComponent<Listener>();
  world().advance(0.1f, kFrame);
  world().destroy(crate);
  world().advance(0.1f, kFrame);
  EXPECT_THAT(ears.heard, ElementsAre("enter Player"));  // no event names a destroyed collider
  EXPECT_EQ(engine::Log::shared().errorCount(), 0u);
}

TEST_F(PhysicsSystemTest, JointBreaksAboveItsForceAndTellsItsObject) {
  auto& anchor = box("Anchor", "Untagged", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
  auto& anchorBody = body(anchor);
  // A kinematic anchor does not fall, so the joint has to carry the whole weight.
  anchorBody.setKinematic(true);
  auto& weight = box("Weight", "Untagged", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
  body(weight, 50.0f);
  auto& joint = weight.addComponent<engine::FixedJoint>();
  joint.connectedBody = &anchorBody;
  joint.breakForce = 100.0f;  // the weight pulls with about 490 N
  auto& ears = weight.addComponent<Listener>();
  world().advance(1.0f, kFrame);
  EXPECT_TRUE(joint.isBroken());
  EXPECT_THAT(ears.heard, ElementsAre("broke"));
  // The weight starts at y 4, and 1 s of free fall covers about 4.9 m, so it is far below 3 once
  // the joint lets go.
  EXPECT_LT(weight.transform().position().y, 3.0f);
}

TEST_F(PhysicsSystemTest, ABodyAddedLaterCarriesTheCollidersBelowItThatWereStatic) {
  box("Ground", "ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& car = world().createObject("Car");
  car.transform().setPosition({0, 5, 0});
  auto& part = box("Bumper", "Player", {0, 5, 0}, {1, 1, 1});
  part.transform().setParent(&car.transform());
  world().advance(0.5f, kFrame);
  EXPECT_FLOAT_EQ(part.transform().position().y, 5.0f) << "static without a body";

  // From here on the bumper's collider has to leave the static ones and move with the car, or it
  // would hang at y 5.
  body(car);
  world().advance(2.0f, kFrame);
  EXPECT_NEAR(part.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsSystemTest, ABodySwitchedOffAndOnKeepsItsJoint) {
  auto& weight = box("Weight", "Untagged", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
  auto& rb = body(weight, 5.0f);
  weight.addComponent<engine::FixedJoint>();  // held to the world
  world().advance(0.5f, kFrame);
  rb.setEnabled(false);
  world().advance(0.1f, kFrame);
  rb.setEnabled(true);
  world().advance(1.0f, kFrame);
  // There is no ground here: with the joint lost, 1 s of falling would have taken the weight below
  // y 0.
  EXPECT_NEAR(weight.transform().position().y, 4.0f, 0.05f);
}
