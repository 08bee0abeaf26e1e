#pragma once

#include "runtime/render/FrameCamera.h"
#include "runtime/render/DrawItem.h"
#include "runtime/render/SceneLighting.h"
#include "runtime/ui/UiItem.h"

#include <vector>

namespace engine {

// Everything one frame shows, as plain data: the caller fills it from its
// scene every frame, and what the renderers keep of it between frames (the
// joined meshes of still items) follows every change: a changed material
// shows in the very next frame.
struct FrameView {
  FrameCamera camera;
  SceneLighting lighting;
  std::vector<DrawItem> items;
  std::vector<UiItem> ui;
  bool operator==(const FrameView&) const = default;
};

}  // namespace engine
