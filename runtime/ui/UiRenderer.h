#pragma once

#include "runtime/image/TextureLibrary.h"
#include "runtime/ui/UiItem.h"

#include <string>
#include <vector>

struct ImFont;
struct ImDrawList;

namespace engine {

class Window;

struct UiSettings {
  std::string regularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Each font is rasterised at these sizes; other sizes scale the nearest larger one.
  std::vector<float> fontSizesPx{16.0f, 24.0f, 36.0f, 56.0f, 84.0f};
};

// Draws UI items over the 3D view with Dear ImGui (what the pointer does to
// them is UiButtonTracker's). One at a time per process (ImGui has one
// current context).
class UiRenderer {
 public:
  explicit UiRenderer(Window& window, const UiSettings& settings = {});
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws the items into the current framebuffer, over what is there.
  void draw(const std::vector<UiItem>& items);

  // True when the DejaVu fonts were found; otherwise ImGui's built-in font is used.
  bool hasOwnFonts() const { return !regularFonts_.empty(); }

 private:
  struct SizedFont {
    float sizePx;
    ImFont* font;
  };

  void loadFonts(const UiSettings& settings);
  ImFont* fontFor(float sizePx, bool bold) const;
  void drawPanel(ImDrawList& list, const UiPanel& panel);
  void drawText(ImDrawList& list, const UiText& text);
  void drawImage(ImDrawList& list, const UiImage& image);
  void drawButton(ImDrawList& list, const UiButton& button);

  TextureLibrary sprites_;
  std::vector<SizedFont> regularFonts_;
  std::vector<SizedFont> boldFonts_;
  ImFont* defaultFont_ = nullptr;
};

}  // namespace engine
