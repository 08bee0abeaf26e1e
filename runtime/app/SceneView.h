#pragma once

#include <cstdint>
#include <vector>

#include "runtime/app/ModelMeshCache.h"
#include "runtime/app/MotionTracker.h"
#include "runtime/render/FrameView.h"

namespace engine {

class Material;
class MeshRenderer;
class SceneObject;
class World;
class Environment;
struct ModelMesh;

// Builds the 3D part of what a frame shows from the scene: the live camera
// with the highest depth (a tie goes to the later one in scene order), the
// lights, the environment (the last live one in scene order) and every live
// mesh renderer, each marked moving while it moves. The UI is UiView's.
class SceneView {
 public:
  void build(World& world, FrameView& frame);

 private:
  void addCamera(World& world, FrameView& frame);
  void addLightsAndMeshes(World& world, FrameView& frame);
  void addModelNode(const SceneObject& o, const MeshRenderer& node, const ModelMesh& mesh, FrameView& frame);
  // One mesh of a model: `override` is the material set on the model's own renderer, if any.
  // The renderer whose parts a model mesh draws, and the number of its first
  // part among them: what names the items from frame to frame.
  struct Source {
    const MeshRenderer& renderer;
    std::size_t firstPart;
  };
  void addModelMesh(const Mat4& model, const ModelMesh& mesh, const std::vector<Material*>& materials,
                    const Material* override, bool castShadows, bool moving, Source source, FrameView& frame);
  // Sky, fog and light of the scene's environment (none: a plain day).
  static void applyEnvironment(const Environment* environment, FrameView& frame);

  ModelMeshCache modelMeshes_;
  MotionTracker motion_;
};

}  // namespace engine
