#include "runtime/app/WindowedGame.h"

#include <SDL.h>

#include <chrono>
#include <future>

#include "platform/log/Log.h"
#include "platform/store/WorldStore.h"
#include "runtime/audio/AudioOutput.h"
#include "runtime/audio/ClipLibrary.h"
#include "runtime/input/InputDevices.h"
#include "runtime/render/Renderer.h"
#include "runtime/image/Screenshot.h"
#include "runtime/ui/UiFonts.h"
#include "runtime/ui/UiRenderer.h"
#include "runtime/window/Window.h"
#include "runtime/app/AudioOutputBackend.h"
#include "runtime/app/FrameComposer.h"
#include "runtime/app/GameClips.h"
#include "runtime/app/InputBridge.h"
#include "runtime/app/QualitySetting.h"
#include "runtime/app/RenderScaleSetting.h"
#include "runtime/app/SceneView.h"
#include "runtime/app/ScriptedFingers.h"
#include "runtime/session/GameSession.h"

namespace engine {

namespace {
// Without threads (the browser build) the fonts are rasterised when first
// asked for, in the window's own thread.
#ifdef PARKING_NO_THREADS
constexpr std::launch kFontsLaunch = std::launch::deferred;
#else
constexpr std::launch kFontsLaunch = std::launch::async;
#endif

// A browser's canvas gives back its pixels to a copy only unreliably (in
// headless Chromium a copy of it read black), so there every frame is drawn
// whole.
#ifdef __EMSCRIPTEN__
constexpr bool kKeepsFrames = false;
#else
constexpr bool kKeepsFrames = true;
#endif

WindowSettings windowSettingsFor(const LaunchOptions& options) {
  WindowSettings settings;
  settings.widthPx = options.windowWidth;
  settings.heightPx = options.windowHeight;
  settings.fullscreen = options.fullscreen;
  settings.glProfile = options.openGlEs ? GlProfile::Es : GlProfile::Core;
  settings.iconFile = GameSession::assetDir(options) + "/Icons/com.orvel.brakkan.png";
  return settings;
}
}  // namespace

struct WindowedGame::Parts {
  explicit Parts(const LaunchOptions& options)
      : fonts(std::async(kFontsLaunch, [] { return std::make_unique<UiFonts>(); })),
        window(windowSettingsFor(options)),
        ui(window, fonts.get()),
        audio(loadGameClips(GameSession::assetDir(options))),
        audioBackend(audio),
        renderScale(options.renderScale),
        scriptedFingers(window.sdlWindow()) {}

  // Rasterised on another thread while the window and its context open.
  std::future<std::unique_ptr<UiFonts>> fonts;
  Window window;
  Renderer renderer;
  UiRenderer ui;
  InputDevices devices;
  AudioOutput audio;
  AudioOutputBackend audioBackend;
  GameSession session;
  SceneView view;
  FrameView frame;
  FrameComposer composer{kKeepsFrames};
  // The graphics preset: the command line's, else the stored one; made once the store is open.
  std::optional<QualitySetting> quality;
  RenderScaleSetting renderScale;
  ScriptedFingers scriptedFingers;
  // The end of the last buffer swap: frames are timed from swap to swap.
  std::optional<std::chrono::steady_clock::time_point> lastSwap;
};

WindowedGame::WindowedGame(const LaunchOptions& options) : options_(options), parts_(std::make_unique<Parts>(options)) {}

// Defined here because deleting the parts needs the complete type.
WindowedGame::~WindowedGame() = default;

Window& WindowedGame::window() { return parts_->window; }
GameSession& WindowedGame::session() { return parts_->session; }

bool WindowedGame::start(std::string& error) {
  if (!parts_->session.start(options_, &parts_->audioBackend, error)) return false;
  parts_->session.sendScriptFingersTo(
      [&fingers = parts_->scriptedFingers](const InputScript::Event& line) { fingers.push(line); });
  World& world = parts_->session.world();
  world.app().setLaunchUrls(true);
  // --fullscreen holds for the run; otherwise the session has asked for the stored choice.
  if (!options_.fullscreen) parts_->window.setFullscreen(world.app().fullscreen());
  world.app().setFullscreenHandler([&window = parts_->window](bool on) { window.setFullscreen(on); });
  parts_->quality.emplace(options_.quality, WorldStore::of(world));
  parts_->renderer.setSettings(RendererSettings::forQuality(parts_->quality->current()));
#ifndef __EMSCRIPTEN__
  parts_->audio.startDevice();  // where it is not opening on a thread already
#endif
  return true;
}

// A browser keeps sound off until the player's first touch, click or key
// (SDL's audio context then starts, or resumes at the next one); until the
// device opens the voices play on unheard.
void WindowedGame::startSoundAtFirstPress(const RawInput& raw, float realDeltaSeconds) {
  if (!pressedYet_ && (raw.pointer.pressed || !raw.keysPressed.empty() || !raw.fingers.empty())) {
    pressedYet_ = true;
    parts_->audio.startDevice();
  }
  parts_->audio.playSilently(realDeltaSeconds);
}

bool WindowedGame::frame(float realDeltaSeconds, FrameContent content) {
  Parts& p = *parts_;
  // The window toggles full screen on F11 as it reads the events.
  p.window.pollEvents(p.devices);
  const RawInput& raw = p.devices.state();
  if (raw.quitRequested || p.session.quitRequested()) return false;
  startSoundAtFirstPress(raw, realDeltaSeconds);

  World& world = p.session.world();
  world.app().reportFullscreen(p.window.fullscreen());
  world.input().setScreenSize(p.window.sizePx());
  InputBridge::apply(raw, world.input());
  p.session.frame(realDeltaSeconds);
  const Store& store = WorldStore::of(world);
  if (const auto chosen = p.quality->poll(store)) p.renderer.setSettings(RendererSettings::forQuality(*chosen));
  p.renderer.setRenderScale(p.renderScale.scaleFor(store));

  p.view.build(world, p.frame);
  if (content == FrameContent::SkyAndUi) p.frame.items.clear();
  p.composer.draw(p.renderer, p.ui, p.frame, p.session.layOutUi(), p.window.drawableSizePx(), p.window.sizePx());
  return content == FrameContent::SkyAndUi || !takeScreenshotIfDue();
}

bool WindowedGame::takeScreenshotIfDue() {
  if (options_.screenshotFile.empty() || screenshotTaken_ || parts_->session.elapsedSeconds() < options_.screenshotAtSeconds)
    return false;
  // Set before writing, so a failed write is not tried again. The failure becomes exit code 1.
  screenshotTaken_ = true;
  const bool written = Screenshot::writePng(Screenshot::readBackBuffer(parts_->window.drawableSizePx()), options_.screenshotFile);
  if (written) Log::shared().info("screenshot written to " + options_.screenshotFile);
  exitCode_ = written ? 0 : 1;
  return true;
}

void WindowedGame::present() {
  Parts& p = *parts_;
  p.window.swapBuffers();
  const auto now = std::chrono::steady_clock::now();
  if (p.lastSwap) p.renderScale.frameShown(std::chrono::duration<double, std::milli>(now - *p.lastSwap).count());
  p.lastSwap = now;
}

}  // namespace engine
