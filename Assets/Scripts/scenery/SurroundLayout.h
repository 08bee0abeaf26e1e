#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "Assets/Scripts/scenery/LotBounds.h"

// Measures of the place built round a lot, metres.
struct SurroundStyle {
  // From the level's outermost piece to the kerb: room to manoeuvre.
  float marginMetres = 6.0f;
  // The lot is never smaller than this either way.
  float minimumSideMetres = 26.0f;
  float pavementMetres = 3.0f;
  float lampSpacingMetres = 16.0f;
  float treeSpacingMetres = 8.0f;
  // From the kerb to the buildings' fronts.
  float buildingSetbackMetres = 15.0f;
};

// A building's model and its size unscaled (width along its x, depth along
// z, its front facing +z).
struct BuildingModel {
  const char* model;
  engine::Vec3 sizeMetres;
  // How far its height may be stretched: an office may have more storeys.
  float tallestScale;
};

// The objects of a lot's surround as scene-file objects (see SceneReader):
// the asphalt of the lot, kerbs (each with a trigger tagged "kerb" along it)
// and pavements round it, lamp posts along its long sides (with their lights
// lit when `lampsLit`), trees on the verge and a ring of buildings that closes the
// view. The same pieces and seed always
// give the same place. Materials, prefabs and models are named, not defined:
// "asphalt" and "pavement"; "Levels/Props/LampPost" and "Levels/Props/Tree";
// the kerb and buildingModels().
class SurroundLayout {
 public:
  SurroundLayout(const LotBounds& pieces, const SurroundStyle& style, unsigned seed);

  // The kerb's inner edge: the lot the car drives on.
  const LotBounds& lot() const { return lot_; }
  nlohmann::json objects(bool lampsLit) const;

  static const std::vector<BuildingModel>& buildingModels();

 private:
  void addPaving(nlohmann::json& out) const;
  void addLamps(nlohmann::json& out, bool lampsLit) const;
  void addTrees(nlohmann::json& out) const;
  void addBuildings(nlohmann::json& out) const;
  // A repeatable number in [0, 1) for the n-th draw of this lot.
  float random(unsigned n) const;

  SurroundStyle style_;
  LotBounds lot_;
  unsigned seed_;
};
