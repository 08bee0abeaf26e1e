#include "runtime/image/ProceduralTextures.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

namespace {

constexpr int kSurfaceSize = 256;
constexpr int kSpriteSize = 256;

float hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise on a grid of `cells` per side that wraps, so the texture tiles.
float tilingNoise(float u, float v, int cells, int seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int cx, int cy) { return hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed); };
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
  const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return glm::mix(top, bottom, sy);
}

float fractalNoise(float u, float v, int seed) {
  return 0.5f * tilingNoise(u, v, 8, seed) + 0.3f * tilingNoise(u, v, 32, seed + 1) + 0.2f * tilingNoise(u, v, 128, seed + 2);
}

void put(std::uint8_t* pixel, glm::vec3 colour, float alpha = 1.0f) {
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
  pixel[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

ImageRgba fill(int size, const std::function<glm::vec4(float u, float v)>& shade) {
  ImageRgba image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec4 c = shade((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
      put(image.at(x, y), glm::vec3(c), c.a);
    }
  }
  return image;
}

glm::vec3 asphalt(float u, float v) {
  const float n = fractalNoise(u, v, 11);
  const float speck = hash(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 5);
  const float grain = speck > 0.93f ? 0.10f : (speck < 0.05f ? -0.06f : 0.0f);
  const float tone = 0.30f + (n - 0.5f) * 0.12f + grain;
  return {tone, tone, tone * 1.03f};
}

// Coverage of a band [from, to] with a soft edge, for anti-aliased lines.
float band(float x, float from, float to, float softness) {
  return std::clamp((x - from) / softness + 0.5f, 0.0f, 1.0f) * std::clamp((to - x) / softness + 0.5f, 0.0f, 1.0f);
}

// A signed distance to a shape mapped to an anti-aliased coverage.
float coverage(float distance) { return std::clamp(0.5f - distance * static_cast<float>(kSpriteSize), 0.0f, 1.0f); }

// Signed distances of the shapes the icons are drawn from (negative inside).
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 d = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

// A chevron pointing left (direction -1) or right (+1).
float chevron(glm::vec2 p, float direction) {
  const glm::vec2 tip{0.14f * direction, 0.0f};
  return std::min(segment(p, {-0.12f * direction, -0.28f}, tip, 0.075f),
                  segment(p, tip, {-0.12f * direction, 0.28f}, 0.075f));
}

float lockShape(glm::vec2 p) {
  const float body = roundedBox(p, {0.0f, 0.13f}, {0.3f, 0.23f}, 0.06f);
  const glm::vec2 q = p - glm::vec2(0.0f, -0.1f);
  const float arc = q.y < 0.0f ? std::abs(glm::length(q) - 0.19f) - 0.06f : std::abs(std::abs(q.x) - 0.19f) - 0.06f;
  const float keyhole = std::min(glm::length(p - glm::vec2(0.0f, 0.09f)) - 0.06f,
                                 roundedBox(p, {0.0f, 0.18f}, {0.025f, 0.08f}, 0.0f));
  return std::min(std::max(body, -keyhole), std::max(arc, q.y - 0.05f));
}

float speakerShape(glm::vec2 p) {
  const float box = roundedBox(p, {-0.2f, 0.0f}, {0.08f, 0.1f}, 0.02f);
  // The cone widens from the box to the right.
  const float t = std::clamp((p.x + 0.12f) / 0.2f, 0.0f, 1.0f);
  const float cone = std::max(std::abs(p.x + 0.02f) - 0.1f, std::abs(p.y) - (0.1f + 0.18f * t));
  const glm::vec2 q = p - glm::vec2(0.02f, 0.0f);
  const bool ahead = q.x > 0.0f && std::abs(q.y) < q.x * 1.1f;
  const float waves = ahead ? std::min(std::abs(glm::length(q) - 0.22f), std::abs(glm::length(q) - 0.36f)) - 0.035f : 1.0f;
  return std::min({box, cone, waves});
}

// A five-pointed star with a point upwards (p.y grows downwards), its points
// `radius` from the centre and its inner corners `inner` of that.
float starShape(glm::vec2 p, float radius, float inner) {
  const glm::vec2 k1{0.809017f, -0.587785f}, k2{-k1.x, k1.y};
  p = {std::abs(p.x), -p.y};
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  p.y -= radius;
  const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, radius);
  return glm::length(p - ba * h) * (p.y * ba.x - p.x * ba.y > 0.0f ? 1.0f : -1.0f);
}

float spriteAlpha(std::string_view name, glm::vec2 p) {
  const float r = glm::length(p);
  if (name == "circle") return coverage(r - 0.49f);
  if (name == "ring") return coverage(std::abs(r - 0.42f) - 0.07f);
  if (name == "steering_wheel") {
    const float rim = coverage(std::abs(r - 0.42f) - 0.065f);
    const float hub = coverage(r - 0.11f);
    // Spokes to the left, to the right and down; p.y grows downwards in the image.
    const float horizontal = coverage(std::abs(p.y + 0.02f) - 0.045f) * (r < 0.40f ? 1.0f : 0.0f);
    const float vertical = coverage(std::abs(p.x) - 0.05f) * (p.y > 0.0f && r < 0.40f ? 1.0f : 0.0f);
    return std::max({rim, hub, horizontal, vertical});
  }
  if (name == "lock") return coverage(lockShape(p));
  // Its centre a little low, so the star sits in the middle of its square.
  if (name == "star") return coverage(starShape(p - glm::vec2(0.0f, 0.03f), 0.46f, 0.45f));
  if (name == "star_outline") return coverage(std::abs(starShape(p - glm::vec2(0.0f, 0.03f), 0.42f, 0.45f)) - 0.035f);
  if (name == "speaker") return coverage(speakerShape(p));
  if (name == "speaker_off") {
    // The speaker without its waves, and a cross where they were.
    const float body = std::max(speakerShape(p), p.x - 0.1f);
    const float cross = std::min(segment(p, {0.16f, -0.13f}, {0.4f, 0.13f}, 0.045f),
                                 segment(p, {0.16f, 0.13f}, {0.4f, -0.13f}, 0.045f));
    return coverage(std::min(body, cross));
  }
  if (name == "chevron_left") return coverage(chevron(p, -1.0f));
  if (name == "chevron_right") return coverage(chevron(p, 1.0f));
  if (name == "close") {
    return coverage(std::min(segment(p, {-0.24f, -0.24f}, {0.24f, 0.24f}, 0.07f),
                             segment(p, {-0.24f, 0.24f}, {0.24f, -0.24f}, 0.07f)));
  }
  if (name == "back") {
    return coverage(std::min({segment(p, {-0.28f, 0.0f}, {0.3f, 0.0f}, 0.07f),
                              segment(p, {-0.28f, 0.0f}, {-0.04f, -0.24f}, 0.07f),
                              segment(p, {-0.28f, 0.0f}, {-0.04f, 0.24f}, 0.07f)}));
  }
  if (name == "camera") {
    // A body with a bump on top and a ring of a lens cut out of it; p.y grows downwards.
    const float body = std::min(roundedBox(p, {0.0f, 0.06f}, {0.36f, 0.24f}, 0.07f),
                                roundedBox(p, {-0.12f, -0.2f}, {0.12f, 0.06f}, 0.03f));
    const float lens = std::abs(glm::length(p - glm::vec2(0.0f, 0.07f)) - 0.12f) - 0.045f;
    return coverage(std::max(body, -lens));
  }
  if (name == "tyre") {
    // A tyre seen from above, upright, with tread grooves across its middle.
    const float tyre = roundedBox(p, {0.0f, 0.0f}, {0.16f, 0.42f}, 0.07f);
    const float groove = std::max(std::abs(std::fmod(p.y + 1.0f, 0.16f) - 0.08f) - 0.02f, std::abs(p.x) - 0.09f);
    return coverage(std::max(tyre, -groove));
  }
  if (name == "arrow") {
    // A head from the top to the middle and a shaft below it.
    const float head = p.y < 0.05f && p.y > -0.45f && std::abs(p.x) < (p.y + 0.45f) * 0.9f ? 1.0f : 0.0f;
    const float shaft = std::abs(p.x) < 0.14f && p.y >= 0.05f && p.y < 0.45f ? 1.0f : 0.0f;
    return std::max(head, shaft);
  }
  return -1.0f;
}

// Distance from p to the segment a-b.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// A digit as stencilled road paint: strokes of a seven-segment figure in a
// unit box (y down), each segment one bit: top, top right, bottom right,
// bottom, bottom left, top left, middle.
float digitDistance(int digit, glm::vec2 p) {
  static constexpr std::uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  static const glm::vec2 kEnds[7][2] = {{{0, 0}, {1, 0}},     {{1, 0}, {1, 0.5f}}, {{1, 0.5f}, {1, 1}}, {{0, 1}, {1, 1}},
                                        {{0, 0.5f}, {0, 1}}, {{0, 0}, {0, 0.5f}}, {{0, 0.5f}, {1, 0.5f}}};
  float nearest = 1e9f;
  for (int segment = 0; segment < 7; ++segment) {
    if (kSegments[digit] & (1 << segment)) nearest = std::min(nearest, segmentDistance(p, kEnds[segment][0], kEnds[segment][1]));
  }
  return nearest;
}

// White paint of the number on a transparent ground, read from the texture's
// v = 0 edge towards v = 1 (from a bay's entrance towards its end).
ImageRgba numberTexture(int number) {
  const std::string digits = std::to_string(number);
  const float count = static_cast<float>(digits.size());
  constexpr int kSize = 128;
  return fill(kSize, [&](float u, float v) {
    // Digits 0.6 wide and 1 tall with gaps of 0.4, the whole number fitted
    // into the middle 80 % of the square.
    const float width = count * 0.6f + (count - 1.0f) * 0.4f;
    const float scale = 0.8f / std::max(width, 1.0f);
    const glm::vec2 origin(0.5f - width * scale * 0.5f, 0.5f - scale * 0.5f);
    const glm::vec2 p = (glm::vec2(u, 1.0f - v) - origin) / scale;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const glm::vec2 local = (p - glm::vec2(static_cast<float>(i), 0.0f)) * glm::vec2(1.0f / 0.6f, 1.0f);
      nearest = std::min(nearest, digitDistance(digits[i] - '0', local) * 0.6f);
    }
    const float strokePx = 0.09f * scale * kSize, edgePx = nearest * scale * kSize;
    const float paint = std::clamp(strokePx - edgePx + 0.5f, 0.0f, 1.0f);
    return glm::vec4(0.95f, 0.95f, 0.92f, paint);
  });
}

}  // namespace

std::optional<ImageRgba> makeSurfaceTexture(std::string_view name) {
  constexpr std::string_view kNumberPrefix = "bay_number_";
  if (name.substr(0, kNumberPrefix.size()) == kNumberPrefix) {
    const std::string_view digits = name.substr(kNumberPrefix.size());
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits.size() > 3 || number < 0)
      return std::nullopt;
    return numberTexture(number);
  }
  const float px = 1.0f / static_cast<float>(kSurfaceSize);
  if (name == "asphalt") return fill(kSurfaceSize, [](float u, float v) { return glm::vec4(asphalt(u, v), 1.0f); });
  if (name == "parking_lines") {
    return fill(kSurfaceSize, [px](float u, float v) {
      // Half a line at each side edge: neighbouring bays complete each other's lines.
      const float paint = std::max(band(u, -0.02f, 0.02f, px), band(u, 0.98f, 1.02f, px)) + band(v, -0.03f, 0.03f, px);
      const float worn = 0.85f + 0.15f * tilingNoise(u, v, 64, 3);
      return glm::vec4(glm::mix(asphalt(u, v), glm::vec3(0.93f) * worn, std::min(paint, 1.0f)), 1.0f);
    });
  }
  if (name == "grass") {
    return fill(kSurfaceSize, [](float u, float v) {
      const float n = fractalNoise(u, v, 21);
      const float blade = tilingNoise(u, v * 0.25f, 128, 7);
      const glm::vec3 base{0.36f, 0.54f, 0.25f};
      return glm::vec4(base * (0.82f + 0.3f * n) + glm::vec3(0.03f, 0.05f, 0.0f) * (blade - 0.5f), 1.0f);
    });
  }
  if (name == "concrete") {
    return fill(kSurfaceSize, [](float u, float v) {
      const float tone = 0.68f + (fractalNoise(u, v, 31) - 0.5f) * 0.10f;
      return glm::vec4(tone, tone * 0.99f, tone * 0.96f, 1.0f);
    });
  }
  if (name == "checker") {
    return fill(kSurfaceSize, [](float u, float v) {
      const bool light = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 == 0;
      return glm::vec4(glm::vec3(light ? 0.92f : 0.35f), 1.0f);
    });
  }
  if (name == "kerb") {
    return fill(kSurfaceSize, [](float u, float) {
      const bool red = std::fmod(u * 2.0f, 1.0f) < 0.5f;
      return glm::vec4(red ? glm::vec3(0.78f, 0.16f, 0.14f) : glm::vec3(0.94f, 0.94f, 0.92f), 1.0f);
    });
  }
  return std::nullopt;
}

std::optional<ImageRgba> makeSprite(std::string_view name) {
  if (spriteAlpha(name, glm::vec2(0.0f)) < 0.0f) return std::nullopt;
  return fill(kSpriteSize, [name](float u, float v) { return glm::vec4(1.0f, 1.0f, 1.0f, spriteAlpha(name, {u - 0.5f, v - 0.5f})); });
}

}  // namespace engine
