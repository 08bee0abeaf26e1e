// Frame time of one of the game's scenes as the game draws it: the real scene
// file, the real glue from scene to renderer, the whole frame (engine step,
// scene view, 3D, UI) until the buffers are swapped. With --empty, the floor
// of the machine instead: a clear and a swap of a window of the same size.
// With --change-to, also the time from asking for another scene until it has
// started and is drawn, each way (the median of a few changes back and forth).
// --assets DIR plays another asset folder (a reference scene, for one).
// --pictures PREFIX writes the last frame drawn with and without the merge of
// still items (PREFIX-items.png, PREFIX-joined.png).
// --frame-rate-target 30|60 draws the 3D view at the scale the game's dynamic
// resolution chooses for that rate, fed with the same whole-frame times, and
// also prints the scale it settled on (that of the last frame) and the
// median of the timed frames' scales.
//   frame_bench [--scene NAME] [--level N] [--hold KEY]... [--frames N] [--warmup N] [--assets DIR]
//               [--change-to NAME] [--quality low|medium|high] [--render-scale F] [--frame-rate-target 30|60]
//               [--no-shadows] [--no-merge] [--draw-whole] [--pictures PREFIX] [--empty] [--gl core|es]
// --gl es draws through an OpenGL ES 3.0 context, the web build's API;
// --draw-whole draws every frame whole, keeping none, as the browser build does.
// Prints "figure value" lines (milliseconds, megabytes) after a "#" line with
// the conditions.

#include "runtime/gl/Gl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/common/Percentile.h"
#include "platform/log/Log.h"
#include "platform/render/FrameRateTarget.h"
#include "runtime/app/FrameComposer.h"
#include "runtime/app/SceneView.h"
#include "runtime/image/Screenshot.h"
#include "runtime/input/InputDevices.h"
#include "runtime/render/DynamicResolution.h"
#include "runtime/render/Renderer.h"
#include "runtime/session/GameSession.h"
#include "runtime/ui/UiRenderer.h"
#include "runtime/window/Window.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string scene = "GamePlay";
  std::optional<int> level;
  std::vector<std::string> heldKeys;
  std::string changeTo;
  std::string picturesPrefix;
  std::string assetDir = PARKING_SOURCE_DIR "/Assets";
  int frames = 600;
  int warmup = 60;
  bool empty = false;
  // The game's default preset, as a player gets it.
  GraphicsQuality quality = GraphicsQuality::Medium;
  bool shadows = true;
  bool merge = true;
  bool keepsFrames = true;
  float renderScale = 1.0f;
  std::optional<double> frameBudgetMs;
  GlProfile glProfile = GlProfile::Core;

  RendererSettings renderer() const {
    RendererSettings settings = RendererSettings::forQuality(quality);
    settings.shadows = settings.shadows && shadows;
    settings.renderScale = renderScale;
    settings.mergeStillItems = merge;
    return settings;
  }
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Times `frame` over the warm-up and the timed frames, telling `timed` each
// whole frame's time; sorted milliseconds.
std::vector<double> timeFrames(const Options& options, const std::function<void()>& frame,
                               const std::function<void(double, bool)>& timed = nullptr) {
  std::vector<double> milliseconds;
  for (int i = 0; i < options.warmup + options.frames; ++i) {
    const auto start = Clock::now();
    frame();
    const double took = millisecondsSince(start);
    if (timed) timed(took, i >= options.warmup);
    if (i >= options.warmup) milliseconds.push_back(took);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  return milliseconds;
}

void printFrameFigures(const std::vector<double>& sorted) {
  std::printf("frame_median_ms %.3f\nframe_p99_ms %.3f\nframe_worst_ms %.3f\n", bench::percentile(sorted, 0.5),
              bench::percentile(sorted, 0.99), sorted.back());
}

// Resident memory of this process in megabytes (VmRSS), 0 when unknown.
double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kilobytes = 0.0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0.0;
}

void printConditions(const Window& window, const char* what) {
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("# %s, %s, %s, %dx%d, LP_NUM_THREADS=%s\n", what, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), window.drawableSizePx().x, window.drawableSizePx().y,
              threads ? threads : "(all cores)");
}

Window openWindow(const Options& options) {
  WindowSettings settings;
  settings.glProfile = options.glProfile;
  settings.title = "frame_bench";
  settings.resizable = false;
  settings.vsync = false;
  return Window(settings);
}

// The last frame drawn item by item and with the still items joined, as
// PREFIX-items.png and PREFIX-joined.png: the same scene state, so any
// difference is the merge's.
void writePictures(const Options& options, Renderer& renderer, const FrameView& frame, Window& window) {
  RendererSettings settings = renderer.settings();
  const auto picture = [&](bool merge, const char* name) {
    settings.mergeStillItems = merge;
    renderer.setSettings(settings);
    for (std::uint32_t i = 0; i <= StaticMerge::kStillFrames; ++i) renderer.render(frame, window.drawableSizePx());
    Screenshot::writePng(Screenshot::readBackBuffer(window.drawableSizePx()), options.picturesPrefix + name);
  };
  picture(false, "-items.png");
  picture(true, "-joined.png");
}

int runEmpty(const Options& options) {
  Window window = openWindow(options);
  InputDevices devices;
  const std::vector<double> sorted = timeFrames(options, [&] {
    window.pollEvents(devices);
    glClearColor(0.3f, 0.4f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.swapBuffers();
  });
  printConditions(window, "empty frame");
  printFrameFigures(sorted);
  std::printf("resident_mb %.1f\n", residentMegabytes());
  return 0;
}

int runScene(const Options& options) {
  Window window = openWindow(options);
  Renderer renderer(options.renderer());
  UiRenderer ui(window);
  InputDevices devices;
  LaunchOptions launch;
  launch.scene = options.scene;
  launch.level = options.level;
  launch.offline = true;
  launch.assetDir = options.assetDir;
  launch.dataDir = (std::filesystem::temp_directory_path() / "parking-frame-bench").string();
  GameSession session;
  std::string error;
  if (!session.start(launch, nullptr, error)) {
    std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& key : options.heldKeys) session.world().input().pressKey(key);
  SceneView view;
  FrameView frame;
  FrameComposer composer(options.keepsFrames);
  int stillShadowRedraws = 0;
  DynamicResolution dynamic;
  dynamic.setBudget(options.frameBudgetMs);
  std::vector<double> scales;
  const auto drawFrame = [&] {
    window.pollEvents(devices);
    session.frame(1.0f / 60.0f);
    view.build(session.world(), frame);
    if (options.frameBudgetMs) renderer.setRenderScale(dynamic.scale());
    const ComposedFrames before = composer.counts();
    composer.draw(renderer, ui, frame, session.layOutUi(), window.drawableSizePx(), window.sizePx());
    const bool drawn = composer.counts().sceneDraws + composer.counts().sceneRegionDraws > before.sceneDraws + before.sceneRegionDraws;
    if (drawn && renderer.lastStats().stillShadowInstances > 0) ++stillShadowRedraws;
    window.swapBuffers();
  };
  const std::vector<double> sorted = timeFrames(options, drawFrame, [&](double milliseconds, bool counted) {
    if (counted) scales.push_back(dynamic.scale());
    dynamic.frameShown(milliseconds);
  });
  char scale[64];
  if (options.frameBudgetMs) {
    std::snprintf(scale, sizeof scale, "dynamic for %.1f ms", *options.frameBudgetMs);
  } else {
    std::snprintf(scale, sizeof scale, "%.2f", options.renderScale);
  }
  const std::string what = options.scene + (options.level ? " level " + std::to_string(*options.level) : "") +
                           ", quality " + std::string(nameOf(options.quality)) + ", render scale " + scale +
                           (options.shadows ? "" : ", no shadows") + (options.merge ? "" : ", no merge");
  printConditions(window, what.c_str());
  std::printf("# %zu draw items, %zu UI items, %zu objects; the still casters' shadow drawn in %d of %d frames\n",
              frame.items.size(), session.layOutUi().size(), session.world().objects().size(), stillShadowRedraws,
              options.warmup + options.frames);
  const ComposedFrames& composed = composer.counts();
  std::printf("# the 3D view drawn whole in %llu of %llu frames and in part in %llu, the UI whole in %llu; %llu shown whole as kept\n",
              static_cast<unsigned long long>(composed.sceneDraws), static_cast<unsigned long long>(composed.frames),
              static_cast<unsigned long long>(composed.sceneRegionDraws), static_cast<unsigned long long>(composed.uiDraws),
              static_cast<unsigned long long>(composed.keptShown));
  printFrameFigures(sorted);
  // Of the last drawn frame: what the renderer submitted to the driver.
  const RenderStats& stats = renderer.lastStats();
  std::printf("draw_items %zu\ndraw_calls %zu\ndrawn_instances %zu\nshadow_instances %zu\ntriangles %zu\n", stats.items,
              stats.drawCalls, stats.instances, stats.shadowInstances, stats.triangles);
  std::printf("# %zu merged meshes hold %zu of the frame's items\n", stats.mergedMeshes, stats.mergedItems);
  if (options.frameBudgetMs) {
    std::sort(scales.begin(), scales.end());
    std::printf("render_scale_settled %.2f\nrender_scale_median %.2f\n", dynamic.scale(), bench::percentile(scales, 0.5));
  }
  std::printf("resident_mb %.1f\n", residentMegabytes());
  if (!options.picturesPrefix.empty()) writePictures(options, renderer, frame, window);
  if (options.changeTo.empty()) return 0;

  // Back and forth a few times; each change is timed from the request to the
  // end of the second frame after it: the load happens at the end of the
  // first frame's step, before it is drawn, and the new scene's starts (the
  // gameplay scene builds its level in one) run in the second.
  std::map<std::string, std::vector<double>> changes;
  for (int i = 0; i < 10; ++i) {
    const std::string target = i % 2 == 0 ? options.changeTo : options.scene;
    const auto start = Clock::now();
    session.world().loadScene(target);
    drawFrame();
    drawFrame();
    changes[target].push_back(millisecondsSince(start));
    if (session.world().activeSceneName() != target) {
      std::fprintf(stderr, "frame_bench: the scene '%s' did not load\n", target.c_str());
      return 1;
    }
  }
  for (auto& [target, milliseconds] : changes) {
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("scene_change_to_%s_ms %.3f\n", target.c_str(), bench::percentile(milliseconds, 0.5));
  }
  return 0;
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--empty") {
      options.empty = true;
    } else if (argument == "--quality" && hasValue) {
      const auto quality = graphicsQualityNamed(argv[++i]);
      if (!quality) return false;
      options.quality = *quality;
    } else if (argument == "--no-shadows") {
      options.shadows = false;
    } else if (argument == "--no-merge") {
      options.merge = false;
    } else if (argument == "--draw-whole") {
      options.keepsFrames = false;
    } else if (argument == "--render-scale" && hasValue) {
      options.renderScale = static_cast<float>(std::atof(argv[++i]));
      if (options.renderScale < 0.25f || options.renderScale > 1.0f) return false;
    } else if (argument == "--frame-rate-target" && hasValue) {
      const std::string rate = argv[++i];
      if (rate != "30" && rate != "60") return false;
      options.frameBudgetMs = frameBudgetMilliseconds(rate == "30" ? FrameRateTarget::Thirty : FrameRateTarget::Sixty);
    } else if (argument == "--gl" && hasValue) {
      const std::string api = argv[++i];
      if (api != "core" && api != "es") return false;
      options.glProfile = api == "es" ? GlProfile::Es : GlProfile::Core;
    } else if (argument == "--scene" && hasValue) {
      options.scene = argv[++i];
    } else if (argument == "--assets" && hasValue) {
      options.assetDir = argv[++i];
    } else if (argument == "--pictures" && hasValue) {
      options.picturesPrefix = argv[++i];
    } else if (argument == "--change-to" && hasValue) {
      options.changeTo = argv[++i];
    } else if (argument == "--hold" && hasValue) {
      options.heldKeys.emplace_back(argv[++i]);
    } else if ((argument == "--level" || argument == "--frames" || argument == "--warmup") && hasValue) {
      const int value = std::atoi(argv[++i]);
      if (value < (argument == "--warmup" ? 0 : 1)) return false;
      if (argument == "--level") options.level = value;
      if (argument == "--frames") options.frames = value;
      if (argument == "--warmup") options.warmup = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Log::shared().setEcho(nullptr);
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: frame_bench [--scene NAME] [--level N] [--hold KEY]... [--frames N] [--warmup N] [--assets DIR] "
                 "[--change-to NAME] [--quality low|medium|high] [--render-scale F] [--frame-rate-target 30|60] [--no-shadows] "
                 "[--no-merge] [--draw-whole] [--pictures PREFIX] [--empty] [--gl core|es]\n");
    return 2;
  }
  try {
    return options.empty ? runEmpty(options) : runScene(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frame_bench: %s\n", e.what());
    return 1;
  }
}
