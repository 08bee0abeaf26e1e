/*
 * Connects the world's input to the UI drawn from it. Both input paths lay the UI out afresh
 * before they judge anything, then end in click(), which serves scene buttons and ad buttons
 * alike. UI ids belong to the layout, while holds are kept as component ids, so UiView translates
 * between the two.
 */
#include "runtime/screen/ScreenUi.h"

#include "platform/core/World.h"
#include "sdk/services/SdkServices.h"
#include "platform/ui/Button.h"
#include "runtime/screen/FocusTargets.h"

namespace engine {

namespace {
// Null for id 0, which also stands for an ad's button, and for a component that is not a Button.
Button* buttonOf(World& world, std::uint64_t componentId) {
  return componentId ? dynamic_cast<Button*>(world.findComponent(componentId)) : nullptr;
}
}  // namespace

void ScreenUi::handleInput(World& world) {
  handlePointer(world);
  handleFocus(world);
}

void ScreenUi::handlePointer(World& world) {
  Input& input = world.input();
  // A remaining capture or held component keeps this from being idle even with the pointer up, so
  // that the hold is still let go.
  const bool idle = !input.pointerButtonHeld() && !input.pointerPressed() && !input.pointerReleased() &&
                    !buttons_.pointerCaptured() && heldComponent_ == 0;
  if (idle) {
    input.setPointerOnUi(false);
    return;
  }
  layout(world);
  RawInput pointer;
  pointer.pointerPx = input.pointerPosition();
  pointer.pointer = {input.pointerButtonHeld(), input.pointerPressed(), input.pointerReleased()};
  buttons_.update(items_, pointer);
  input.setPointerOnUi(buttons_.pointerCaptured());

  const auto& held = buttons_.heldButton();
  // An ad's button has no component, so pressing it holds 0 and lets go of any scene button held
  // before.
  holdButton(world, held ? view_.buttonComponent(*held) : 0);
  click(world, buttons_.clicked());
}

void ScreenUi::click(World& world, const std::vector<int>& uiIds) {
  // Ids of this frame's layout, resolved before a click can change the scene.
  std::vector<std::uint64_t> clicked;
  for (int id : uiIds) clicked.push_back(view_.buttonComponent(id));
  // Each button is looked up by id when its turn comes, so no pointer is kept across a click that
  // may change the scene.
  for (std::uint64_t id : clicked) {
    if (Button* button = buttonOf(world, id)) button->click();
  }
  if (auto* sdk = world.findSystem<SdkServices>()) ads_.handleClicks(*sdk, uiIds);
}

void ScreenUi::handleFocus(World& world) {
  const Input& input = world.input();
  const FocusCommands commands = keys_.read(input, world.time().realDeltaSeconds);
  // On the first call there is no earlier position to compare, so the pointer's starting place
  // does not count as movement.
  const bool pointerUsed = input.pointerPressed() || (lastPointerPx_ && *lastPointerPx_ != input.pointerPosition());
  lastPointerPx_ = input.pointerPosition();
  if (pointerUsed) focus_.setVisible(false);
  if (!commands.any()) return;
  layout(world);
  // The command that brings the focus into view is used up here: it neither moves nor presses.
  if (!focus_.visible()) {
    focus_.setVisible(true);
    return;
  }
  // The move comes first, so a frame with both commands presses the button just reached.
  if (commands.move) focus_.move(*commands.move);
  if (commands.press && focus_.focused()) click(world, {*focus_.focused()});
}

std::uint64_t ScreenUi::focusedButton() const {
  return focus_.focused() ? view_.buttonComponent(*focus_.focused()) : 0;
}

// Only the hold the pointer made is let go: a hold an input script asked
// for by name stays until the script releases it.
void ScreenUi::holdButton(World& world, std::uint64_t componentId) {
  // Called each frame of a press; without this early return a steady hold would set the button
  // again every time.
  if (componentId == heldComponent_) return;
  if (Button* previous = buttonOf(world, heldComponent_)) previous->setHeld(false);
  if (Button* next = buttonOf(world, componentId)) next->setHeld(true);
  heldComponent_ = componentId;
}

const std::vector<UiItem>& ScreenUi::layout(World& world) {
  const glm::ivec2 screen(world.input().screenSize());
  // The order matters: build() clears the list, the ads go on top, and only the complete list can
  // tell which button is pressed or which ones a full-screen ad shuts off from the focus.
  view_.build(world, screen, items_);
  if (auto* sdk = world.findSystem<SdkServices>()) ads_.build(*sdk, screen, items_);
  buttons_.markPressed(items_, world.input().pointerPosition());
  focus_.refresh(focusTargets(items_, world.input().screenSize()));
  if (focus_.visible() && focus_.focused()) {
    for (UiItem& item : items_) {
      if (auto* button = std::get_if<UiButton>(&item)) button->focused = button->id == *focus_.focused();
    }
  }
  // The list is reused, so the next layout overwrites what this reference shows.
  return items_;
}

}  // namespace engine
