// The headless cost of the gameplay scene as the headless game runs it (the
// session with its audio and SDK systems, the level played built in it), each
// figure also as a multiple of real time at 60 frames a second:
//   - a level with the car standing still, and a bare loop that calls the same
//     behaviours and the physics step without the engine's bookkeeping;
//   - level 1 while the car drives, after it parked, after it crashed;
//   - a generated level of 10 to 1,000 obstacles, to show how the cost grows;
//   - the change to the gameplay scene until its level is built, beside the
//     same change into a scene that holds all sixty level groups, as the
//     gameplay scene did before it built only the level played (the reference).
//   level_run_bench [--level=N] [Google Benchmark options]
//   level_run_bench --write-all-levels-assets=DIR   (the reference's asset folder, then exit)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "Assets/Scripts/gameplay/LevelManager.h"
#include "platform/bodies/PhysicsSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "runtime/session/GameSession.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

fs::path scratchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("parking-level-bench-" + std::to_string(::getpid())) / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// A headless session in `level` of the gameplay scene, the car settled on its
// suspension. Null (and the benchmark skipped) when the scene does not load.
std::unique_ptr<engine::GameSession> startLevel(benchmark::State& state, int level,
                                               const std::string& assetDir = PARKING_SOURCE_DIR "/Assets") {
  engine::LaunchOptions options;
  options.mode = engine::LaunchOptions::Mode::Headless;
  options.level = level;
  options.offline = true;
  options.assetDir = assetDir;
  options.dataDir = scratchFolder("data").string();
  auto session = std::make_unique<engine::GameSession>();
  std::string error;
  if (!session->start(options, nullptr, error)) {
    state.SkipWithError(("the gameplay scene does not start: " + error).c_str());
    return nullptr;
  }
  for (int i = 0; i < 60; ++i) session->frame(kFrame);
  return session;
}

// Frames per second of wall time over frames per second of game time.
void reportRealTimeMultiple(benchmark::State& state, engine::World& world) {
  state.counters["xRealTime"] = benchmark::Counter(kFrame, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["objects"] = static_cast<double>(world.objects().size());
}

void LevelStandingStill(benchmark::State& state) {
  auto session = startLevel(state, static_cast<int>(state.range(0)));
  if (!session) return;
  for (auto _ : state) session->frame(kFrame);
  reportRealTimeMultiple(state, session->world());
}

// The floor for the engine's per-frame work: the behaviours that the engine
// would call this frame, called from a plain vector, and the physics step, at
// the same fixed-step rate, with no scheduler, routines, start or destroy
// bookkeeping, snapshots or other systems.
void BareLoopOverTheSameBehaviours(benchmark::State& state) {
  auto session = startLevel(state, static_cast<int>(state.range(0)));
  if (!session) return;
  engine::World& world = session->world();
  std::vector<engine::Behaviour*> behaviours;
  for (engine::SceneObject* object : world.objects()) {
    for (engine::Component* component : object->components()) {
      engine::Behaviour* behaviour = component->asBehaviour();
      if (behaviour && behaviour->isActiveAndEnabled()) behaviours.push_back(behaviour);
    }
  }
  auto* physics = world.findSystem<engine::PhysicsSystem>();
  const float fixedSeconds = world.settings().fixedDeltaSeconds;
  float accumulator = 0.0f;
  for (auto _ : state) {
    for (accumulator += kFrame; accumulator >= fixedSeconds; accumulator -= fixedSeconds) {
      for (engine::Behaviour* b : behaviours) b->fixedUpdate();
      if (physics) physics->fixedStep(world, fixedSeconds);
    }
    for (engine::Behaviour* b : behaviours) b->update();
    for (engine::Behaviour* b : behaviours) b->lateUpdate();
  }
  reportRealTimeMultiple(state, world);
  state.counters["behaviours"] = static_cast<double>(behaviours.size());
}

// Steps frames until `ended` says so, at most 20 s; false when it never did.
template <class Ended>
bool runUntil(engine::GameSession& session, Ended&& ended) {
  for (float t = 0.0f; t < 20.0f && !ended(); t += kFrame) session.frame(kFrame);
  return ended();
}

void LevelOneWhileDriving(benchmark::State& state) {
  auto session = startLevel(state, 1);
  if (!session) return;
  session->world().input().pressKey("up");
  for (int i = 0; i < 60; ++i) session->frame(kFrame);
  engine::SceneObject* car = session->world().findWithTag("Player");
  const engine::Vec3 from = car ? car->transform().position() : engine::Vec3(0.0f);
  for (auto _ : state) session->frame(kFrame);
  reportRealTimeMultiple(state, session->world());
  // Shows that the car was driving while timed.
  if (car) state.counters["metresDriven"] = glm::length(car->transform().position() - from);
}

void LevelOneAfterParking(benchmark::State& state) {
  auto session = startLevel(state, 1);
  if (!session) return;
  session->world().input().pressKey("up");
  if (!runUntil(*session, [] { return engine::Log::shared().contains("Level Complete"); })) {
    state.SkipWithError("level 1 did not end");
    return;
  }
  session->world().input().releaseKey("up");
  for (auto _ : state) session->frame(kFrame);
  reportRealTimeMultiple(state, session->world());
}

void LevelOneAfterACrash(benchmark::State& state) {
  auto session = startLevel(state, 1);
  if (!session) return;
  const auto crashesBefore = engine::Log::shared().countPrefix("player triggered ");
  session->world().input().pressKey("up");
  session->world().input().pressKey("left");
  if (!runUntil(*session, [&] { return engine::Log::shared().countPrefix("player triggered ") > crashesBefore; })) {
    state.SkipWithError("the car hit nothing");
    return;
  }
  for (int i = 0; i < 180; ++i) session->frame(kFrame);  // the level fails and its panel opens
  for (auto _ : state) session->frame(kFrame);
  reportRealTimeMultiple(state, session->world());
}

// The change to the gameplay scene in `level`, from the request to the end of
// the frame after the load, when the loader has built the level (the load
// happens at the end of one frame, the scene's starts run in the next).
void changeToGamePlay(benchmark::State& state, int level, const std::string& assetDir) {
  auto session = startLevel(state, level, assetDir);
  if (!session) return;
  engine::World& world = session->world();
  for (auto _ : state) {
    world.loadScene("GamePlay");
    session->frame(kFrame);
    session->frame(kFrame);
  }
  state.counters["objects"] = static_cast<double>(world.objects().size());
}

void GamePlayLoad(benchmark::State& state) {
  changeToGamePlay(state, static_cast<int>(state.range(0)), PARKING_SOURCE_DIR "/Assets");
}

std::string allLevelsAssets;

void GamePlayLoadAllLevels(benchmark::State& state) {
  changeToGamePlay(state, static_cast<int>(state.range(0)), allLevelsAssets);
}

// The shipped asset folder, except that the gameplay scene holds every
// level's group, inactive, after its level slot, as the scene held them when
// it built them all.
bool writeAllLevelsAssets(const fs::path& root) {
  const fs::path source = PARKING_SOURCE_DIR "/Assets";
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root / "Scenes");
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(source / "Scenes")) {
    if (entry.path().filename() != "GamePlay.json") fs::create_symlink(entry.path(), root / "Scenes" / entry.path().filename());
  }
  std::ifstream in(source / "Scenes" / "GamePlay.json");
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded()) return false;
  nlohmann::json objects = nlohmann::json::array();
  bool slotFound = false;
  for (const auto& object : scene["objects"]) {
    objects.push_back(object);
    if (object.value("name", "") != "LevelSlot") continue;
    slotFound = true;
    for (int n = 1; n <= LevelManager::kLevelCount; ++n) {
      char include[32];
      std::snprintf(include, sizeof include, "Levels/Level%02d", n);
      objects.push_back({{"include", include}, {"active", false}});
    }
  }
  scene["objects"] = objects;
  std::ofstream(root / "Scenes" / "GamePlay.json") << scene.dump(1);
  return slotFound;
}

// An asset folder that is the shipped one except that level 1 holds `cones`
// cones in a grid behind the start, out of the standing car's way.
fs::path assetsWithGeneratedLevel(int cones) {
  const fs::path source = PARKING_SOURCE_DIR "/Assets";
  const fs::path root = scratchFolder("assets-" + std::to_string(cones));
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().filename() != "Levels") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  fs::create_directory(root / "Levels");
  for (const auto& entry : fs::directory_iterator(source / "Levels")) {
    if (entry.path().filename() == "Level01.json") continue;
    if (entry.is_directory()) {
      fs::create_directory_symlink(entry.path(), root / "Levels" / entry.path().filename());
    } else {
      fs::create_symlink(entry.path(), root / "Levels" / entry.path().filename());
    }
  }
  std::ofstream level(root / "Levels" / "Level01.json");
  level << R"({"name": "Level01", "active": false, "children": [)" << "\n"
        << R"( {"name": "Start", "position": [0, 0.55, 0]},)" << "\n"
        << R"( {"include": "Levels/Props/ParkingSpot", "name": "Spot", "position": [0, 0, 14]})";
  constexpr int kColumns = 40;
  for (int i = 0; i < cones; ++i) {
    const float x = 2.0f * static_cast<float>(i % kColumns - kColumns / 2);
    const float z = -8.0f - 2.0f * static_cast<float>(i / kColumns);
    level << ",\n {\"include\": \"Levels/Props/Cone\", \"name\": \"Cone" << i << "\", \"position\": [" << x << ", 0, " << z
          << "]}";
  }
  level << "\n]}\n";
  return root;
}

void GeneratedLevel(benchmark::State& state) {
  const int cones = static_cast<int>(state.range(0));
  auto session = startLevel(state, 1, assetsWithGeneratedLevel(cones).string());
  if (!session) return;
  for (auto _ : state) session->frame(kFrame);
  reportRealTimeMultiple(state, session->world());
  state.SetComplexityN(cones);
}

// The level with the most pieces: `--level=N` before the benchmark options.
int levelFromArguments(int& argc, char** argv) {
  int level = 40;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--level=", 0) != 0) continue;
    level = std::atoi(argument.c_str() + 8);
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  return level;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::shared().setEcho(nullptr);
  if (argc == 2 && std::string(argv[1]).rfind("--write-all-levels-assets=", 0) == 0) {
    if (writeAllLevelsAssets(std::string(argv[1]).substr(std::strlen("--write-all-levels-assets=")))) return 0;
    std::fprintf(stderr, "level_run_bench: the gameplay scene has no level slot\n");
    return 1;
  }
  const int level = levelFromArguments(argc, argv);
  if (level < 1 || level > 60) {
    std::fprintf(stderr, "level_run_bench: --level takes 1 to 60\n");
    return 2;
  }
  benchmark::RegisterBenchmark("LevelStandingStill", LevelStandingStill)->Arg(level)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BareLoopOverTheSameBehaviours", BareLoopOverTheSameBehaviours)
      ->Arg(level)
      ->Unit(benchmark::kMicrosecond);
  // Two seconds of frames from a fresh start each time: the car reaches the spot after about six.
  benchmark::RegisterBenchmark("LevelOneWhileDriving", LevelOneWhileDriving)
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(120)
      ->Repetitions(5);
  benchmark::RegisterBenchmark("LevelOneAfterParking", LevelOneAfterParking)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("LevelOneAfterACrash", LevelOneAfterACrash)->Unit(benchmark::kMicrosecond);
  allLevelsAssets = (fs::temp_directory_path() / ("parking-level-bench-" + std::to_string(::getpid())) / "all-levels").string();
  if (!writeAllLevelsAssets(allLevelsAssets)) {
    std::fprintf(stderr, "level_run_bench: the gameplay scene has no level slot\n");
    return 1;
  }
  benchmark::RegisterBenchmark("GamePlayLoad", GamePlayLoad)->Arg(level)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GamePlayLoadAllLevels", GamePlayLoadAllLevels)->Arg(level)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GeneratedLevel", GeneratedLevel)
      ->RangeMultiplier(10)
      ->Range(10, 1000)
      ->Complexity(benchmark::oN)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ignored;
  fs::remove_all(fs::temp_directory_path() / ("parking-level-bench-" + std::to_string(::getpid())), ignored);
  return 0;
}
