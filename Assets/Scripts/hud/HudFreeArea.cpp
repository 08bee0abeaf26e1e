/*
 * Finds empty parts of the window by walking the HUD's objects for their rectangles, then sweeping
 * the window in horizontal bands. The list elementRects returns has the form clearRects takes, and
 * the two share no state. Each band is swept on its own, so the clear rectangles can overlap one
 * another and their areas must not be added up.
 */
#include "Assets/Scripts/hud/HudFreeArea.h"

#include <algorithm>
#include <utility>

#include "Assets/Scripts/hud/GoalGuide.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {
// Thinner than this (pixels) a clear stretch holds nothing worth framing.
constexpr float kLeastSidePx = 1.0f;

bool drawsOrTakesPresses(const engine::SceneObject& o) {
  return o.getComponent<engine::UiRect>() &&
         (o.getComponent<engine::Image>() || o.getComponent<engine::Text>() || o.getComponent<engine::Button>());
}

void collect(const engine::SceneObject& parent, const engine::Vec2& screen, std::vector<engine::ScreenRect>& out) {
  for (const engine::Transform* child : parent.transform().children()) {
    const engine::SceneObject& o = child->object();
    // Skipping here drops the whole subtree, so children of an inactive object are not gathered
    // either.
    if (!o.activeSelf() || o.getComponent<GoalGuide>()) continue;
    if (drawsOrTakesPresses(o)) out.push_back(engine::layoutRect(o, screen.x, screen.y));
    collect(o, screen, out);
  }
}
}  // namespace

std::vector<engine::ScreenRect> HudFreeArea::elementRects(const engine::SceneObject& hud, const engine::Vec2& screenPx) {
  std::vector<engine::ScreenRect> rects;
  collect(hud, screenPx, rects);
  return rects;
}

std::vector<engine::ScreenRect> HudFreeArea::clearRects(const std::vector<engine::ScreenRect>& covered,
                                                        const engine::Vec2& screenPx) {
  std::vector<float> edges{0.0f, screenPx.y};
  for (const engine::ScreenRect& r : covered) {
    edges.push_back(std::clamp(r.y, 0.0f, screenPx.y));
    edges.push_back(std::clamp(r.y + r.height, 0.0f, screenPx.y));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<engine::ScreenRect> clear;
  for (std::size_t top = 0; top < edges.size(); ++top) {
    // Every pair of edges, not just neighbours: in an 800 by 600 window with a 200 by 100
    // rectangle at the top-left, edges 0, 100 and 600 give bands 0-100, 0-600 and 100-600, the
    // last clear over the full width.
    for (std::size_t bottom = top + 1; bottom < edges.size(); ++bottom) {
      const float y0 = edges[top];
      const float y1 = edges[bottom];
      if (y1 - y0 < kLeastSidePx) continue;
      std::vector<std::pair<float, float>> blocked;
      for (const engine::ScreenRect& r : covered) {
        // Strict comparisons leave a band clear of a rectangle that merely touches its edge.
        if (r.y < y1 && r.y + r.height > y0 && r.width > 0.0f) blocked.emplace_back(r.x, r.x + r.width);
      }
      std::sort(blocked.begin(), blocked.end());
      float x = 0.0f;
      for (const auto& [from, to] : blocked) {
        if (from - x >= kLeastSidePx) clear.push_back({x, y0, from - x, y1 - y0});
        // A rectangle nested inside an earlier one must not pull x back.
        x = std::max(x, to);
      }
      if (screenPx.x - x >= kLeastSidePx) clear.push_back({x, y0, screenPx.x - x, y1 - y0});
    }
  }
  return clear;
}
