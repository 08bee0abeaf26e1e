// Shows the runtime's building blocks together: a parking lot, a car you can
// drive with the arrow keys / W-A-S-D / a gamepad / the on-screen pedals, a UI
// panel and buttons, music and engine sound.
//   render_demo [--screenshot FILE] [--frames N]
// With --screenshot it writes the picture after a few frames and quits.

#include "bench/render/DemoScene.h"
#include "platform/log/Log.h"
#include "runtime/app/GameClips.h"
#include "runtime/audio/AudioOutput.h"
#include "runtime/input/InputDevices.h"
#include "runtime/render/Renderer.h"
#include "runtime/image/Screenshot.h"
#include "runtime/screen/UiButtonTracker.h"
#include "runtime/ui/UiRenderer.h"
#include "runtime/window/Window.h"

#include <SDL.h>
#include "runtime/gl/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace engine;

// With both left empty the demo runs until the player quits.
struct Options {
  std::optional<std::string> screenshotPath;
  std::optional<long> frames;
};

// Returns nothing for an unknown argument or a flag without its value, which main() answers with
// the usage text.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--screenshot" && i + 1 < argc) {
      options.screenshotPath = argv[++i];
    } else if (argument == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      const long frames = std::strtol(argv[++i], &end, 10);
      // strtol() leaves end at the first character it cannot use, so "12x" is refused; an empty
      // text gives 0 and fails the second test.
      if (*end != '\0' || frames <= 0) return std::nullopt;
      options.frames = frames;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// A toy car model, enough to show the scene moving.
void drive(demo::DemoCarState& car, const RawInput& input, const UiButtonTracker& ui, float seconds, float& speed) {
  const bool gas = input.keyHeld("up") || input.keyHeld("w") || ui.pointerHeldOn(demo::kGasButton) ||
                   input.gamepad.rightTrigger > 0.1f || input.gamepad.leftStickY > 0.3f;
  const bool reverse = input.keyHeld("down") || input.keyHeld("s") || input.gamepad.leftStickY < -0.3f;
  const bool brake = input.keyHeld("space") || ui.pointerHeldOn(demo::kBrakeButton) || input.gamepad.leftTrigger > 0.1f;
  // Stick and keys add up and are then clamped: left and right together cancel out, and a full
  // stick plus a key is still 1.
  float steer = input.gamepad.leftStickX;
  if (input.keyHeld("left") || input.keyHeld("a")) steer -= 1.0f;
  if (input.keyHeld("right") || input.keyHeld("d")) steer += 1.0f;
  steer = std::clamp(steer, -1.0f, 1.0f);

  // Gas wins when gas and reverse are both held.
  const float accel = gas ? 6.0f : (reverse ? -4.0f : 0.0f);
  speed += accel * seconds;
  // Takes away a share of the speed: at 60 frames a second braking removes 5 % per frame, coasting
  // 1 %. The cap at 1 keeps a long step from reversing the car. Under full gas the speed settles
  // just below 6 / 0.6 = 10, short of the clamp at 14.
  speed -= speed * std::min(1.0f, (brake ? 3.0f : 0.6f) * seconds);
  speed = std::clamp(speed, -5.0f, 14.0f);
  car.braking = brake;
  // Closes part of the gap to the wanted angle, at most 32 degrees: about 13 % per frame at 60
  // frames a second.
  car.steeringDegrees += (steer * 32.0f - car.steeringDegrees) * std::min(1.0f, 8.0f * seconds);
  // The turn scales with the signed speed, so a standing car keeps its heading and a reversing one
  // swings the other way.
  car.headingDegrees += car.steeringDegrees * speed * seconds * 0.9f;
  const float heading = glm::radians(car.headingDegrees);
  // Sine goes to x and cosine to z because heading 0 faces +z and 90 faces +x.
  car.positionMetres += glm::vec3(std::sin(heading), 0.0f, std::cos(heading)) * speed * seconds;
  // Distance divided by 0.36 is an angle in radians: 0.36 m of travel turns the wheels by about 57
  // degrees.
  car.wheelTurnDegrees += glm::degrees(speed * seconds / 0.36f);
}

int run(const Options& options) {
  Window window;
  Renderer renderer;
  UiRenderer ui(window);
  UiButtonTracker buttons;
  InputDevices input;
  AudioOutput audio(loadGameClips(PARKING_SOURCE_DIR "/Assets"));
  const demo::DemoScene scene;
  Log::shared().info("Video driver " + window.videoDriver() + (window.vsyncOn() ? " with" : " without") + " vsync, OpenGL " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", audio " + audio.driverName());

  audio.play("menu_music", {.volume = 0.35f, .loop = true, .bus = AudioBus::Music});
  const VoiceId engineVoice = audio.play("engine", {.volume = 0.25f, .loop = true});
  demo::DemoCarState car;
  float speed = 0.0f;
  std::vector<UiItem> shownUi;
  // A few frames first: the first ones compile shaders and fill caches.
  constexpr long kScreenshotFrame = 6;
  Uint64 last = SDL_GetPerformanceCounter();
  for (long frame = 0;; ++frame) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a stall the car moves on by at most 0.1 s instead of jumping the whole gap.
    const float seconds = std::min(0.1f, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
    last = now;
    window.pollEvents(input);
    const RawInput& state = input.state();
    if (state.quitRequested || state.backPressed) break;

    // Clicks are judged against the buttons the player saw: last frame's.
    buttons.update(shownUi, state);
    // Only the menu button acts on a click; the pedals are read as held buttons in drive().
    for (int id : buttons.clicked()) {
      if (id == demo::kMenuButton) audio.play("click");
    }
    drive(car, state, buttons, seconds, speed);
    // The pitch is 0.8 at rest and 1.6 at speed 10; the absolute value makes reversing sound the
    // same as driving forwards.
    audio.setPitch(engineVoice, 0.8f + std::abs(speed) * 0.08f);
    FrameView view = scene.frame(car, window.sizePx());
    // Comes before the copy and the drawing, so the next click test and the picture use the same
    // items.
    buttons.markPressed(view.ui, state.pointerPx);
    shownUi = view.ui;

    renderer.render(view, window.drawableSizePx());
    ui.draw(view.ui);
    // The back buffer is read before swapBuffers(), after which its contents are no longer
    // defined.
    if (options.screenshotPath && frame == kScreenshotFrame) {
      const bool written = Screenshot::writePng(Screenshot::readBackBuffer(window.drawableSizePx()), *options.screenshotPath);
      if (written) Log::shared().info("Screenshot written to " + *options.screenshotPath);
      return written ? 0 : 1;
    }
    window.swapBuffers();
    // frame counts from 0, so --frames 3 stops after frame 2.
    if (options.frames && frame + 1 >= *options.frames) break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Log::shared().setEcho(&std::cout);
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: render_demo [--screenshot FILE] [--frames N]\n";
    return 2;
  }
  try {
    return run(*options);
  } catch (const std::exception& error) {
    Log::shared().error(error.what());
    return 1;
  }
}
