#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

struct UiSettings {
  std::string regularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Each font is rasterised at these sizes; other sizes scale the nearest larger one.
  std::vector<float> fontSizesPx{16.0f, 24.0f, 36.0f, 56.0f, 84.0f};
};

// The UI's fonts in a Dear ImGui font atlas, and how wide a text is drawn
// with them. The same measure serves the drawing and the checks made
// without a window, so both break and shrink a text alike.
class UiFonts {
 public:
  // Adds the fonts to `atlas`, which the caller builds (the UI renderer
  // makes its texture from it) and keeps for as long as this lives.
  UiFonts(ImFontAtlas& atlas, const UiSettings& settings);
  // With an atlas of its own, built at once: measures without a window, and
  // may be made on another thread while the window opens.
  explicit UiFonts(const UiSettings& settings = {});
  ~UiFonts();
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

  // The font drawn for text of this size: the nearest larger rasterised one.
  ImFont* fontFor(float sizePx, bool bold) const;
  // The width of one line of text at this size, as ImGui lays it out.
  float width(std::string_view line, float sizePx, bool bold) const;

  // The atlas of its own (null when added to the caller's), built: a UI may
  // draw with it as its context's shared atlas.
  ImFontAtlas* ownAtlas() const { return ownAtlas_.get(); }

  // True when the DejaVu fonts were found; otherwise ImGui's built-in font is used.
  bool hasOwnFonts() const { return !regularFonts_.empty(); }

 private:
  struct SizedFont {
    float sizePx;
    ImFont* font;
  };

  void load(ImFontAtlas& atlas, const UiSettings& settings);

  std::unique_ptr<ImFontAtlas> ownAtlas_;
  std::vector<SizedFont> regularFonts_;
  std::vector<SizedFont> boldFonts_;
  ImFont* defaultFont_ = nullptr;
};

}  // namespace engine
