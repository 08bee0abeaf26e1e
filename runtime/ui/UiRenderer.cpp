#include "runtime/ui/UiRenderer.h"

#include "runtime/ui/ButtonFace.h"
#include "runtime/gl/Gl.h"
#include "runtime/ui/TextLayout.h"
#include "runtime/window/Window.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

ImU32 packColour(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

ImVec2 vec(glm::vec2 v) { return {v.x, v.y}; }

// The atlas's coverage as a texture that samples as white with that alpha:
// what the UI shader expects of an RGBA atlas. Desktop OpenGL keeps one
// channel and swizzles it, in a quarter of the driver's memory; WebGL 2 has
// no swizzles, so OpenGL ES gets luminance 1 and alpha, in half.
GLuint uploadCoverageAtlas(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (glContextIsEs()) {
    std::vector<unsigned char> whiteWithCoverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2, 255);
    for (std::size_t i = 0; i < whiteWithCoverage.size() / 2; ++i) whiteWithCoverage[2 * i + 1] = pixels[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 whiteWithCoverage.data());
  } else {
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

glm::vec4 shade(glm::vec4 colour, float factor) { return {glm::vec3(colour) * factor, colour.a}; }

// A switched-off button: greyed and faded.
glm::vec4 greyed(glm::vec4 colour) {
  const float grey = glm::dot(glm::vec3(colour), glm::vec3(0.3f, 0.59f, 0.11f));
  return {glm::mix(glm::vec3(colour), glm::vec3(grey), 0.7f), colour.a * 0.6f};
}

ImTextureID textureId(GLuint texture) { return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)); }

void drawSprite(ImDrawList& list, GLuint texture, const PixelRect& rect, glm::vec4 colour, float rotationDegrees) {
  const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  const glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
  // With y down, this turns clockwise on screen for positive angles.
  const float angle = glm::radians(rotationDegrees);
  const glm::vec2 axisX = glm::vec2(std::cos(angle), std::sin(angle)) * half.x;
  const glm::vec2 axisY = glm::vec2(-std::sin(angle), std::cos(angle)) * half.y;
  list.AddImageQuad(textureId(texture), vec(centre - axisX - axisY), vec(centre + axisX - axisY),
                    vec(centre + axisX + axisY), vec(centre - axisX + axisY), ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1),
                    ImVec2(0, 1), packColour(colour));
}

// The edge is the face's shape moved down. Where an opaque face covers it,
// only the band below the face's straight sides shows: drawing just that band
// (with the same rounded bottom) looks the same and blends far fewer pixels,
// which a software renderer pays for one by one.
void drawButtonEdge(ImDrawList& list, const PixelRect& button, const PixelRect& face, ImU32 colour, bool faceIsOpaque,
                    float cornerRadiusPx) {
  const ImVec2 bottomRight(button.x + button.width, button.y + button.height);
  const float edgeTop = button.y + button.height - face.height;
  // The radius ImGui draws a rectangle of the face's size with.
  const float radius = std::max(std::min({cornerRadiusPx, face.width * 0.5f - 1.0f, face.height * 0.5f - 1.0f}), 0.0f);
  const float bandTop = face.y + face.height - radius;
  // When the face's rounded bottom reaches into the edge's rounded top (a
  // round button), the face does not hide all above the band: draw it whole.
  if (!faceIsOpaque || bandTop < edgeTop + radius) {
    list.AddRectFilled(ImVec2(button.x, edgeTop), bottomRight, colour, cornerRadiusPx);
    return;
  }
  list.AddRectFilled(ImVec2(button.x, bandTop), bottomRight, colour, radius, ImDrawFlags_RoundCornersBottom);
}

// A white ring just outside the button with a dark line round it, so it
// shows on light and dark backgrounds alike.
void drawFocusRing(ImDrawList& list, const PixelRect& r, float cornerRadiusPx) {
  const float width = std::clamp(r.height * 0.05f, 2.5f, 5.0f);
  const float gap = width * 0.8f;
  const float inset = -(gap + width / 2);
  const ImVec2 min(r.x + inset, r.y + inset);
  const ImVec2 max(r.x + r.width - inset, r.y + r.height - inset);
  const float rounding = cornerRadiusPx - inset;
  list.AddRect(ImVec2(min.x - width * 0.5f, min.y - width * 0.5f), ImVec2(max.x + width * 0.5f, max.y + width * 0.5f),
               packColour({0.0f, 0.0f, 0.0f, 0.55f}), rounding + width * 0.5f, 0, width * 0.6f);
  list.AddRect(min, max, packColour({1.0f, 1.0f, 1.0f, 0.95f}), rounding, 0, width);
}

}  // namespace

UiRenderer::UiRenderer(Window& window, const UiSettings& settings) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini next to wherever the game was started from.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The game owns the cursor.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext()) || !ImGui_ImplOpenGL3_Init(glContextIsEs() ? "#version 300 es" : "#version 330")) {
    ImGui::DestroyContext();
    throw std::runtime_error("Cannot start the UI drawing (Dear ImGui's SDL2 / OpenGL 3 backends)");
  }
  fonts_ = std::make_unique<UiFonts>(*io.Fonts, settings);
  // The font atlas goes to the GPU now, once, as coverage only (the backend's
  // RGBA one is dropped); its pixels on our side (tens of megabytes) are then
  // dropped too. ImGui rebuilds them from the kept font data should it need them again.
  if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    throw std::runtime_error("Cannot make the UI's font texture");
  }
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  fontTexture_ = uploadCoverageAtlas(*io.Fonts);
  io.Fonts->SetTexID(textureId(fontTexture_));
  io.Fonts->ClearTexData();
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &fontTexture_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void UiRenderer::draw(const std::vector<UiItem>& items) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  for (const UiItem& item : items) {
    std::visit(
        [&](const auto& element) {
          using T = std::decay_t<decltype(element)>;
          if constexpr (std::is_same_v<T, UiPanel>) drawPanel(list, element);
          if constexpr (std::is_same_v<T, UiText>) drawText(list, element);
          if constexpr (std::is_same_v<T, UiImage>) drawImage(list, element);
          if constexpr (std::is_same_v<T, UiButton>) drawButton(list, element);
        },
        item);
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::drawPanel(ImDrawList& list, const UiPanel& panel) {
  const PixelRect& r = panel.rect;
  list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), packColour(panel.colour), panel.cornerRadiusPx);
}

void UiRenderer::drawText(ImDrawList& list, const UiText& text) {
  if (text.text.empty() || text.sizePx <= 0.0f) return;
  const PixelRect& r = text.rect;
  const FittedText fitted = fitText(text.text, r.width, r.height, text.sizePx, text.wrap,
                                    [&](float sizePx, std::string_view line) { return fonts_->width(line, sizePx, text.bold); });
  const float size = fitted.sizePx;
  ImFont* font = fonts_->fontFor(size, text.bold);
  const float lineHeight = size * kLineHeightPerSize;
  const float blockHeight = lineHeight * static_cast<float>(fitted.lines.size());
  float y = r.y;
  if (text.verticalAlign == VerticalAlign::Middle) y = r.y + (r.height - blockHeight) * 0.5f;
  if (text.verticalAlign == VerticalAlign::Bottom) y = r.y + r.height - blockHeight;
  const float shadowOffset = std::max(1.0f, size / 18.0f);
  for (const std::string& line : fitted.lines) {
    const float width = fonts_->width(line, size, text.bold);
    float x = r.x;
    if (text.horizontalAlign == HorizontalAlign::Centre) x = r.x + (r.width - width) * 0.5f;
    if (text.horizontalAlign == HorizontalAlign::Right) x = r.x + r.width - width;
    const char* begin = line.c_str();
    const char* end = begin + line.size();
    // Whole pixels keep the glyphs crisp.
    const ImVec2 at(std::round(x), std::round(y + (lineHeight - size) * 0.5f));
    if (text.shadow) {
      list.AddText(font, size, ImVec2(at.x + shadowOffset, at.y + shadowOffset),
                   packColour({0.0f, 0.0f, 0.0f, 0.45f * text.colour.a}), begin, end);
    }
    list.AddText(font, size, at, packColour(text.colour), begin, end);
    y += lineHeight;
  }
}

void UiRenderer::drawImage(ImDrawList& list, const UiImage& image) {
  const PixelRect& r = image.rect;
  if (image.sprite.empty() && image.rotationDegrees == 0.0f) {
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), packColour(image.colour));
    return;
  }
  drawSprite(list, sprites_.get(image.sprite, TextureLibrary::Kind::Sprite), r, image.colour, image.rotationDegrees);
}

void UiRenderer::drawButton(ImDrawList& list, const UiButton& button) {
  const PixelRect& r = button.rect;
  const glm::vec4 face = button.interactable ? (button.pressed ? shade(button.colour, 0.82f) : button.colour) : greyed(button.colour);
  // The face sits on a darker edge; pressing pushes it down onto the edge.
  const PixelRect faceRect = buttonFace(button);
  drawButtonEdge(list, r, faceRect, packColour(shade(face, 0.7f)), face.a >= 1.0f, button.cornerRadiusPx);
  list.AddRectFilled(ImVec2(faceRect.x, faceRect.y), ImVec2(faceRect.x + faceRect.width, faceRect.y + faceRect.height),
                     packColour(face), button.cornerRadiusPx);
  if (button.focused) drawFocusRing(list, r, button.cornerRadiusPx);
  const glm::vec4 labelColour = button.interactable ? button.labelColour : greyed(button.labelColour);
  if (!button.sprite.empty()) {
    const float side = std::min(faceRect.width, faceRect.height) * 0.7f;
    const PixelRect icon{faceRect.x + (faceRect.width - side) * 0.5f, faceRect.y + (faceRect.height - side) * 0.5f, side, side};
    drawSprite(list, sprites_.get(button.sprite, TextureLibrary::Kind::Sprite), icon, labelColour, 0.0f);
  }
  if (!button.label.empty()) {
    UiText label = buttonLabel(button);
    label.colour = labelColour;
    drawText(list, label);
  }
}

}  // namespace engine
