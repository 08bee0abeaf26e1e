#pragma once

#include "runtime/image/TextureLibrary.h"
#include "runtime/ui/UiFonts.h"
#include "runtime/ui/UiItem.h"

#include <memory>
#include <optional>
#include <vector>

struct ImDrawList;

namespace engine {

class Window;

// Draws UI items over the 3D view with Dear ImGui (what the pointer does to
// them is UiButtonTracker's). One at a time per process (ImGui has one
// current context).
class UiRenderer {
 public:
  explicit UiRenderer(Window& window, const UiSettings& settings = {});
  // With fonts made beforehand (with an atlas of their own).
  UiRenderer(Window& window, std::unique_ptr<UiFonts> fonts);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws the items into the current framebuffer, over what is there; with
  // `clip`, only the pixels within it (window pixels from the top left).
  void draw(const std::vector<UiItem>& items, std::optional<PixelRect> clip = std::nullopt);

  // True when the DejaVu fonts were found; otherwise ImGui's built-in font is used.
  bool hasOwnFonts() const { return fonts_->hasOwnFonts(); }

 private:
  // Starts ImGui over the window with `fonts`, or with fonts of `settings` when null.
  void start(Window& window, std::unique_ptr<UiFonts> fonts, const UiSettings& settings);
  void drawPanel(ImDrawList& list, const UiPanel& panel);
  void drawText(ImDrawList& list, const UiText& text);
  void drawImage(ImDrawList& list, const UiImage& image);
  void drawButton(ImDrawList& list, const UiButton& button);

  TextureLibrary sprites_;
  std::unique_ptr<UiFonts> fonts_;
  // The font atlas, one byte a texel (its coverage), read as white with that alpha.
  GLuint fontTexture_ = 0;
};

}  // namespace engine
