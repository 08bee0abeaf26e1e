#include "runtime/ui/UiFonts.h"

#include "platform/log/Log.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// The file's bytes; empty when it cannot be read.
std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

UiFonts::UiFonts(ImFontAtlas& atlas, const UiSettings& settings) { load(atlas, settings); }

UiFonts::UiFonts(const UiSettings& settings) : ownAtlas_(std::make_unique<ImFontAtlas>()) {
  load(*ownAtlas_, settings);
  ownAtlas_->Build();
}

UiFonts::~UiFonts() = default;

void UiFonts::load(ImFontAtlas& atlas, const UiSettings& settings) {
  ImFontConfig config;
  config.OversampleV = 1;
  config.FontDataOwnedByAtlas = false;
  std::error_code error;
  if (std::filesystem::is_regular_file(settings.regularFontPath, error)) regularFile_ = readFile(settings.regularFontPath);
  if (std::filesystem::is_regular_file(settings.boldFontPath, error)) boldFile_ = readFile(settings.boldFontPath);
  const auto add = [&](std::vector<unsigned char>& file, float size) {
    return atlas.AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), size, &config);
  };
  for (float size : settings.fontSizesPx) {
    // Horizontal oversampling sharpens small text placed between pixels; we
    // place text on whole pixels, and at large sizes it would only double the
    // atlas (and the memory it takes twice, on each side of the driver).
    config.OversampleH = size < 30.0f ? 2 : 1;
    if (!regularFile_.empty()) {
      if (ImFont* font = add(regularFile_, size)) regularFonts_.push_back({size, font});
    }
    if (!boldFile_.empty()) {
      if (ImFont* font = add(boldFile_, size)) boldFonts_.push_back({size, font});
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
