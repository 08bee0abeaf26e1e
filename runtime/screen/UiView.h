#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/ui/UiItem.h"

namespace engine {

class Canvas;
class SceneObject;
class World;

// The UI of every live canvas laid out for a window, as items drawn in list
// order (canvases by sort order, then depth first). A UI button's id stands
// for its Button component and stays the same from one build to the next,
// so a press that lasts several frames stays on its button while others
// come and go.
class UiView {
 public:
  void build(World& world, glm::ivec2 windowSizePx, std::vector<UiItem>& ui);
  // The items of one UI object alone (not its children), active or not, as
  // `build` draws it on `canvas`.
  void addItems(const SceneObject& object, const Canvas& canvas, glm::ivec2 windowSizePx, std::vector<UiItem>& ui);
  // The Button component behind a UI button id; 0 for none.
  std::uint64_t buttonComponent(int uiId) const;

 private:
  int idFor(std::uint64_t componentId);

  // components_[id] is the component of UI id `id`.
  std::vector<std::uint64_t> components_;
  std::unordered_map<std::uint64_t, int> ids_;
  // The objects holding a Canvas, in scene order, as of the world's
  // contents version: a frame need not walk the thousands of other objects.
  std::vector<SceneObject*> canvasHolders_;
  std::uint64_t canvasesVersion_ = 0;
};

}  // namespace engine
