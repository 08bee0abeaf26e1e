/*
 * Merges the mouse, the fingers and the focus keys into holds and clicks on the scene's Button
 * components and the ad overlay. layout rebuilds items_, the trackers judge their pointers against
 * that list, and view_ translates the UI ids they report into component ids. The list must
 * therefore be laid out before any tracker or focus move uses it. Clicks come last, since they may
 * change the scene.
 */
#include "runtime/screen/ScreenUi.h"

#include <algorithm>

#include "platform/core/World.h"
#include "sdk/services/SdkServices.h"
#include "platform/ui/Button.h"
#include "runtime/screen/FocusTargets.h"

namespace engine {

namespace {
// Components are kept by id and looked up at each use, because one may be gone by then. Id 0,
// which ad buttons resolve to, gives null.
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
  // State left from earlier frames counts too: a capture, a finger's tracker or a held component
  // needs one more pass to be let go, even when the input itself is quiet.
  const bool idle = !input.pointerButtonHeld() && !input.pointerPressed() && !input.pointerReleased() &&
                    !buttons_.pointerCaptured() && input.touches().empty() && fingers_.empty() &&
                    heldComponents_.empty();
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

  // One set for all pointers: a button under two fingers stays held until both have left it.
  std::set<std::uint64_t> held;
  std::vector<int> clicked;
  collect(buttons_, held, clicked);
  handleFingers(held, clicked, input);
  // Holds are settled before clicks, so a button let go this frame is no longer held by the
  // pointers when its click runs.
  holdButtons(world, held);
  click(world, clicked);
}

void ScreenUi::handleFingers(std::set<std::uint64_t>& held, std::vector<int>& clicked, Input& input) {
  // Drops trackers whose touch vanished from the input, along with their holds.
  std::erase_if(fingers_, [&](const auto& entry) { return !input.touch(entry.first); });
  for (const auto& [id, touch] : input.touches()) {
    // try_emplace leaves a known finger's tracker and its press untouched; only a new finger gets
    // a fresh one.
    UiButtonTracker& tracker = fingers_.try_emplace(id, UiButtonTracker::SlideOff::Releases).first->second;
    RawInput finger;
    finger.pointerPx = touch.position;
    finger.pointer = {touch.held, touch.pressed, touch.released};
    tracker.update(items_, finger);
    input.setTouchOnUi(id, tracker.pointerCaptured());
    collect(tracker, held, clicked);
  }
  // Runs after the clicks were collected, so the lifting frame still counts. Each tracker left has
  // a current touch, hence the unchecked dereference.
  std::erase_if(fingers_, [&](const auto& entry) { return !input.touch(entry.first)->held; });
}

void ScreenUi::collect(const UiButtonTracker& tracker, std::set<std::uint64_t>& held, std::vector<int>& clicked) const {
  // An ad's button has component 0 and is left out of the holds, but its click is still passed on
  // as a UI id.
  if (const auto& button = tracker.heldButton(); button && view_.buttonComponent(*button))
    held.insert(view_.buttonComponent(*button));
  clicked.insert(clicked.end(), tracker.clicked().begin(), tracker.clicked().end());
}

void ScreenUi::click(World& world, const std::vector<int>& uiIds) {
  // Ids of this frame's layout, resolved before a click can change the scene.
  std::vector<std::uint64_t> clicked;
  for (int id : uiIds) clicked.push_back(view_.buttonComponent(id));
  for (std::uint64_t id : clicked) {
    if (Button* button = buttonOf(world, id)) button->click();
  }
  if (auto* sdk = world.findSystem<SdkServices>()) ads_.handleClicks(*sdk, uiIds);
}

void ScreenUi::handleFocus(World& world) {
  const Input& input = world.input();
  const FocusCommands commands = keys_.read(input, world.time().realDeltaSeconds);
  const bool fingerDown = std::any_of(input.touches().begin(), input.touches().end(),
                                      [](const auto& entry) { return entry.second.pressed; });
  // On the first call there is no last position, so the pointer does not count as moved.
  const bool pointerUsed =
      input.pointerPressed() || fingerDown || (lastPointerPx_ && *lastPointerPx_ != input.pointerPosition());
  lastPointerPx_ = input.pointerPosition();
  if (pointerUsed) focus_.setVisible(false);
  if (!commands.any()) return;
  // Laid out again because a pointer click earlier in this frame may have changed the scene, and
  // the focus must choose among the buttons there now.
  layout(world);
  if (!focus_.visible()) {
    focus_.setVisible(true);
    return;
  }
  // The move goes first, so a move and a press in one frame press the newly focused button.
  if (commands.move) focus_.move(*commands.move);
  if (commands.press && focus_.focused()) click(world, {*focus_.focused()});
}

std::uint64_t ScreenUi::focusedButton() const {
  return focus_.focused() ? view_.buttonComponent(*focus_.focused()) : 0;
}

// Only the holds the pointers made are let go: a hold an input script asked
// for by name stays until the script releases it.
void ScreenUi::holdButtons(World& world, const std::set<std::uint64_t>& componentIds) {
  // Only differences are reported: going from {4, 7} to {7, 9} releases 4, holds 9 and leaves 7
  // alone.
  for (std::uint64_t id : heldComponents_) {
    if (Button* previous = buttonOf(world, id); previous && !componentIds.contains(id)) previous->setHeld(false);
  }
  for (std::uint64_t id : componentIds) {
    if (Button* next = buttonOf(world, id); next && !heldComponents_.contains(id)) next->setHeld(true);
  }
  heldComponents_ = componentIds;
}

const std::vector<UiItem>& ScreenUi::layout(World& world) {
  const glm::ivec2 screen(world.input().screenSize());
  view_.build(world, screen, items_);
  // view_.build clears the list, so the ads must be added after it.
  if (auto* sdk = world.findSystem<SdkServices>()) ads_.build(*sdk, screen, items_);
  buttons_.markPressed(items_, world.input().pointerPosition());
  for (const auto& [id, tracker] : fingers_) {
    if (const Touch* touch = world.input().touch(id)) tracker.markPressed(items_, touch->position);
  }
  // Refreshed before the focus is read, so the id marked below is judged against this layout's
  // targets.
  focus_.refresh(focusTargets(items_, world.input().screenSize()));
  if (focus_.visible() && focus_.focused()) {
    for (UiItem& item : items_) {
      if (auto* button = std::get_if<UiButton>(&item)) button->focused = button->id == *focus_.focused();
    }
  }
  return items_;
}

}  // namespace engine
