/*
 * Turns the state of the simulated ad SDKs into UI items and sends clicks on the close buttons
 * back to them. build appends to the caller's list, so it has to run after the scene's items are
 * in place for the ads to lie on top. Visible banners and rectangles come first, then at most one
 * full-screen ad. Nothing is remembered between frames: handleClicks knows its buttons by their
 * fixed ids alone.
 */
#include "runtime/screen/AdOverlay.h"

#include <cmath>
#include <string>

#include "sdk/services/SdkServices.h"

namespace engine {

namespace {

// Scene buttons get ids counted up from 0 by UiView, so ids from 1 << 20 (1048576) up stay apart
// from them, and UiView::buttonComponent answers 0 for these.
constexpr int kCloseFullScreenId = AdOverlay::kFirstId;
constexpr int kCloseNetworkInterstitialId = AdOverlay::kFirstId + 1;

const glm::vec4 kCardColour{0.98f, 0.97f, 0.93f, 1.0f};
const glm::vec4 kInkColour{0.12f, 0.13f, 0.18f, 1.0f};

// One density-independent point on the window, for a phone-like look.
float pointScale(glm::ivec2 window) { return static_cast<float>(window.y) / 480.0f; }

// Spreads the space left beside the box by 0, 0.5 or 1 on each axis, so edge positions sit flush
// and middle ones are centred. A 320x50 point banner at position 7 on a 1920x1080 window is
// 720x112.5 px at scale 2.25: col 0.5 gives x = 600, row 1 gives y = 967.5.
PixelRect anchored(int position, float w, float h, glm::ivec2 window) {
  // position: 0..8 as top-left, top-centre, top-right, centre-left, ... bottom-right.
  const float col = static_cast<float>(position % 3) * 0.5f;
  // The integer division has to happen before the cast: 5 / 3 is row 1, halved to 0.5.
  const float row = static_cast<float>(position / 3) * 0.5f;
  return {col * (static_cast<float>(window.x) - w), row * (static_cast<float>(window.y) - h), w, h};
}

// Names each cell for `anchored` explicitly, so the numeric values of this enum do not matter.
int gridOf(AdNetworkPosition p) {
  switch (p) {
    case AdNetworkPosition::Top: return 1;
    case AdNetworkPosition::Bottom: return 7;
    case AdNetworkPosition::TopLeft: return 0;
    case AdNetworkPosition::TopRight: return 2;
    case AdNetworkPosition::BottomLeft: return 6;
    case AdNetworkPosition::BottomRight: return 8;
    case AdNetworkPosition::Centre: return 4;
  }
  // A value that matches no case lands at the top centre.
  return 1;
}

// Draws a frame, a card inset by 3 points on each side, then the text, relying on list order for
// what covers what. Both panels block the pointer, so scene buttons under the ad cannot be pressed
// through it.
void addView(std::vector<UiItem>& ui, const PixelRect& rect, const glm::vec4& background, const std::string& title,
             const std::string& network, float scale) {
  ui.emplace_back(UiPanel{rect, background, 4.0f * scale, true});
  UiPanel inner{{rect.x + 3 * scale, rect.y + 3 * scale, rect.width - 6 * scale, rect.height - 6 * scale}, kCardColour,
                3.0f * scale, true};
  ui.emplace_back(inner);
  UiText text;
  text.rect = inner.rect;
  text.text = title + "\n" + network;
  // The height limit lets the two lines fit a low banner: at 50 points high the text is 15 points,
  // not 18, while a 250 point rectangle keeps 18.
  text.sizePx = std::min(18.0f * scale, rect.height * 0.3f);
  text.colour = kInkColour;
  text.horizontalAlign = HorizontalAlign::Centre;
  text.verticalAlign = VerticalAlign::Middle;
  ui.emplace_back(text);
}

void addFullScreen(std::vector<UiItem>& ui, glm::ivec2 window, const std::string& kind, const std::string& network,
                   const std::string& status, const std::string& closeLabel, int closeId) {
  const float w = static_cast<float>(window.x);
  const float h = static_cast<float>(window.y);
  const float s = pointScale(window);
  // The backdrop spans the window and blocks the pointer, and the close button is added after it.
  // Hit tests run from the end of the list, so that button is the only one a pointer can still
  // reach.
  ui.emplace_back(UiPanel{{0, 0, w, h}, {0.05f, 0.06f, 0.1f, 0.96f}, 0.0f, true});
  const PixelRect card{w * 0.2f, h * 0.18f, w * 0.6f, h * 0.64f};
  ui.emplace_back(UiPanel{card, kCardColour, 14.0f * s, true});
  UiText title;
  title.rect = {card.x, card.y + card.height * 0.12f, card.width, card.height * 0.3f};
  title.text = kind;
  title.sizePx = 34.0f * s;
  title.bold = true;
  title.colour = kInkColour;
  title.horizontalAlign = HorizontalAlign::Centre;
  title.verticalAlign = VerticalAlign::Middle;
  ui.emplace_back(title);
  // Copying the title keeps its colour and alignment; whatever should differ must be set again
  // below, bold included.
  UiText body = title;
  body.rect = {card.x, card.y + card.height * 0.45f, card.width, card.height * 0.4f};
  body.text = network + "\n" + status;
  body.sizePx = 20.0f * s;
  body.bold = false;
  ui.emplace_back(body);
  UiButton close;
  // The right edge falls at w - 150s + 134s, so the button keeps 16 points from both the top and
  // the right. The radius of 20 is half the height, which makes the ends round.
  close.rect = {w - 150.0f * s, 16.0f * s, 134.0f * s, 40.0f * s};
  close.label = closeLabel;
  close.id = closeId;
  close.colour = {0.85f, 0.2f, 0.25f, 1.0f};
  close.labelSizePx = 18.0f * s;
  close.cornerRadiusPx = 20.0f * s;
  ui.emplace_back(close);
}

}  // namespace

PixelRect AdOverlay::viewRect(const AdViewState& view, glm::ivec2 window) {
  const float s = pointScale(window);
  // The cast relies on the enumerators of `position` counting from 0 in the grid order of
  // `anchored`; reordering them would move the ads.
  return anchored(static_cast<int>(view.position), static_cast<float>(view.widthDp) * s,
                  static_cast<float>(view.heightDp) * s, window);
}

PixelRect AdOverlay::viewRect(const BannerViewState& banner, glm::ivec2 window) {
  const float s = pointScale(window);
  return anchored(gridOf(banner.position), static_cast<float>(banner.size.widthDp) * s,
                  static_cast<float>(banner.size.heightDp) * s, window);
}

void AdOverlay::build(SdkServices& sdk, glm::ivec2 window, std::vector<UiItem>& ui) const {
  const float s = pointScale(window);
  for (const AdViewState& view : sdk.simulatedAdMediation().adViews()) {
    if (!view.visible()) continue;
    const PixelRect rect = viewRect(view, window);
    const glm::vec4 background{view.background.red, view.background.green, view.background.blue, view.background.alpha};
    addView(ui, rect, background, view.format == AdFormat::Banner ? "Advertisement" : "Sponsored", view.networkName, s);
  }
  for (const BannerViewState& banner : sdk.simulatedAdNetwork().bannerViews()) {
    if (!banner.visible()) continue;
    addView(ui, viewRect(banner, window), {0.2f, 0.45f, 0.85f, 1.0f}, banner.testAd ? "Test Ad" : "Advertisement", "ad network", s);
  }
  // A full-screen ad from mediation comes before the network's interstitial, which is drawn only
  // when mediation shows none. So a single close button is on screen at a time.
  if (const auto shown = sdk.simulatedAdMediation().shownFullScreenAd()) {
    std::string kind = "Advertisement", status = "Close the ad to return to the game", close = "Close";
    if (shown->format == AdFormat::Rewarded) {
      kind = "Rewarded video";
      if (shown->rewardGranted) {
        status = "Reward granted!";
      } else {
        // Rounds up, so 2.1 seconds left reads "3 s" and the count does not reach 0 while time
        // remains.
        status = "Reward in " + std::to_string(static_cast<int>(std::ceil(shown->secondsUntilReward))) + " s";
        close = "Skip";
      }
    } else if (shown->format == AdFormat::AppOpen) {
      kind = "Welcome back";
    }
    addFullScreen(ui, window, kind, shown->networkName, status, close, kCloseFullScreenId);
  } else if (const auto inter = sdk.simulatedAdNetwork().shownInterstitial()) {
    addFullScreen(ui, window, inter->testAd ? "Test Ad" : "Advertisement", "ad network",
                  "Close the ad to return to the game", "Close", kCloseNetworkInterstitialId);
  }
}

// Takes all the ids clicked this frame; scene button ids match neither constant and are passed
// over.
void AdOverlay::handleClicks(SdkServices& sdk, const std::vector<int>& clickedIds) const {
  for (int id : clickedIds) {
    if (id == kCloseFullScreenId) sdk.simulatedAdMediation().closeShownAd();
    if (id == kCloseNetworkInterstitialId) sdk.simulatedAdNetwork().closeShownInterstitial();
  }
}

}  // namespace engine
