#include "Assets/Scripts/scenery/SurroundLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <cstdint>

namespace {

// The kerb model: a stone 1 m long along x, 0.3 m wide, 0.15 m high.
constexpr const char* kKerbModel = "Models/props/curb";
// The kerb models are not scaled across, so this must stay the stone's real width: the trigger
// zones, pavements and lamps are placed by it.
constexpr float kKerbWidthMetres = 0.3f;
constexpr float kPavementHeightMetres = 0.12f;
constexpr float kKerbZoneHeightMetres = 1.0f;
// Where the lamp prefab's head sits, from its foot, along its own +z.
constexpr float kLampHeadHeightMetres = 4.85f;
constexpr float kLampHeadReachMetres = 1.2f;

nlohmann::json box(const std::string& name, engine::Vec3 centre, engine::Vec3 size, const std::string& material, bool solid) {
  nlohmann::json components = nlohmann::json::array();
  if (solid) components.push_back({{"type", "BoxCollider"}});
  components.push_back({{"type", "MeshRenderer"}, {"materials", {material}}});
  return {{"name", name}, {"position", {centre.x, centre.y, centre.z}}, {"scale", {size.x, size.y, size.z}},
          {"components", components}};
}

nlohmann::json model(const std::string& name, const std::string& path, engine::Vec3 at, float yawDegrees, engine::Vec3 scale,
                     bool solid) {
  nlohmann::json components = {{{"type", "MeshRenderer"}, {"model", path}, {"fitCollider", solid}}};
  if (solid) components.push_back({{"type", "BoxCollider"}});
  return {{"name", name},
          {"position", {at.x, at.y, at.z}},
          {"rotation", {0, yawDegrees, 0}},
          {"scale", {scale.x, scale.y, scale.z}},
          {"components", components}};
}

// A trigger along a kerb stone, as high as a car's body, so that a car
// mounting the kerb is told (see TouchCounter); the stone itself is no wall.
nlohmann::json kerbZone(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
  return {{"name", name},
          {"tag", "kerb"},
          {"position", {centre.x, centre.y, centre.z}},
          {"scale", {size.x, size.y, size.z}},
          {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}};
}

nlohmann::json prefab(const std::string& include, const std::string& name, engine::Vec3 at, float yawDegrees) {
  return {{"include", include}, {"name", name}, {"position", {at.x, at.y, at.z}}, {"rotation", {0, yawDegrees, 0}}};
}

float withinReach(float metres) {
  const float reach = LotBounds::kReachMetres;
  return metres >= -reach ? std::min(metres, reach) : -reach;
}

engine::Vec2 withinReach(engine::Vec2 point) { return {withinReach(point.x), withinReach(point.y)}; }

}  // namespace

SurroundLayout::SurroundLayout(const LotBounds& pieces, const SurroundStyle& style, unsigned seed)
    : style_(style), seed_(seed) {
  LotBounds base = pieces;
  if (base.empty) base.include({0.0f, 0.0f});
  // With the pieces and the margin within LotBounds::kReachMetres, every row
  // below has a bounded count of pieces and its cursor moves at a float
  // precision far finer than its steps (NaN counts as nothing).
  base.min = withinReach(base.min);
  base.max = withinReach(base.max);
  style_.marginMetres = style.marginMetres >= 0.0f ? std::min(style.marginMetres, LotBounds::kReachMetres) : 0.0f;
  lot_ = base.grown(style_.marginMetres);
  const engine::Vec2 centre = lot_.centre();
  const engine::Vec2 half = glm::max(lot_.size(), engine::Vec2(style.minimumSideMetres)) * 0.5f;
  lot_.min = centre - half;
  lot_.max = centre + half;
}

// A hash of the seed and n with no stored state, so the same n gives the same number again.
// Callers therefore use different n for draws that should not match.
float SurroundLayout::random(unsigned n) const {
  // Unsigned 32-bit arithmetic wraps on overflow, and the mixing relies on it.
  std::uint32_t h = seed_ * 747796405u + n * 2891336453u + 12345u;
  h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
  h = (h >> 22u) ^ h;
  // The low 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

nlohmann::json SurroundLayout::objects(bool lampsLit) const {
  nlohmann::json out = nlohmann::json::array();
  addPaving(out);
  addLamps(out, lampsLit);
  addTrees(out);
  addBuildings(out);
  return out;
}

void SurroundLayout::addPaving(nlohmann::json& out) const {
  const engine::Vec2 c = lot_.centre(), size = lot_.size();
  const engine::Vec2 lo = lot_.min, hi = lot_.max;
  // The asphalt's top is the ground's (y = 0): lines and paint lie on it.
  out.push_back(box("Asphalt", {c.x, -0.05f, c.y}, {size.x, 0.1f, size.y}, "asphalt", false));
  // Nothing lies under the ground for it to shadow; in the shadow map it would cover every texel.
  out.back()["components"].back()["castShadows"] = false;
  const float k = kKerbWidthMetres, p = style_.pavementMetres;
  const float py = kPavementHeightMetres * 0.5f;
  // Kerb stones stretched along each side; the near and far ones reach over the corners.
  out.push_back(model("KerbLeft", kKerbModel, {lo.x - k * 0.5f, 0.0f, c.y}, 90.0f, {size.y, 1, 1}, false));
  // A turn of 90 degrees lays the stone's x along the side, so its length goes into the x scale
  // here too. Moving it out by half its width puts its inner face on the lot's edge.
  out.push_back(model("KerbRight", kKerbModel, {hi.x + k * 0.5f, 0.0f, c.y}, 90.0f, {size.y, 1, 1}, false));
  out.push_back(model("KerbNear", kKerbModel, {c.x, 0.0f, lo.y - k * 0.5f}, 0.0f, {size.x + 2 * k, 1, 1}, false));
  out.push_back(model("KerbFar", kKerbModel, {c.x, 0.0f, hi.y + k * 0.5f}, 0.0f, {size.x + 2 * k, 1, 1}, false));
  const float zy = kKerbZoneHeightMetres * 0.5f, zh = kKerbZoneHeightMetres;
  // The zones are not turned, so here the length goes into z, and for the near and far zones into
  // x. A centre at half the height stands them on the ground.
  out.push_back(kerbZone("KerbZoneLeft", {lo.x - k * 0.5f, zy, c.y}, {k, zh, size.y}));
  out.push_back(kerbZone("KerbZoneRight", {hi.x + k * 0.5f, zy, c.y}, {k, zh, size.y}));
  out.push_back(kerbZone("KerbZoneNear", {c.x, zy, lo.y - k * 0.5f}, {size.x + 2 * k, zh, k}));
  out.push_back(kerbZone("KerbZoneFar", {c.x, zy, hi.y + k * 0.5f}, {size.x + 2 * k, zh, k}));
  // The left and right pavements take the corners and the near and far ones fit between them, so
  // their tops never overlap and flicker. With a 40 m side and a 2 m pavement, this is 40 + 2 x
  // 2.3 = 44.6 m.
  const float along = size.y + 2 * (k + p);
  out.push_back(box("PavementLeft", {lo.x - k - p * 0.5f, py, c.y}, {p, kPavementHeightMetres, along}, "pavement", false));
  out.push_back(box("PavementRight", {hi.x + k + p * 0.5f, py, c.y}, {p, kPavementHeightMetres, along}, "pavement", false));
  out.push_back(box("PavementNear", {c.x, py, lo.y - k - p * 0.5f}, {size.x + 2 * k, kPavementHeightMetres, p}, "pavement", false));
  out.push_back(box("PavementFar", {c.x, py, hi.y + k + p * 0.5f}, {size.x + 2 * k, kPavementHeightMetres, p}, "pavement", false));
}

void SurroundLayout::addLamps(nlohmann::json& out, bool lampsLit) const {
  const float length = lot_.size().y;
  const int count = std::max(2, static_cast<int>(std::lround(length / style_.lampSpacingMetres)) + 1);
  const float inset = 3.0f;
  int index = 0;
  for (int side = 0; side < 2; ++side) {
    // On the pavement by the kerb, the lamp's arm reaching over the lot.
    const float x = side == 0 ? lot_.min.x - kKerbWidthMetres - 0.5f : lot_.max.x + kKerbWidthMetres + 0.5f;
    const float yaw = side == 0 ? 90.0f : 270.0f;
    const float towardsLot = side == 0 ? 1.0f : -1.0f;
    for (int i = 0; i < count; ++i) {
      const float z = lot_.min.y + inset + (length - 2 * inset) * static_cast<float>(i) / static_cast<float>(count - 1);
      const std::string name = "Lamp" + std::to_string(++index);
      out.push_back(prefab("Levels/Props/LampPost", name, {x, kPavementHeightMetres, z}, yaw));
      if (!lampsLit) continue;
      const engine::Vec3 head{x + towardsLot * kLampHeadReachMetres, kPavementHeightMetres + kLampHeadHeightMetres - 0.2f, z};
      out.push_back({{"name", name + "Light"},
                     {"position", {head.x, head.y, head.z}},
                     {"components",
                      {{{"type", "Light"}, {"kind", "point"}, {"colour", {1.0, 0.84, 0.6}}, {"intensity", 3.0}, {"range", 15.0}}}}});
    }
  }
}

void SurroundLayout::addTrees(nlohmann::json& out) const {
  const float kerbToVerge = kKerbWidthMetres + style_.pavementMetres;
  const LotBounds verge = lot_.grown(kerbToVerge + 3.0f);
  const engine::Vec2 lo = verge.min, hi = verge.max;
  // Round the verge's rectangle, corner to corner, a tree at every spacing with a little play.
  const float perimeter = 2.0f * (verge.size().x + verge.size().y);
  // Rounded down, so that even the last tree's distance stays within the perimeter.
  const int count = static_cast<int>(perimeter / style_.treeSpacingMetres);
  for (int i = 0; i < count; ++i) {
    // The play keeps each tree between 0.3 and 0.7 of its own stretch, so neighbours are never
    // closer than 0.6 of the spacing along the line. At 6 m, tree i = 2 lies between 13.8 and 16.2
    // m.
    float t = (static_cast<float>(i) + 0.3f + 0.4f * random(2 * i)) * style_.treeSpacingMetres;
    const float outward = random(2 * i + 1) * 3.0f;
    engine::Vec3 at{0.0f};
    // Each failed test takes a side's length off t, so the order of the branches matters. On a 50
    // x 60 m verge, t = 130 becomes 80, then 20, and the tree stands on the far side, 20 m back
    // from its right end.
    if (t < verge.size().x) {
      at = {lo.x + t, 0.0f, lo.y - outward};
    } else if ((t -= verge.size().x) < verge.size().y) {
      at = {hi.x + outward, 0.0f, lo.y + t};
    } else if ((t -= verge.size().y) < verge.size().x) {
      at = {hi.x - t, 0.0f, hi.y + outward};
    } else {
      t -= verge.size().x;
      at = {lo.x - outward, 0.0f, hi.y - t};
    }
    out.push_back(prefab("Levels/Props/Tree", "Tree" + std::to_string(i + 1), at, random(1000 + i) * 360.0f));
  }
}

const std::vector<BuildingModel>& SurroundLayout::buildingModels() {
  // addBuildings() picks by position in this list, so the order matters. It also divides by the
  // width given here to get the scale, so the sizes must be those of the unscaled models.
  static const std::vector<BuildingModel> models{{"Models/props/office", {16.0f, 12.0f, 10.0f}, 1.6f},
                                                 {"Models/props/shop", {12.0f, 4.5f, 8.0f}, 1.3f},
                                                 {"Models/props/garage", {8.0f, 3.0f, 6.0f}, 1.0f}};
  return models;
}

void SurroundLayout::addBuildings(nlohmann::json& out) const {
  const float setback = kKerbWidthMetres + style_.buildingSetbackMetres;
  // The buildings' fronts stand on this rectangle; their centres lie half a depth farther out.
  const LotBounds front = lot_.grown(setback);
  const std::vector<BuildingModel>& models = buildingModels();
  int index = 0;
  // The count runs on across the four sides, so that they differ. Each building takes four draws,
  // and adding one would change the buildings that follow.
  unsigned draw = 5000;
  // Rows along the near and far sides span the corners; the left and right
  // rows fill between them. Every front faces the lot.
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    // The 12 m overhang at each end covers the depth of the side rows, whose deepest model is 10
    // m.
    const float from = alongX ? front.min.x - 12.0f : front.min.y;
    const float to = alongX ? front.max.x + 12.0f : front.max.y;
    const float yaw = side == 0 ? 0.0f : side == 1 ? 180.0f : side == 2 ? 90.0f : 270.0f;
    float cursor = from;
    // A rest of 4 m or less is left open, which keeps the last building, cut to the space that
    // remains, from becoming a sliver.
    while (cursor < to - 4.0f) {
      // Offices most, then shops, now and then a garage.
      const float pick = random(++draw);
      const BuildingModel& b = models[pick < 0.5f ? 0 : pick < 0.85f ? 1 : 2];
      // An office 16 m wide comes out between 13.6 and 20 m, unless the row ends sooner.
      const float width = std::min(b.sizeMetres.x * (0.85f + random(++draw) * 0.4f), to - cursor);
      // An office 12 m high grows to at most 19.2 m, while a garage, with a tallest scale of 1,
      // keeps its height.
      const float tall = 1.0f + random(++draw) * (b.tallestScale - 1.0f);
      const float depth = b.sizeMetres.z;
      const float mid = cursor + width * 0.5f;
      engine::Vec3 at{0.0f};
      switch (side) {
        case 0: at = {mid, 0.0f, front.min.y - depth * 0.5f}; break;
        case 1: at = {mid, 0.0f, front.max.y + depth * 0.5f}; break;
        case 2: at = {front.min.x - depth * 0.5f, 0.0f, mid}; break;
        default: at = {front.max.x + depth * 0.5f, 0.0f, mid}; break;
      }
      out.push_back(model("Building" + std::to_string(++index), b.model, at, yaw, {width / b.sizeMetres.x, tall, 1.0f}, true));
      // Leaves a gap of 2 to 5 m before the next building.
      cursor += width + 2.0f + random(++draw) * 3.0f;
    }
  }
}
