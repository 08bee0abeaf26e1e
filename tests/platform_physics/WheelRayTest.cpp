/*
 * Casts single wheel rays at hand-placed Bullet objects and checks what each ray reports as its
 * closest hit. RayWorld owns the shapes and objects, and Lot adds a ground slab and a chassis to
 * it. A test builds a WheelRay from a start, an end and the car's chassis, hands it objects one by
 * one through test() and then reads closest(). Since the tests choose the candidates and their
 * order themselves, leaving out triggers, unresponsive objects and the car's own chassis is up to
 * the ray.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/bullet/CollisionGroup.h"
#include "platform/physics/bullet/WheelRay.h"

namespace engine {
namespace {

// A collision world of a few objects, in the groups the physics world puts
// them in, for rays to be shown one by one.
class RayWorld {
 public:
  // Members are destroyed in reverse order, so the objects would go before world_, which still
  // holds plain pointers to them and uses them in its own destructor. They are taken out first.
  ~RayWorld() {
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }

  const btCollisionObject& add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose,
                               int group = CollisionGroup::StaticSolid, bool contactResponse = true) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(pose);
    if (!contactResponse) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet keeps the group and mask in the broadphase proxy, which an object gets only when it
    // is added to a world.
    world_.addCollisionObject(object.get(), group, CollisionGroup::MovingSolid);
    // Bullet's object keeps only a plain pointer to its shape, so the shape has to be owned here
    // for as long as the object lives.
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
    // The reference stays valid when more objects are added: the vector may move its unique_ptrs,
    // but not the objects they point to.
    return *objects_.back();
  }

  const btCollisionObject& addBox(const btVector3& halfExtents, const btTransform& pose,
                                  int group = CollisionGroup::StaticSolid, bool contactResponse = true) {
    return add(std::make_unique<btBoxShape>(halfExtents), pose, group, contactResponse);
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  // Takes pointers to the three members above, so it must be declared after them.
  btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

btTransform at(const btVector3& origin, const btQuaternion& rotation = btQuaternion::getIdentity()) {
  return btTransform(rotation, origin);
}

// A slab of ground whose top face is y = 0, and a car's chassis object
// standing for the one every ray passes through.
struct Lot {
  // Declared first, because the initialisers of the two references below add their boxes to it.
  RayWorld world;
  const btCollisionObject& ground = world.addBox({10, 0.25f, 10}, at({0, -0.25f, 0}));
  const btCollisionObject& chassis = world.addBox({1, 0.5f, 2}, at({0, 1, 0}), CollisionGroup::MovingSolid);
};

TEST(WheelRay, MeetsABoxWhereItsFaceIs) {
  struct Case {
    const char* what;
    btVector3 halfExtents, centre;
    btQuaternion rotation;
    btVector3 from, to;
    bool hits;
    // Share of the way from `from` to `to` at which the face is met. For a miss, neither this nor
    // the normal is checked.
    btScalar fraction;
    btVector3 normal;
  };
  const btQuaternion flat = btQuaternion::getIdentity();
  const btQuaternion ramp(btVector3(1, 0, 0), 0.3f);
  // The tilted top of a 2 m cube centred 1 m down crosses the vertical
  // through its centre this high above y = 0.
  const btScalar rampTop = 1.0f / std::cos(0.3f) - 1.0f;
  const btVector3 slab(20, 0.25f, 30);
  const btVector3 cube(1, 1, 1);
  // The side ray starts 0.5 m from the face at x = 1 and runs 1 m along x, giving fraction 0.5.
  // For the ramp, cos 0.3 is about 0.9553, so rampTop is about 0.0468 and the ray from y = 0.5 to
  // -0.5 hits at about 0.4532. The ray past the edge is already at x = 1.12 when it comes down to
  // y = 0, outside the cube.
  const Case cases[] = {
      // Bullet's iterative test stops 0.07 mm short here.
      {"down on a lot's slab", slab, {0, -0.25f, 0}, flat, {-0.77f, 0.4998f, -1.35f}, {-0.77f, -0.1202f, -1.35f}, true,
       0.4998f / 0.62f, {0, 1, 0}},
      {"into the side", cube, {0, -1, 0}, flat, {1.5f, -0.5f, 0}, {0.5f, -0.6f, 0.05f}, true, 0.5f, {1, 0, 0}},
      {"down on a tilted top", cube, {0, -1, 0}, ramp, {0, 0.5f, 0}, {0, -0.5f, 0}, true, 0.5f - rampTop,
       {0, std::cos(0.3f), std::sin(0.3f)}},
      {"starting inside", cube, {0, -1, 0}, flat, {0, -0.5f, 0}, {0, -1.5f, 0}, false, 1, {}},
      {"ending above the face", cube, {0, -1, 0}, flat, {0, 0.5f, 0}, {0, 0.1f, 0}, false, 1, {}},
      {"ending on the face", cube, {0, -1, 0}, flat, {0, 0.5f, 0}, {0, 0, 0}, false, 1, {}},
      {"passing the edge", cube, {0, -1, 0}, flat, {0.99f, 0.5f, 0}, {1.2f, -0.3f, 0}, false, 1, {}},
  };
  for (const Case& c : cases) {
    RayWorld world;
    const btCollisionObject& box = world.addBox(c.halfExtents, at(c.centre, c.rotation));
    // Kept well above the rays, none of which starts higher than y = 0.5.
    const btCollisionObject& chassis = world.addBox({1, 0.5f, 2}, at({0, 5, 0}), CollisionGroup::MovingSolid);
    WheelRay ray(c.from, c.to, chassis);
    ray.test(box);
    const auto& hit = ray.closest();
    ASSERT_EQ(hit.hasHit(), c.hits) << c.what;
    if (!c.hits) continue;
    EXPECT_NEAR(hit.m_closestHitFraction, c.fraction, 1e-6f) << c.what;
    EXPECT_LT((hit.m_hitNormalWorld - c.normal).length(), 1e-6f) << c.what;
    // In the box's own frame with the signs dropped, one check serves all six faces. Dividing by
    // the half extents gives 1 on the axis of the face that was hit, and the largest quotient
    // finds that axis.
    const btVector3 inBox = box.getWorldTransform().invXform(hit.m_hitPointWorld).absolute();
    const int faceAxis = (inBox / c.halfExtents).maxAxis();
    EXPECT_NEAR(inBox[faceAxis], c.halfExtents[faceAxis], 1e-5f) << c.what << ": the hit point is on a face";
  }
}

TEST(WheelRay, TakesTheClosestSolidWhateverTheOrder) {
  Lot lot;
  const btCollisionObject& kerb = lot.world.addBox({0.5f, 0.1f, 0.5f}, at({0, 0.1f, 0}));
  const btCollisionObject& zone = lot.world.addBox({3, 0.4f, 3}, at({0, 0.4f, 0}), CollisionGroup::StaticTrigger, false);
  // Its top at 0.45 lies above the kerb's at 0.2, so it would be the closest hit if it were
  // counted.
  const btCollisionObject& unresponsive = lot.world.addBox({3, 0.45f, 3}, at({0, 0, 0}), CollisionGroup::StaticSolid, false);
  // The first order ends with the kerb, which must replace the ground's hit; the second begins
  // with it, and the ground must not replace it.
  const std::vector<std::vector<const btCollisionObject*>> orders = {
      {&lot.chassis, &zone, &unresponsive, &lot.ground, &kerb}, {&kerb, &lot.ground, &zone, &lot.chassis}};
  for (const auto& order : orders) {
    WheelRay ray({0, 0.5f, 0}, {0, -0.5f, 0}, lot.chassis);
    for (const btCollisionObject* object : order) ray.test(*object);
    ASSERT_TRUE(ray.closest().hasHit());
    EXPECT_EQ(ray.closest().m_collisionObject, &kerb) << "not the ground below it, the trigger, the object without "
                                                         "contact response or the car's own chassis";
    EXPECT_NEAR(ray.closest().m_hitPointWorld.y(), 0.2f, 1e-6f);
  }
}

TEST(WheelRay, MeetsOtherShapesThroughBulletsOwnTest) {
  Lot lot;
  const btCollisionObject& ball = lot.world.add(std::make_unique<btSphereShape>(0.3f), at({0, 0.3f, 0}));
  WheelRay ray({0, 1, 0}, {0, -0.5f, 0}, lot.chassis);
  ray.test(lot.ground);
  ray.test(ball);
  ASSERT_TRUE(ray.closest().hasHit());
  EXPECT_EQ(ray.closest().m_collisionObject, &ball);
  // The sphere's top is at 0.3 + 0.3 = 0.6. The tolerance is wider than for boxes because Bullet
  // finds this hit by iteration.
  EXPECT_NEAR(ray.closest().m_hitPointWorld.y(), 0.6f, 0.005f);
}

}  // namespace
}  // namespace engine
