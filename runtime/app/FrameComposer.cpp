#include "runtime/app/FrameComposer.h"

#include "runtime/ui/UiRenderer.h"

namespace engine {

namespace {

// The region (x, y, width, height from the drawable's bottom left) in window
// pixels from the top left, for a window as large as its drawable.
PixelRect windowRect(glm::ivec4 regionPx, glm::ivec2 sizePx) {
  return {static_cast<float>(regionPx.x), static_cast<float>(sizePx.y - regionPx.y - regionPx.w), static_cast<float>(regionPx.z),
          static_cast<float>(regionPx.w)};
}

}  // namespace

void FrameComposer::draw(Renderer& renderer, UiRenderer& ui, const FrameView& frame, const std::vector<UiItem>& uiItems,
                         glm::ivec2 drawableSizePx, glm::ivec2 windowSizePx) {
  ++counts_.frames;
  if (!keepsFrames_) {
    renderer.render(frame, drawableSizePx);
    ui.draw(uiItems);
    ++counts_.sceneDraws;
    ++counts_.uiDraws;
    return;
  }
  const bool sameTarget = lastScene_ && lastScene_->drawableSizePx == drawableSizePx && lastScene_->settings == renderer.settings();
  const bool sceneStill = sameTarget && lastScene_->view == frame;
  const bool uiStill = lastUi_ && lastUi_->windowSizePx == windowSizePx && lastUi_->items == uiItems;
  if (!uiStill) lastUi_ = UiInputs{uiItems, windowSizePx};
  // The composed image holds both parts: it stands in whole only while both are still.
  if (sceneStill && uiStill && composed_.holds(drawableSizePx)) {
    composed_.show();
    ++counts_.keptShown;
    return;
  }
  // Some items changed under a still UI: the kept frame is drawn again only
  // where they make a difference, the UI there too (window pixels must be
  // drawable pixels for the UI's clip to fall on the same pixels).
  std::optional<Renderer::ViewChange> change;
  if (!sceneStill && uiStill && sameTarget && windowSizePx == drawableSizePx)
    change = renderer.changeBetween(lastScene_->view, frame, drawableSizePx);
  if (!sceneStill) lastScene_ = SceneInputs{frame, renderer.settings(), drawableSizePx};
  if (change && composed_.holds(drawableSizePx)) {
    composed_.show();
    const glm::ivec4 region = renderer.renderChange(frame, drawableSizePx, *change);
    ui.draw(uiItems, windowRect(region, drawableSizePx));
    composed_.keepRegion(region);
    scene_.release();
    ++counts_.sceneRegionDraws;
    return;
  }

  if (!sceneStill) scene_.release();
  if (sceneStill && scene_.holds(drawableSizePx)) {
    scene_.show();
  } else {
    renderer.render(frame, drawableSizePx);
    ++counts_.sceneDraws;
    // Still since the last frame: likely still in the next ones.
    if (sceneStill) scene_.keep(drawableSizePx);
  }
  ui.draw(uiItems);
  ++counts_.uiDraws;
  // Kept for the next frame when it can stand in for it there, whole or in
  // part; what changes all over keeps nothing (and pays no copy).
  if (uiStill && (sceneStill || change)) {
    composed_.keep(drawableSizePx);
  } else {
    composed_.release();
  }
}

}  // namespace engine
