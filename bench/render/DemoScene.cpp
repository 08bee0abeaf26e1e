/*
 * Builds a parking lot as a flat list of draw items and, for each frame, adds the player's car, a
 * chase camera and the UI. The constructor fills the static list once through the add functions;
 * frame() is const and copies that list, so one scene can serve many frames with different car
 * states. Parked cars and the player's car go through the same appendCar(). Heights are in metres
 * with y up, the asphalt's top is y = 0, and a car with yaw 0 faces +z.
 */
#include "bench/render/DemoScene.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace engine::demo {

namespace {

// A row of 12 bays is 12 * 2.8 = 33.6 m wide, which leaves 7.2 m on either side of it in the 48 m
// wide lot.
constexpr float kBayWidth = 2.8f;
constexpr float kBayDepth = 5.5f;
constexpr int kBaysPerRow = 12;
constexpr float kLotHalfWidth = 24.0f;
constexpr float kLotHalfDepth = 20.0f;

// The matrix scales first, then turns, then moves, so a scale is measured along the object's own
// axes. A yaw of 90 degrees turns local +z to world +x, and a box that is long in x then runs
// along z.
glm::mat4 placed(glm::vec3 position, float yawDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

// Sets only the fields that most parts need; callers change smoothness, emission, mapping and
// shadow casting on the returned copy before they store it.
DrawItem item(Primitive primitive, const glm::mat4& model, glm::vec4 colour, std::string texture = {},
              glm::vec2 tiling = glm::vec2(1.0f)) {
  DrawItem d;
  d.primitive = primitive;
  d.model = model;
  d.material.baseColour = colour;
  d.material.texture = std::move(texture);
  d.material.textureTiling = tiling;
  return d;
}

// Makes the side of a cone with its apex at y = 1 and a base of radius 0.5 at y = 0, without a
// disc to close the bottom. Segments share no vertices, so 16 segments give 48 vertices and 48
// indices.
std::shared_ptr<const TriangleMesh> makeCone(int segments) {
  auto mesh = std::make_shared<TriangleMesh>();
  // The side goes in by 0.5 while it rises by 1, so its normal points atan(0.5), about 26.6
  // degrees, above the horizontal.
  const float slope = std::atan2(0.5f, 1.0f);
  for (int s = 0; s < segments; ++s) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
    // The apex has no single outward direction, so each segment's apex vertex takes the normal at
    // the segment's middle angle.
    const float am = (a0 + a1) * 0.5f;
    // Read before the three corners are appended, so that the indices below point at this
    // segment's own vertices.
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    mesh->positions.insert(mesh->positions.end(),
                           {{0.0f, 1.0f, 0.0f}, {std::sin(a0) * 0.5f, 0.0f, std::cos(a0) * 0.5f}, {std::sin(a1) * 0.5f, 0.0f, std::cos(a1) * 0.5f}});
    // Same order as the positions: apex, corner at a0, corner at a1. Neighbouring segments compute
    // the same normal at their common edge, which shades the side as a smooth curve.
    for (float a : {am, a0, a1}) {
      mesh->normals.push_back(glm::normalize(glm::vec3(std::sin(a) * std::cos(slope), std::sin(slope), std::cos(a) * std::cos(slope))));
    }
    // Clockwise seen from outside: apex, then the later corner, then the earlier one.
    mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1});
  }
  return mesh;
}

const glm::vec4 kCarPaints[] = {
    {0.85f, 0.20f, 0.18f, 1.0f}, {0.95f, 0.95f, 0.93f, 1.0f}, {0.18f, 0.35f, 0.70f, 1.0f}, {0.15f, 0.15f, 0.17f, 1.0f},
    {0.95f, 0.75f, 0.15f, 1.0f}, {0.55f, 0.58f, 0.62f, 1.0f}, {0.20f, 0.55f, 0.35f, 1.0f},
};

}  // namespace

// Each part is a primitive sized in the car's own space and then moved by the placement, 19 items
// in all. The car's origin is on the ground under its middle: wheels 0.72 m across with centres at
// 0.36 m just touch y = 0. Items are appended, so what the list already holds stays.
void appendCar(std::vector<DrawItem>& items, const glm::mat4& placement, glm::vec4 paint, float steeringDegrees,
               float wheelTurnDegrees, bool braking) {
  // Only the body and the cabin cast shadows: the other parts' shadows fall
  // mostly inside theirs, and a software renderer pays for each caster.
  const auto part = [&](glm::vec3 at, glm::vec3 size, glm::vec4 colour, float smoothness, bool casts, float emission = 0.0f) {
    DrawItem d = item(Primitive::Box, placement * placed(at, 0.0f, size), colour);
    d.material.smoothness = smoothness;
    d.material.emission = emission;
    d.castsShadow = casts;
    items.push_back(d);
  };
  part({0.0f, 0.55f, 0.0f}, {1.8f, 0.55f, 4.2f}, paint, 0.7f, true);
  // The cabin starts at 0.82 m, just below the body's top at 0.825 m, so no gap shows between
  // them.
  part({0.0f, 1.07f, -0.25f}, {1.56f, 0.5f, 2.2f}, paint, 0.7f, true);
  const glm::vec4 glass{0.16f, 0.22f, 0.30f, 1.0f};
  part({0.0f, 1.07f, 0.87f}, {1.44f, 0.40f, 0.04f}, glass, 0.95f, false);
  part({0.0f, 1.07f, -1.37f}, {1.44f, 0.38f, 0.04f}, glass, 0.95f, false);
  // One slab makes both side windows: at 1.58 m it is wider than the 1.56 m cabin and stands out 1
  // cm on each side.
  part({0.0f, 1.08f, -0.25f}, {1.58f, 0.34f, 1.9f}, glass, 0.95f, false);
  const glm::vec4 bumper{0.12f, 0.12f, 0.13f, 1.0f};
  part({0.0f, 0.42f, 2.11f}, {1.7f, 0.16f, 0.06f}, bumper, 0.3f, false);
  part({0.0f, 0.42f, -2.11f}, {1.7f, 0.16f, 0.06f}, bumper, 0.3f, false);
  for (float side : {-0.62f, 0.62f}) {
    part({side, 0.66f, 2.1f}, {0.34f, 0.12f, 0.04f}, {1.0f, 0.97f, 0.85f, 1.0f}, 0.9f, false, 0.6f);
    // Braking changes only the rear lights' emission, from 0.2 to 1.
    part({side, 0.68f, -2.1f}, {0.34f, 0.12f, 0.04f}, {0.85f, 0.08f, 0.06f, 1.0f}, 0.9f, false, braking ? 1.0f : 0.2f);
  }
  for (float x : {-0.82f, 0.82f}) {
    for (float z : {-1.35f, 1.35f}) {
      // The nose is at +z, so the wheels with positive z are the front ones and the only ones that
      // steer.
      const float steer = z > 0.0f ? steeringDegrees : 0.0f;
      glm::mat4 wheel = placement * placed({x, 0.36f, z}, steer);
      // Each glm call multiplies on the right, so the mesh meets these steps in reverse: it is
      // scaled, laid on its side with its axis along x, rolled about that axle, and steered last.
      // Rolling after steering would turn the wheel about the car's x axis instead of its own
      // axle.
      wheel = glm::rotate(wheel, glm::radians(wheelTurnDegrees), glm::vec3(1, 0, 0));
      wheel = glm::rotate(wheel, glm::half_pi<float>(), glm::vec3(0, 0, 1));
      DrawItem tyre = item(Primitive::Cylinder, glm::scale(wheel, {0.72f, 0.13f, 0.72f}), {0.10f, 0.10f, 0.11f, 1.0f});
      tyre.castsShadow = false;
      items.push_back(tyre);
      // Slightly thicker than the tyre (0.135 against 0.13), so the hub's ends stand out from the
      // tyre's on both sides and do not share a plane with them.
      DrawItem hub = item(Primitive::Cylinder, glm::scale(wheel, {0.42f, 0.135f, 0.42f}), {0.78f, 0.79f, 0.80f, 1.0f});
      hub.castsShadow = false;
      items.push_back(hub);
    }
  }
}

// The cone mesh is made in the initialiser list because addCones(), called in the body, hands it
// to every cone.
DemoScene::DemoScene() : coneMesh_(makeCone(16)) {
  addGround();
  // The row at z = 14 opens towards -z and the one at z = -6 towards +z. With bays 5.5 m deep, the
  // lane between them runs from z = -3.25 to 11.25.
  addBayRow(14.0f, false, 1);
  addBayRow(-6.0f, true, 0);
  addKerbs();
  addLampsAndTrees();
  addCones();
  addBuildings();
}

void DemoScene::addGround() {
  // The grass lies 2 cm below the asphalt's top, so the two surfaces do not fight for the same
  // depth where they overlap.
  DrawItem grass = item(Primitive::Plane, placed({0.0f, -0.02f, 0.0f}, 0.0f, {40.0f, 1.0f, 40.0f}), {1, 1, 1, 1}, "grass", {0.25f, 0.25f});
  grass.material.mapping = TextureMapping::WorldSpace;
  grass.material.smoothness = 0.05f;
  grass.castsShadow = false;
  staticItems_.push_back(grass);
  DrawItem asphalt = item(Primitive::Box, placed({0.0f, -0.1f, 0.0f}, 0.0f, {kLotHalfWidth * 2, 0.2f, kLotHalfDepth * 2}),
                          {1, 1, 1, 1}, "asphalt", {0.2f, 0.2f});
  asphalt.material.mapping = TextureMapping::WorldSpace;
  asphalt.material.smoothness = 0.15f;
  asphalt.castsShadow = false;
  staticItems_.push_back(asphalt);
}

// The last argument is no bay index: it shifts the pattern of free bays and paints, and the value
// 1 also makes bay 5 the target.
void DemoScene::addBayRow(float rowZ, bool opensTowardsPositiveZ, int firstOccupied) {
  const float rowWidth = kBayWidth * kBaysPerRow;
  // The bays' open end faces the driving lane.
  DrawItem lines = item(Primitive::Plane, placed({0.0f, 0.005f, rowZ}, opensTowardsPositiveZ ? 0.0f : 180.0f,
                                                 {rowWidth / 10.0f, 1.0f, kBayDepth / 10.0f}),
                        {1, 1, 1, 1}, "parking_lines", {static_cast<float>(kBaysPerRow), 1.0f});
  lines.material.smoothness = 0.15f;
  lines.castsShadow = false;
  staticItems_.push_back(lines);
  for (int bay = 0; bay < kBaysPerRow; ++bay) {
    // The centre of the bay: bay 0 is at x = -15.4 and bay 11 at x = 15.4.
    const float x = -rowWidth * 0.5f + kBayWidth * (static_cast<float>(bay) + 0.5f);
    // With 1 as the last argument, bays 4 and 9 give pattern 1 (4 * 7 + 3 = 31, remainder 1) and
    // stay free besides bay 5; with 0, bays 3 and 8 do. A free bay gets neither a car nor a wheel
    // stop.
    const int pattern = (bay * 7 + firstOccupied * 3) % 5;
    if (pattern == 1 || (firstOccupied == 1 && bay == 5)) continue;  // free bays, one of them the target
    // Neighbouring bays are 3 apart in a table of 7 paints, so their colours differ.
    const glm::vec4 paint = kCarPaints[static_cast<std::size_t>(bay * 3 + firstOccupied) % std::size(kCarPaints)];
    // Parked nose first, a little crooked.
    const float yaw = (opensTowardsPositiveZ ? 180.0f : 0.0f) + static_cast<float>((bay * 13) % 7) - 3.0f;
    // The back is the side away from the opening. The car's nose points there, and the car stands
    // 0.3 m off the bay's centre in that direction.
    const float towardsBack = opensTowardsPositiveZ ? -1.0f : 1.0f;
    appendCar(staticItems_, placed({x, 0.0f, rowZ + towardsBack * 0.3f}, yaw), paint, 0.0f, 0.0f, false);
    // Wheel stops at the back of each bay.
    const float stopZ = rowZ + towardsBack * (kBayDepth * 0.5f - 0.35f);
    // The stop is 2.4 m from the row's centre line, beneath the parked car's nose: its top is at
    // 0.14 m and the body starts at 0.275 m.
    DrawItem stop = item(Primitive::Box, placed({x, 0.07f, stopZ}, 0.0f, {1.6f, 0.14f, 0.22f}), {0.85f, 0.85f, 0.82f, 1.0f}, "concrete");
    stop.castsShadow = false;
    staticItems_.push_back(stop);
  }
  if (firstOccupied == 1) {
    // The bay to park in: a glowing translucent box.
    const float x = -rowWidth * 0.5f + kBayWidth * 5.5f;
    // The 5.5 in x is the centre of bay 5 and must change together with the bay that the loop
    // leaves free. The box is 0.3 m narrower and 0.4 m shorter than the bay, which keeps it inside
    // the bay's edges.
    DrawItem target = item(Primitive::Box, placed({x, 0.6f, rowZ}, 0.0f, {kBayWidth - 0.3f, 1.2f, kBayDepth - 0.4f}), {0.2f, 0.95f, 0.35f, 0.28f});
    target.material.emission = 0.35f;
    target.castsShadow = false;
    staticItems_.push_back(target);
  }
}

void DemoScene::addKerbs() {
  // The length runs along local x, so the side kerbs need a yaw of 90 degrees. It is also the
  // tiling, which keeps the texture's scale equal on kerbs of different lengths.
  const auto kerb = [&](glm::vec3 at, float yaw, float length) {
    DrawItem d = item(Primitive::Box, placed(at, yaw, {length, 0.18f, 0.35f}), {1, 1, 1, 1}, "kerb", {length, 1.0f});
    d.material.smoothness = 0.1f;
    d.castsShadow = false;
    staticItems_.push_back(d);
  };
  kerb({0.0f, 0.09f, kLotHalfDepth}, 0.0f, kLotHalfWidth * 2);
  kerb({-kLotHalfWidth, 0.09f, 0.0f}, 90.0f, kLotHalfDepth * 2);
  kerb({kLotHalfWidth, 0.09f, 0.0f}, 90.0f, kLotHalfDepth * 2);
  // These two pieces cover x = -24 to -8 and 8 to 24, which leaves a 16 m opening in this edge of
  // the lot.
  kerb({-kLotHalfWidth * 0.5f - 4.0f, 0.09f, -kLotHalfDepth}, 0.0f, kLotHalfWidth - 8.0f);
  kerb({kLotHalfWidth * 0.5f + 4.0f, 0.09f, -kLotHalfDepth}, 0.0f, kLotHalfWidth - 8.0f);
}

void DemoScene::addLampsAndTrees() {
  for (const glm::vec3 base : {glm::vec3(-23.2f, 0, -8.0f), glm::vec3(-23.2f, 0, 8.0f), glm::vec3(23.2f, 0, -8.0f),
                               glm::vec3(23.2f, 0, 8.0f)}) {
    DrawItem pole = item(Primitive::Cylinder, placed(base + glm::vec3(0, 3.0f, 0), 0.0f, {0.16f, 3.0f, 0.16f}), {0.35f, 0.37f, 0.40f, 1.0f});
    pole.material.smoothness = 0.6f;
    staticItems_.push_back(pole);
    DrawItem head = item(Primitive::Box, placed(base + glm::vec3(0, 6.05f, 0), 0.0f, {0.9f, 0.18f, 0.4f}), {0.30f, 0.31f, 0.33f, 1.0f});
    staticItems_.push_back(head);
    // The lamp reaches 3 cm below the head, so its glowing face shows from underneath.
    DrawItem lamp = item(Primitive::Box, placed(base + glm::vec3(0, 5.95f, 0), 0.0f, {0.7f, 0.04f, 0.3f}), {1.0f, 0.93f, 0.75f, 1.0f});
    lamp.material.emission = 0.8f;
    staticItems_.push_back(lamp);
  }
  const glm::vec4 leaves[] = {{0.28f, 0.55f, 0.25f, 1.0f}, {0.22f, 0.48f, 0.22f, 1.0f}, {0.35f, 0.60f, 0.28f, 1.0f}};
  int index = 0;
  // The index counts trees across all calls. It turns each crown by another 40 degrees and picks
  // the leaves; the top takes the next of the three shades, so it differs from its crown.
  const auto tree = [&](glm::vec3 at, float size) {
    staticItems_.push_back(item(Primitive::Cylinder, placed(at + glm::vec3(0, 1.0f * size, 0), 0.0f, {0.35f * size, 1.0f * size, 0.35f * size}),
                                {0.45f, 0.32f, 0.22f, 1.0f}));
    DrawItem crown = item(Primitive::Sphere, placed(at + glm::vec3(0, 2.8f * size, 0), static_cast<float>(index * 40), glm::vec3(2.6f * size)),
                          leaves[index % 3]);
    crown.material.smoothness = 0.1f;
    staticItems_.push_back(crown);
    DrawItem top = item(Primitive::Sphere, placed(at + glm::vec3(0.3f, 3.8f * size, -0.2f), 0.0f, glm::vec3(1.7f * size)), leaves[(index + 1) % 3]);
    staticItems_.push_back(top);
    ++index;
  };
  // Six trees from x = -20 to 20; the remainder by 3 staggers them, with z = 26 at x = 20, 24 at x
  // = 12 and 25 at x = 4.
  for (float x = -20.0f; x <= 20.0f; x += 8.0f) tree({x, 0.0f, kLotHalfDepth + 4.0f + std::fmod(std::abs(x), 3.0f)}, 1.0f + 0.1f * std::fmod(std::abs(x), 4.0f));
  for (float z = -16.0f; z <= 16.0f; z += 8.0f) {
    tree({-kLotHalfWidth - 4.0f, 0.0f, z}, 1.1f);
    tree({kLotHalfWidth + 4.5f, 0.0f, z + 2.0f}, 0.95f);
  }
}

void DemoScene::addCones() {
  const glm::vec3 cones[] = {{-5.5f, 0, 5.0f}, {-5.2f, 0, 7.0f}, {2.8f, 0, 5.5f}, {3.1f, 0, 7.5f}, {9.0f, 0, 1.5f}, {10.5f, 0, 1.0f}};
  for (const glm::vec3& at : cones) {
    DrawItem cone;
    cone.primitive = Primitive::Mesh;
    cone.mesh = coneMesh_;
    // Raised by 0.04 m to stand on the black slab, which is that thick.
    cone.model = placed(at + glm::vec3(0, 0.04f, 0), 0.0f, {0.38f, 0.7f, 0.38f});
    cone.material.baseColour = {1.0f, 0.45f, 0.08f, 1.0f};
    cone.material.smoothness = 0.5f;
    staticItems_.push_back(cone);
    staticItems_.push_back(item(Primitive::Box, placed(at + glm::vec3(0, 0.02f, 0), 0.0f, {0.5f, 0.04f, 0.5f}), {0.12f, 0.12f, 0.12f, 1.0f}));
    // The band is wider than the cone at its height: 0.34 m up a 0.7 m cone the width is about 0.2
    // m, against 0.25 m for the band.
    staticItems_.push_back(item(Primitive::Cylinder, placed(at + glm::vec3(0, 0.38f, 0), 0.0f, {0.25f, 0.05f, 0.25f}), {0.97f, 0.97f, 0.97f, 1.0f}));
  }
}

void DemoScene::addBuildings() {
  // The position is the middle of the footprint on the ground, hence the lift by half the height.
  const auto building = [&](glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    DrawItem d = item(Primitive::Box, placed(at + glm::vec3(0, size.y * 0.5f, 0), 0.0f, size), colour, "concrete", {size.x / 4.0f, size.y / 4.0f});
    staticItems_.push_back(d);
    // A band of windows round each floor: one slab a little wider than the building.
    for (float floor = 3.0f; floor < size.y - 1.0f; floor += 3.5f) {
      // The loop's limit of 1 m below the roof keeps the whole band on the wall. A building 14 m
      // high gets bands at 3, 6.5 and 10 m; 13.5 is past the limit of 13.
      DrawItem band = item(Primitive::Box, placed(at + glm::vec3(0, floor, 0), 0.0f, {size.x + 0.1f, 1.3f, size.z + 0.1f}),
                           {0.25f, 0.36f, 0.48f, 1.0f});
      band.material.smoothness = 0.8f;
      staticItems_.push_back(band);
    }
  };
  building({-30.0f, 0, 46.0f}, {26.0f, 14.0f, 12.0f}, {0.93f, 0.88f, 0.80f, 1.0f});
  building({4.0f, 0, 50.0f}, {18.0f, 20.0f, 14.0f}, {0.80f, 0.85f, 0.90f, 1.0f});
  building({32.0f, 0, 44.0f}, {22.0f, 10.0f, 12.0f}, {0.95f, 0.80f, 0.70f, 1.0f});
  building({70.0f, 0, -10.0f}, {14.0f, 16.0f, 30.0f}, {0.88f, 0.90f, 0.93f, 1.0f});
}

FrameView DemoScene::frame(const DemoCarState& car, glm::ivec2 windowSizePx) const {
  FrameView view;
  view.items = staticItems_;
  const glm::mat4 carPlacement = placed(car.positionMetres, car.headingDegrees);
  appendCar(view.items, carPlacement, {0.98f, 0.55f, 0.10f, 1.0f}, car.steeringDegrees, car.wheelTurnDegrees, car.braking);

  // A chase camera above and behind the car, looking down at it.
  const glm::quat heading = glm::angleAxis(glm::radians(car.headingDegrees), glm::vec3(0, 1, 0));
  // A positive turn about x tips +z downwards, so the camera looks down by 17 degrees. The heading
  // is multiplied on the left to make the tilt follow the car's own sideways axis.
  const glm::quat pitch = glm::angleAxis(glm::radians(17.0f), glm::vec3(1, 0, 0));
  view.camera.rotation = heading * pitch;
  // The 12 m back along the view direction come to about 11.5 m behind and 3.5 m up; with the
  // extra 1.2 m the camera is about 4.7 m above the car's origin.
  view.camera.positionMetres = car.positionMetres + view.camera.rotation * glm::vec3(0.0f, 0.0f, -12.0f) + glm::vec3(0, 1.2f, 0);
  view.camera.verticalFovDegrees = 55.0f;

  // Controls on the right and at the bottom are placed from these sizes, so they keep their
  // margins when the window changes size.
  const float w = static_cast<float>(windowSizePx.x);
  const float h = static_cast<float>(windowSizePx.y);
  UiPanel panel;
  panel.rect = {20.0f, 20.0f, 360.0f, 96.0f};
  panel.colour = {0.06f, 0.09f, 0.16f, 0.72f};
  panel.cornerRadiusPx = 14.0f;
  view.ui.push_back(panel);
  UiText title;
  title.rect = {40.0f, 30.0f, 320.0f, 40.0f};
  title.text = "LEVEL 3";
  title.sizePx = 34.0f;
  title.bold = true;
  title.colour = {1.0f, 0.80f, 0.20f, 1.0f};
  view.ui.push_back(title);
  UiText hint;
  hint.rect = {40.0f, 72.0f, 320.0f, 30.0f};
  hint.text = "Park in the green bay";
  hint.sizePx = 22.0f;
  view.ui.push_back(hint);
  UiButton menu;
  menu.rect = {w - 160.0f, 20.0f, 140.0f, 60.0f};
  menu.label = "MENU";
  menu.id = kMenuButton;
  view.ui.push_back(menu);
  UiImage wheel;
  wheel.rect = {40.0f, h - 250.0f, 210.0f, 210.0f};
  wheel.sprite = "steering_wheel";
  wheel.colour = {1.0f, 1.0f, 1.0f, 0.85f};
  // The drawn wheel turns 12 times as far as the front wheels: 20 degrees of steering show as 240.
  wheel.rotationDegrees = car.steeringDegrees * 12.0f;
  view.ui.push_back(wheel);
  UiButton brake;
  brake.rect = {w - 330.0f, h - 150.0f, 140.0f, 120.0f};
  brake.label = "BRAKE";
  brake.id = kBrakeButton;
  brake.colour = {0.90f, 0.25f, 0.22f, 1.0f};
  brake.labelSizePx = 26.0f;
  view.ui.push_back(brake);
  UiButton gas;
  // Both pedals end 30 px above the bottom edge, with 20 px between them: the brake ends at w -
  // 190 and the gas starts at w - 170.
  gas.rect = {w - 170.0f, h - 190.0f, 140.0f, 160.0f};
  gas.label = "GAS";
  gas.id = kGasButton;
  gas.colour = {0.20f, 0.75f, 0.35f, 1.0f};
  view.ui.push_back(gas);
  UiText timer;
  // The text box spans the whole window, so centring the text in it centres it on screen at any
  // width.
  timer.rect = {0.0f, 24.0f, w, 50.0f};
  timer.text = "0:42";
  timer.sizePx = 44.0f;
  timer.bold = true;
  timer.shadow = true;
  timer.horizontalAlign = HorizontalAlign::Centre;
  view.ui.push_back(timer);
  return view;
}

}  // namespace engine::demo
