#pragma once

#include "runtime/render/FrameView.h"
#include "runtime/render/KeptImage.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UiItem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class UiRenderer;

// How often each part of the frames was drawn, and how often a kept image stood in.
struct ComposedFrames {
  std::uint64_t frames = 0;
  std::uint64_t sceneDraws = 0;        // the 3D view drawn whole by the renderer
  std::uint64_t sceneRegionDraws = 0;  // the kept frame drawn again only where items changed
  std::uint64_t uiDraws = 0;           // the UI drawn whole over the 3D view
  std::uint64_t keptShown = 0;   // frames shown whole from the kept image
};

// Puts a frame's 3D view and UI into the window framebuffer, drawing again
// only what its inputs say may have changed since the frame before: the 3D
// view's (its camera, lights, sky, every item's placement, shape, material and
// marks, the renderer's settings and the drawable's size) and the UI's (its
// items and the window's size). A part whose inputs are the same as the last
// frame's is kept as an image and shown again, so a still menu costs a copy;
// any change draws that part in the very frame it shows. When only some items
// changed under a still UI, the kept frame is drawn again only where they make
// a difference (Renderer::renderChanges), the UI there too. Needs the
// window's context current.
class FrameComposer {
 public:
  // `keepsFrames` false: every frame is drawn whole and nothing is read back
  // from the window (for a window whose framebuffer cannot be read back
  // reliably, as a browser's canvas).
  explicit FrameComposer(bool keepsFrames = true) : keepsFrames_(keepsFrames) {}

  void draw(Renderer& renderer, UiRenderer& ui, const FrameView& frame, const std::vector<UiItem>& uiItems,
            glm::ivec2 drawableSizePx, glm::ivec2 windowSizePx);

  const ComposedFrames& counts() const { return counts_; }

 private:
  struct SceneInputs {
    FrameView view;
    RendererSettings settings;
    glm::ivec2 drawableSizePx{0, 0};
  };
  struct UiInputs {
    std::vector<UiItem> items;
    glm::ivec2 windowSizePx{0, 0};
  };
  const bool keepsFrames_;
  std::optional<SceneInputs> lastScene_;
  std::optional<UiInputs> lastUi_;
  KeptImage scene_;     // the 3D view alone
  KeptImage composed_;  // the 3D view with the UI over it
  ComposedFrames counts_;
};

}  // namespace engine
