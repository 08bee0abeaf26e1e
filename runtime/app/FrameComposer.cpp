#include "runtime/app/FrameComposer.h"

#include "runtime/ui/UiRenderer.h"

namespace engine {

void FrameComposer::draw(Renderer& renderer, UiRenderer& ui, const FrameView& frame, const std::vector<UiItem>& uiItems,
                         glm::ivec2 drawableSizePx, glm::ivec2 windowSizePx) {
  ++counts_.frames;
  // The composed image holds both parts: it stands in only while both are still.
  const bool sceneStill = lastScene_ && lastScene_->drawableSizePx == drawableSizePx &&
                          lastScene_->settings == renderer.settings() && lastScene_->view == frame;
  if (!sceneStill) lastScene_ = SceneInputs{frame, renderer.settings(), drawableSizePx};
  const bool uiInputsStill = lastUi_ && lastUi_->windowSizePx == windowSizePx && lastUi_->items == uiItems;
  if (!uiInputsStill) lastUi_ = UiInputs{uiItems, windowSizePx};
  const bool uiStill = uiInputsStill && sceneStill;
  if (uiStill && composed_.holds(drawableSizePx)) {
    composed_.show();
    ++counts_.keptShown;
    return;
  }
  if (!uiStill) composed_.release();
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
  if (uiStill) composed_.keep(drawableSizePx);
}

}  // namespace engine
