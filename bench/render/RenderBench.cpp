// Frame time of the demo's parking lot (about 200 primitives and a UI) at
// 1280x720: CPU time of the 3D and UI drawing until glFinish, so that vsync
// (which a virtual display cannot switch off) is not measured.
//   render_bench [--frames N] [--warmup N] [--quality low|medium|high] [--no-shadows]

#include "bench/common/Percentile.h"
#include "bench/render/DemoScene.h"
#include "platform/log/Log.h"
#include "runtime/input/InputDevices.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UiRenderer.h"
#include "runtime/window/Window.h"

#include "runtime/gl/Gl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The counts can only be replaced by positive numbers, so run() has at least one sample to report.
struct Options {
  int frames = 300;
  int warmup = 30;
  bool shadows = true;
  GraphicsQuality quality = GraphicsQuality::Medium;
};

// Reads flags left to right; a flag with a value also consumes the next argument. A value flag
// that comes last falls through to the final branch and is refused like an unknown one.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if ((argument == "--frames" || argument == "--warmup") && i + 1 < argc) {
      const int value = std::atoi(argv[++i]);
      // atoi() gives 0 for text that does not start with a number, so "abc" is refused by the same
      // test as 0.
      if (value <= 0) return false;
      (argument == "--frames" ? options.frames : options.warmup) = value;
    } else if (argument == "--quality" && i + 1 < argc) {
      const auto quality = graphicsQualityNamed(argv[++i]);
      if (!quality) return false;
      options.quality = *quality;
    } else if (argument == "--no-shadows") {
      options.shadows = false;
    } else {
      return false;
    }
  }
  return true;
}

int run(const Options& options) {
  WindowSettings settings;
  settings.title = "render_bench";
  settings.resizable = false;
  settings.vsync = false;
  Window window(settings);
  RendererSettings rendererSettings = RendererSettings::forQuality(options.quality);
  // --no-shadows can only switch shadows off; a quality preset without them stays without them.
  rendererSettings.shadows = rendererSettings.shadows && options.shadows;
  Renderer renderer(rendererSettings);
  UiRenderer ui(window);
  InputDevices input;
  const demo::DemoScene scene;
  demo::DemoCarState car;

  std::vector<double> milliseconds;
  for (int frame = 0; frame < options.warmup + options.frames; ++frame) {
    window.pollEvents(input);
    // Move a little every frame so nothing can be cached between frames.
    car.positionMetres.z = -1.0f + 0.01f * static_cast<float>(frame % 100);
    // Steering runs from -20 to 19 degrees over 40 frames and the position over 100, so the same
    // pair returns only every 200 frames.
    car.steeringDegrees = static_cast<float>(frame % 40) - 20.0f;
    const auto start = std::chrono::steady_clock::now();
    const FrameView view = scene.frame(car, window.sizePx());
    renderer.render(view, window.drawableSizePx());
    ui.draw(view.ui);
    // Without this wait the clock would stop once the commands are handed over, not once they are
    // drawn.
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    window.swapBuffers();
    // Warm-up frames are drawn in the same way but not recorded: the defaults draw 330 frames and
    // keep 300 samples.
    if (frame >= options.warmup) milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  // Sorting makes back() the slowest frame.
  std::sort(milliseconds.begin(), milliseconds.end());
  const RenderStats& stats = renderer.lastStats();
  const glm::ivec2 size = window.drawableSizePx();
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("%s, %dx%d, driver %s, LP_NUM_THREADS=%s, quality %s, shadows %s, %d samples\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), size.x, size.y, window.videoDriver().c_str(),
              threads ? threads : "(all cores)", std::string(nameOf(options.quality)).c_str(),
              rendererSettings.shadows ? "on" : "off", renderer.activeMsaaSamples());
  // The views of the loop are gone by now, so one more is built from the car as the last frame
  // left it, only to count its items.
  const FrameView view = scene.frame(car, size);
  std::printf("%zu items, %zu in view, %zu shadow casters, %zu draw calls, %zu triangles, %zu UI items\n",
              view.items.size(), stats.instances, stats.shadowInstances, stats.drawCalls, stats.triangles, view.ui.size());
  std::printf("%d frames after %d warm-up: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n", options.frames,
              options.warmup, bench::percentile(milliseconds, 0.5), bench::percentile(milliseconds, 0.95), milliseconds.back());
  return 0;
}

}  // namespace

// Exit codes: 0 after a finished run, 1 when an exception ends it, 2 for bad arguments.
int main(int argc, char** argv) {
  // Log lines go to stderr, which leaves stdout to the results.
  Log::shared().setEcho(&std::cerr);
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: render_bench [--frames N] [--warmup N] [--quality low|medium|high] [--no-shadows]\n";
    return 2;
  }
  try {
    return run(options);
  } catch (const std::exception& error) {
    Log::shared().error(error.what());
    return 1;
  }
}
