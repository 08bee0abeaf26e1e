/*
 * Opens an SDL window with an OpenGL context, passes SDL's events to the input devices and swaps
 * the buffers. The constructor depends on its order: hints and environment come before SDL's video
 * starts, GL attributes before the window is created, and a current context before its version is
 * read. The destructor undoes these steps in reverse.
 */
#include "runtime/window/Window.h"

#include "platform/log/Log.h"
#include "runtime/gl/Gl.h"
#include "runtime/image/PngFile.h"
#include "runtime/input/InputDevices.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

void showIcon(SDL_Window* window, const std::string& file) {
  const auto image = PngFile::read(file);
  if (!image) {
    Log::shared().warning("Window: no icon, cannot read " + file);
    return;
  }
  // The surface borrows the image's pixels instead of copying them, so image must outlive it. A
  // row is width * 4 bytes: 256 for an icon 64 pixels wide.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image->pixels.data()), image->width,
                                                            image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// The user's own mappings, in SDL's format, for pads SDL does not know. SDL
// reads the file quietly; reading it here says whether it could.
void loadUserGamepadMappings() {
  const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE");
  if (!file || !*file) return;
  // SDL returns the number of mappings added, or -1 on failure, so a file that adds none still
  // counts as read.
  if (SDL_GameControllerAddMappingsFromFile(file) < 0)
    Log::shared().warning(std::string("Gamepad: cannot read the mappings in ") + file + ": " + SDL_GetError());
  else
    Log::shared().info(std::string("Gamepad: mappings from ") + file);
}

std::string glText(GLenum name) {
  // glGetString gives null when no context is current, and a std::string cannot be built from
  // null.
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "?";
}

}  // namespace

Window::Window(const WindowSettings& settings) {
  // The first tap on a window that has not the focus yet is a real tap.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Fingers arrive as finger events only, each its own pointer: a touch made
  // into mouse events as well would press twice, and a mouse click made into
  // a finger would too.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads the class when its video starts (without it: the executable's name).
  if (!settings.windowClass.empty()) {
    // The last argument, 0, keeps a value the user has already set.
    setenv("SDL_VIDEO_X11_WMCLASS", settings.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", settings.windowClass.c_str(), 0);
  }
  if (SDL_InitSubSystem(kSubsystems) != 0) fail("Cannot start SDL's video");
  loadUserGamepadMappings();

#ifdef __EMSCRIPTEN__
  const bool es = true;
#else
  const bool es = settings.glProfile == GlProfile::Es;
#endif
  // SDL applies these attributes when it creates the window and context, so they must be set
  // before both. Es asks for version 3.0, Core for 3.3.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, settings.multisamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, settings.multisamples);

  // With high DPI allowed, the drawable can have more pixels than the window has coordinates,
  // hence the two size methods.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.widthPx, settings.heightPx, flags);
  if (!window_) {
    // The destructor does not run when a constructor throws, so each failure from here on releases
    // what was already made.
    SDL_QuitSubSystem(kSubsystems);
    fail("Cannot create the window");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    fail(es ? "Cannot create an OpenGL ES 3.0 context" : "Cannot create an OpenGL 3.3 core context");
  }
  if (!settings.iconFile.empty()) showIcon(window_, settings.iconFile);
  SDL_GL_MakeCurrent(window_, context_);
  Log::shared().info(std::string("Window: ") + glText(GL_VERSION) + " (" + glText(GL_RENDERER) + ")");
  // SDL returns 0 when it accepts the swap interval, so vsyncOn_ stays false if vsync was asked
  // for but refused.
  vsyncOn_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

void Window::pollEvents(InputDevices& input) {
  input.setWindowSize(sizePx());
  input.beginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) input.handleEvent(event);
  input.endFrame();
  // The key is read after endFrame, once all of this frame's events are in. A toggle here comes
  // after setWindowSize, so the input devices get the new size on the next call.
  if (input.state().keyPressed("f11")) setFullscreen(!fullscreen());
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::sizePx() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::drawableSizePx() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

// The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so this is true in either fullscreen
// mode.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

std::string Window::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

}  // namespace engine
