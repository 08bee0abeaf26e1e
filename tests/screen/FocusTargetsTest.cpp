/*
 * Checks which buttons can take the focus, given a list of interface items in drawing order. Later
 * items lie on top, so a blocking panel or a picture that fills the window cuts off the buttons
 * listed before it. The table compares the resulting ids in order, and a separate test checks the
 * data carried with each target.
 */
#include "runtime/screen/FocusTargets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

const glm::vec2 kWindow{1280, 720};
// Same size as kWindow: an item with this rectangle counts as a full-screen layer.
const PixelRect kWhole{0, 0, 1280, 720};

// Only x varies between buttons. The two flags are separate because a button can be usable by
// pointer and still be closed to the focus.
UiButton button(int id, float x, bool interactable = true, bool focusable = true) {
  UiButton b;
  b.id = id;
  b.rect = {x, 300, 100, 60};
  b.interactable = interactable;
  b.focusable = focusable;
  return b;
}

UiPanel panel(PixelRect rect, bool blocks = true) {
  UiPanel p;
  p.rect = rect;
  p.blocksPointer = blocks;
  return p;
}

UiImage picture(PixelRect rect) {
  UiImage i;
  i.rect = rect;
  i.sprite = "lock";
  return i;
}

struct TargetsCase {
  std::string name;
  std::vector<UiItem> items;
  std::vector<int> ids;
};
void PrintTo(const TargetsCase& c, std::ostream* out) { *out << c.name; }

class FocusTargetsOnScreen : public testing::TestWithParam<TargetsCase> {};

TEST_P(FocusTargetsOnScreen, AreTheUsableButtonsOfTheTopmostFullScreenLayer) {
  const TargetsCase& c = GetParam();
  std::vector<int> ids;
  for (const FocusTarget& t : focusTargets(c.items, kWindow)) ids.push_back(t.id);
  EXPECT_EQ(ids, c.ids);
}

// The last full-screen layer wins: in AnAdOverAnOpenDialog the second panel drops button 7 as well
// as button 1, leaving 9. The banner covers just 600 x 80, so buttons on both sides of it in the
// list remain. With nothing after the layer the list is empty, not a fallback to the buttons
// below.
INSTANTIATE_TEST_SUITE_P(
    Layers, FocusTargetsOnScreen,
    testing::Values(
        TargetsCase{"AllButtonsInDrawingOrder", {button(3, 0), button(1, 200), button(2, 400)}, {3, 1, 2}},
        TargetsCase{"ABackdropUnderEverythingHidesNothing", {panel(kWhole), button(1, 0), button(2, 200)}, {1, 2}},
        TargetsCase{"ADialogHoldsTheFocus", {button(1, 0), button(2, 200), panel(kWhole), button(7, 400)}, {7}},
        TargetsCase{"AFullScreenPictureIsADialogToo", {button(1, 0), picture(kWhole), button(7, 400)}, {7}},
        TargetsCase{"AnAdOverAnOpenDialog", {button(1, 0), panel(kWhole), button(7, 400), panel(kWhole), button(9, 600)},
                    {9}},
        TargetsCase{"ALoadingScreenLeavesNothing", {button(1, 0), panel(kWhole)}, {}},
        TargetsCase{"ABannerDoesNotTakeTheFocus", {button(1, 0), panel({340, 0, 600, 80}), button(2, 200)}, {1, 2}},
        TargetsCase{"AnOverlayThatLetsPressesThroughDoesNot", {button(1, 0), panel(kWhole, false), button(2, 200)},
                    {1, 2}},
        TargetsCase{"GreyedAndHoldToUseButtonsAreSkipped",
                    {button(1, 0, false), button(2, 200, true, false), button(3, 400)}, {3}}),
    [](const testing::TestParamInfo<TargetsCase>& info) { return info.param.name; });

TEST(FocusTargets, CarryTheButtonsRectangleAndPreference) {
  UiButton b = button(4, 20);
  b.focusPreference = 2;
  const std::vector<FocusTarget> targets = focusTargets({b}, kWindow);
  // Stops the test here if the list is empty, since the lines below index into it.
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].preference, 2);
  EXPECT_FLOAT_EQ(targets[0].rect.x, 20.0f);
  EXPECT_FLOAT_EQ(targets[0].rect.width, 100.0f);
}

}  // namespace
}  // namespace engine
