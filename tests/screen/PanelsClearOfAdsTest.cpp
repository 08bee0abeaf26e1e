#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scripts/ads/MavroAdHandler.h"
#include "runtime/screen/AdOverlay.h"
#include "runtime/screen/UiView.h"
#include "tests/common/ShippedUi.h"
#include "tests/mediation/AdsFixture.h"

namespace {

// Desktop windows, and phones held sideways, in points (where the HUD's
// controls grow, UiScale).
const std::vector<glm::ivec2> kWindowSizes{{1280, 720}, {1920, 1080}, {854, 480}, {844, 390}, {667, 375}, {740, 360}};

// The scenes that never show a kind of ad view. Any other scene is held to
// both: the banner stays up from the start-up on, and the medium rectangle
// comes with the loading panels and the level-end and pause panels.
const std::map<std::string, std::set<engine::AdFormat>> kAdFreeFormats{
    // The medium rectangle is first asked for after the start-up, and the
    // simple chooser is reached only from a wait that hides it as it loads.
    {"Loading", {engine::AdFormat::MediumRectangle}},
    {"VehicleSelection", {engine::AdFormat::MediumRectangle}},
    // Developer scenes opened with --scene: no advertising service.
    {"Sample", {engine::AdFormat::Banner, engine::AdFormat::MediumRectangle}},
    {"Sandbox", {engine::AdFormat::Banner, engine::AdFormat::MediumRectangle}},
    {"ModelShowcase", {engine::AdFormat::Banner, engine::AdFormat::MediumRectangle}},
};

// A press meant for the panel must not land on the ad: a button or text is
// to keep this far from an ad view, in the canvas's reference pixels.
constexpr float kClearanceReferencePx = 8.0f;

engine::PixelRect grown(const engine::PixelRect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

bool overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const engine::PixelRect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
  return out.str();
}

// The banner and the medium rectangle as the advertising service places
// them at its ad moments, with every ad filling.
class PanelsClearOfAds : public AdsFixture {
 protected:
  std::vector<engine::AdViewState> shownViews() {
    world().dontDestroyOnLoad(addService().object());
    runFor(kMediationStartUpSeconds + kLoadSeconds + 0.2);
    MavroAdHandler::showBanner(world());
    MavroAdHandler::showMREC(world());
    runFor(kLoadSeconds + 0.2);
    std::vector<engine::AdViewState> views;
    for (const auto& view : mediation().adViews()) {
      if (view.visible()) views.push_back(view);
    }
    return views;
  }

  // Every button and text of `objects` (and, with `everyBox`, every image and
  // every text box, filled at run time or not) keeps clear of `ads` at every
  // window size.
  static void expectClear(const std::string& scene, const std::vector<const engine::SceneObject*>& objects,
                          const std::vector<engine::AdViewState>& ads, bool everyBox = false) {
    for (const glm::ivec2 window : kWindowSizes) {
      engine::UiView view;
      std::vector<engine::UiItem> items;
      std::vector<std::string> paths;
      for (const engine::SceneObject* o : objects) {
        view.addItems(*o, *shipped_ui::canvasOf(*o), window, items);
        paths.resize(items.size(), o->path());
      }
      for (const engine::AdViewState& ad : ads) {
        const engine::PixelRect box = grown(engine::AdOverlay::viewRect(ad, window),
                                            kClearanceReferencePx * static_cast<float>(window.y) / 720.0f);
        for (std::size_t i = 0; i < items.size(); ++i) {
          const engine::PixelRect* rect = nullptr;
          if (const auto* b = std::get_if<engine::UiButton>(&items[i])) rect = &b->rect;
          if (const auto* t = std::get_if<engine::UiText>(&items[i]); t && (everyBox || !t->text.empty())) rect = &t->rect;
          if (const auto* image = std::get_if<engine::UiImage>(&items[i]); image && everyBox) rect = &image->rect;
          if (!rect) continue;
          EXPECT_FALSE(overlap(*rect, box))
              << scene << ": " << paths[i] << " " << describe(*rect) << " lies under the "
              << (ad.format == engine::AdFormat::Banner ? "banner " : "medium rectangle ") << describe(box) << " at "
              << window.x << "x" << window.y;
        }
      }
    }
  }

  // The ad views a scene can show, of those on screen.
  static std::vector<engine::AdViewState> shownIn(const std::string& scene, const std::vector<engine::AdViewState>& views,
                                                  const std::set<engine::AdFormat>& formats) {
    const auto adFree = kAdFreeFormats.count(scene) ? kAdFreeFormats.at(scene) : std::set<engine::AdFormat>{};
    std::vector<engine::AdViewState> shown;
    for (const auto& view : views) {
      if (formats.count(view.format) && !adFree.count(view.format)) shown.push_back(view);
    }
    return shown;
  }
};

TEST_F(PanelsClearOfAds, NoButtonOrTextOfAnyPanelLiesUnderOrBesideTheBannerOrTheMediumRectangle) {
  const std::vector<engine::AdViewState> views = shownViews();
  ASSERT_EQ(views.size(), 2u) << "the banner and the medium rectangle are on screen";
  auto world = shipped_ui::makeWorld();
  int panelsSeen = 0;
  for (const std::string& name : shipped_ui::sceneNames()) {
    const shipped_ui::Scene scene = shipped_ui::readScene(*world, name);
    const auto ads = shownIn(name, views, {engine::AdFormat::Banner, engine::AdFormat::MediumRectangle});
    for (const engine::SceneObject* panel : shipped_ui::panelsOf(scene)) {
      ++panelsSeen;
      expectClear(name, shipped_ui::subtree(*panel), ads);
    }
  }
  EXPECT_GT(panelsSeen, 20) << "the scenes' panels were found";
}

// The medium rectangle comes only with a panel over the screen, the banner
// stays: a screen's own buttons and titles keep clear of the banner. The
// level's driving controls are laid out round the level's view by rules of
// their own.
TEST_F(PanelsClearOfAds, NoButtonOrTextOfAnyScreenOutsideItsPanelsLiesUnderOrBesideTheBanner) {
  const std::vector<engine::AdViewState> views = shownViews();
  auto world = shipped_ui::makeWorld();
  for (const std::string& name : shipped_ui::sceneNames()) {
    const shipped_ui::Scene scene = shipped_ui::readScene(*world, name);
    const std::vector<const engine::SceneObject*> panels = shipped_ui::panelsOf(scene);
    std::set<const engine::SceneObject*> inPanels;
    for (const engine::SceneObject* panel : panels) {
      for (const engine::SceneObject* o : shipped_ui::subtree(*panel)) inPanels.insert(o);
    }
    std::vector<const engine::SceneObject*> screen;
    for (const auto& object : scene.objects) {
      if (!shipped_ui::canvasOf(*object) || inPanels.count(object.get())) continue;
      if (name == "GamePlay" && object->path().rfind("Canvas/Hud", 0) == 0) continue;
      screen.push_back(object.get());
    }
    expectClear(name, screen, shownIn(name, views, {engine::AdFormat::Banner}));
  }
}

// The banner stays up while a level is played: every part of the level's
// driving screen, the badges, the step line filled in as the level goes and
// the driver aids, keeps clear of it.
TEST_F(PanelsClearOfAds, NoPartOfTheLevelsDrivingScreenLiesUnderTheBanner) {
  const std::vector<engine::AdViewState> views = shownViews();
  auto world = shipped_ui::makeWorld();
  const shipped_ui::Scene scene = shipped_ui::readScene(*world, "GamePlay");
  std::vector<const engine::SceneObject*> hud;
  for (const auto& object : scene.objects) {
    if (object->path().rfind("Canvas/Hud/", 0) == 0) hud.push_back(object.get());
  }
  ASSERT_GT(hud.size(), 10u) << "the driving screen was found";
  expectClear("GamePlay", hud, shownIn("GamePlay", views, {engine::AdFormat::Banner}), true);
}

}  // namespace
