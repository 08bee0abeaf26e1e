// Frame time of the sandbox lot as the game draws it at 1280x720: the real
// scene file, the real glue from scene to renderer, the car driving. Times
// the whole frame (engine step, scene view, 3D, UI) until glFinish, so that
// vsync, which a virtual display cannot switch off, is not measured.
//   sandbox_frame_bench [--frames N] [--warmup N] [--quality low|medium|high] [--level N]
// With --level, the gameplay scene's level N (with its surroundings) instead of the sandbox.

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "bench/common/Percentile.h"
#include "platform/log/Log.h"
#include "runtime/input/InputDevices.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/UiRenderer.h"
#include "runtime/window/Window.h"
#include "runtime/app/SceneView.h"
#include "runtime/session/GameSession.h"

namespace {

using namespace engine;

struct Options {
  int frames = 600;
  int warmup = 60;
  GraphicsQuality quality = GraphicsQuality::Medium;
  std::optional<int> level;
};

int run(const Options& bench) {
  const int frames = bench.frames, warmup = bench.warmup;
  WindowSettings settings;
  settings.title = "sandbox_frame_bench";
  settings.resizable = false;
  settings.vsync = false;
  Window window(settings);
  Renderer renderer(RendererSettings::forQuality(bench.quality));
  UiRenderer ui(window);
  InputDevices devices;
  LaunchOptions options;
  options.level = bench.level;
  if (!bench.level) options.scene = "Sandbox";
  options.assetDir = PARKING_SOURCE_DIR "/Assets";
  options.dataDir = (std::filesystem::temp_directory_path() / "parking-sandbox-bench").string();
  GameSession session;
  std::string error;
  if (!session.start(options, nullptr, error)) {
    Log::shared().error(error);
    return 1;
  }
  // Drive in circles so the view changes every frame and the car never stops at a kerb.
  session.world().input().pressKey("up");
  session.world().input().pressKey("left");
  SceneView view;
  FrameView frame;
  std::vector<double> total;
  std::vector<double> drawing;
  for (int i = 0; i < warmup + frames; ++i) {
    window.pollEvents(devices);
    const auto start = std::chrono::steady_clock::now();
    session.frame(1.0f / 60.0f);
    const auto stepped = std::chrono::steady_clock::now();
    view.build(session.world(), frame);
    renderer.render(frame, window.drawableSizePx());
    ui.draw(session.layOutUi());
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    window.swapBuffers();
    if (i < warmup) continue;
    total.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    drawing.push_back(std::chrono::duration<double, std::milli>(end - stepped).count());
  }
  std::sort(total.begin(), total.end());
  std::sort(drawing.begin(), drawing.end());
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("%s, %dx%d, LP_NUM_THREADS=%s, %s, quality %s, %zu draw items, %zu UI items\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), window.drawableSizePx().x,
              window.drawableSizePx().y, threads ? threads : "(all cores)",
              bench.level ? ("level " + std::to_string(*bench.level)).c_str() : "sandbox",
              std::string(nameOf(bench.quality)).c_str(), frame.items.size(), session.layOutUi().size());
  std::printf("%d frames after %d warm-up: whole frame median %.2f ms, 95th %.2f ms, worst %.2f ms; drawing median %.2f ms\n",
              frames, warmup, bench::percentile(total, 0.5), bench::percentile(total, 0.95), total.back(), bench::percentile(drawing, 0.5));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Log::shared().setEcho(nullptr);
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--frames") options.frames = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--warmup") options.warmup = std::max(0, std::atoi(argv[i + 1]));
    if (option == "--level") options.level = std::clamp(std::atoi(argv[i + 1]), 1, 60);
    if (option == "--quality") {
      const auto quality = graphicsQualityNamed(argv[i + 1]);
      if (!quality) {
        std::fprintf(stderr, "sandbox_frame_bench: --quality is low, medium or high\n");
        return 2;
      }
      options.quality = *quality;
    }
  }
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sandbox_frame_bench: %s\n", e.what());
    return 1;
  }
}
