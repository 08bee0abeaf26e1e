#include "runtime/app/WindowedGame.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "runtime/audio/AudioOutput.h"
#include "runtime/audio/ClipLibrary.h"
#include "runtime/input/InputDevices.h"
#include "runtime/render/Renderer.h"
#include "runtime/image/Screenshot.h"
#include "runtime/ui/UiRenderer.h"
#include "runtime/window/Window.h"
#include "sdk/services/SdkServices.h"
#include "runtime/app/AdOverlay.h"
#include "runtime/app/AudioOutputBackend.h"
#include "runtime/app/InputBridge.h"
#include "runtime/app/SceneView.h"
#include "runtime/session/GameSession.h"

namespace engine {

namespace {
// A frame longer than this (a stall, a breakpoint) counts as this long, so
// the game does not leap ahead.
constexpr float kLongestFrameSeconds = 0.1f;

void pressButtons(World& world, const SceneView& view, const UiRenderer& ui) {
  for (int id : ui.clickedButtons()) {
    if (auto* button = dynamic_cast<Button*>(world.findComponent(view.buttonComponent(id)))) button->click();
  }
  const auto& ids = view.buttonIds();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (auto* button = dynamic_cast<Button*>(world.findComponent(ids[i])))
      button->setHeld(ui.pointerHeldOnButton(static_cast<int>(i)));
  }
}
}  // namespace

int WindowedGame::run(const LaunchOptions& options) {
  try {
    WindowSettings windowSettings;
    windowSettings.widthPx = options.windowWidth;
    windowSettings.heightPx = options.windowHeight;
    windowSettings.fullscreen = options.fullscreen;
    Window window(windowSettings);
    Renderer renderer;
    UiRenderer ui(window);
    InputDevices devices;
    AudioOutput audio(ClipLibrary::gameClips());
    AudioOutputBackend audioBackend(audio);

    GameSession session;
    std::string error;
    if (!session.start(options, &audioBackend, error)) {
      Log::shared().error(error);
      return 1;
    }
    session.world().app().setLaunchUrls(true);
    SceneView view;
    AdOverlay ads;
    FrameView frame;
    bool screenshotTaken = false;
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
      window.pollEvents(devices);
      const RawInput& raw = devices.state();
      if (raw.quitRequested || session.quitRequested()) break;
      if (raw.keysPressed.count("f11")) window.setFullscreen(!window.fullscreen());

      // Input meets the UI the player saw: the one drawn last frame.
      ui.update(frame.ui, raw);
      session.world().input().setScreenSize(window.sizePx());
      InputBridge::apply(raw, ui.pointerOverButton(), session.world().input());
      pressButtons(session.world(), view, ui);
      if (auto* sdk = session.world().findSystem<SdkServices>()) ads.handleClicks(*sdk, ui.clickedButtons());

      const Uint64 now = SDL_GetPerformanceCounter();
      const float dt = std::min(kLongestFrameSeconds, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
      last = now;
      session.frame(dt);

      view.build(session.world(), window.sizePx(), frame);
      if (auto* sdk = session.world().findSystem<SdkServices>()) ads.build(*sdk, window.sizePx(), frame.ui);
      renderer.render(frame, window.drawableSizePx());
      ui.draw(frame.ui);
      if (!options.screenshotFile.empty() && !screenshotTaken && session.elapsedSeconds() >= options.screenshotAtSeconds) {
        screenshotTaken = true;
        const bool written = Screenshot::writePng(Screenshot::readBackBuffer(window.drawableSizePx()), options.screenshotFile);
        if (written) Log::shared().info("screenshot written to " + options.screenshotFile);
        session.finish();
        return written ? 0 : 1;
      }
      window.swapBuffers();
    }
    session.finish();
    return 0;
  } catch (const std::exception& e) {
    Log::shared().error(std::string("the window cannot be opened: ") + e.what());
    return 1;
  }
}

}  // namespace engine
