#pragma once

#include "runtime/render/FrameCamera.h"
#include "runtime/render/DrawItem.h"
#include "runtime/render/SceneLighting.h"
#include "runtime/ui/UiItem.h"

#include <vector>

namespace engine {

// Everything one frame shows, as plain data: the caller fills it from its
// scene every frame, the renderers keep nothing of it between frames
// (a changed material shows in the very next frame).
struct FrameView {
  FrameCamera camera;
  SceneLighting lighting;
  std::vector<DrawItem> items;
  std::vector<UiItem> ui;
};

}  // namespace engine
