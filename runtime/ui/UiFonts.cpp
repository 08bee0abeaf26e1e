#include "runtime/ui/UiFonts.h"

#include "platform/log/Log.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

namespace engine {

UiFonts::UiFonts(ImFontAtlas& atlas, const UiSettings& settings) { load(atlas, settings); }

UiFonts::UiFonts(const UiSettings& settings) : ownAtlas_(std::make_unique<ImFontAtlas>()) {
  load(*ownAtlas_, settings);
  ownAtlas_->Build();
}

UiFonts::~UiFonts() = default;

void UiFonts::load(ImFontAtlas& atlas, const UiSettings& settings) {
  ImFontConfig config;
  config.OversampleV = 1;
  std::error_code error;
  const bool haveRegular = std::filesystem::is_regular_file(settings.regularFontPath, error);
  const bool haveBold = std::filesystem::is_regular_file(settings.boldFontPath, error);
  for (float size : settings.fontSizesPx) {
    // Horizontal oversampling sharpens small text placed between pixels; we
    // place text on whole pixels, and at large sizes it would only double the
    // atlas (and the memory it takes twice, on each side of the driver).
    config.OversampleH = size < 30.0f ? 2 : 1;
    // ImGui stops the program on a missing font file, hence the checks above.
    if (haveRegular) {
      if (ImFont* font = atlas.AddFontFromFileTTF(settings.regularFontPath.c_str(), size, &config)) regularFonts_.push_back({size, font});
    }
    if (haveBold) {
      if (ImFont* font = atlas.AddFontFromFileTTF(settings.boldFontPath.c_str(), size, &config)) boldFonts_.push_back({size, font});
    }
  }
  if (regularFonts_.empty()) {
    Log::shared().info("UI font " + settings.regularFontPath + " not found; using the built-in font");
    defaultFont_ = atlas.AddFontDefault();
  }
  const auto bySize = [](const SizedFont& a, const SizedFont& b) { return a.sizePx < b.sizePx; };
  std::sort(regularFonts_.begin(), regularFonts_.end(), bySize);
  std::sort(boldFonts_.begin(), boldFonts_.end(), bySize);
}

ImFont* UiFonts::fontFor(float sizePx, bool bold) const {
  const std::vector<SizedFont>& fonts = bold && !boldFonts_.empty() ? boldFonts_ : regularFonts_;
  if (fonts.empty()) return defaultFont_;
  for (const SizedFont& f : fonts) {
    if (f.sizePx >= sizePx) return f.font;
  }
  return fonts.back().font;
}

float UiFonts::width(std::string_view line, float sizePx, bool bold) const {
  return fontFor(sizePx, bold)->CalcTextSizeA(sizePx, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
}

}  // namespace engine
