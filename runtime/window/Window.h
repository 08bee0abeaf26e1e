#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <string>

namespace engine {

class InputDevices;

// The kind of OpenGL context: desktop OpenGL 3.3 core, or OpenGL ES 3.0 (what
// a browser's WebGL 2 is; the web build has only that).
enum class GlProfile { Core, Es };

struct WindowSettings {
  std::string title = "Parking";
  int widthPx = 1280;
  int heightPx = 720;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  // 0 for none; multisampling is costly under a software renderer.
  int multisamples = 0;
  // The window's class (X11) or app id (Wayland): a dock matches it to the
  // desktop entry of the same name. Unless SDL_VIDEO_X11_WMCLASS or
  // SDL_VIDEO_WAYLAND_WMCLASS already say otherwise.
  std::string windowClass = "com.orvel.brakkan";
  // A PNG the window shows as its icon; none when empty or unreadable.
  std::string iconFile;
  GlProfile glProfile = GlProfile::Core;
};

// The game's one window with its OpenGL context (made current on
// construction). Throws std::runtime_error when either cannot be created.
class Window {
 public:
  explicit Window(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads every pending event into the input devices (one frame of input);
  // F11 toggles fullscreen.
  void pollEvents(InputDevices& input);
  void swapBuffers();

  // Window coordinates (the UI's and the pointer's) and the drawable's pixels.
  glm::ivec2 sizePx() const;
  glm::ivec2 drawableSizePx() const;

  void setFullscreen(bool on);
  bool fullscreen() const;
  bool vsyncOn() const { return vsyncOn_; }
  // "x11", "offscreen", ...
  std::string videoDriver() const;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_GLContext glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsyncOn_ = false;
};

}  // namespace engine
