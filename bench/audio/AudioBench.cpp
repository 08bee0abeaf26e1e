// Sound on the way to the first frame, and on the audio thread:
//   audio_bench [--benchmark_filter=...]
// Start is what the game's main thread waits for; StartAndOpen adds the
// device probe, which runs on the output's own thread.

#include "runtime/app/GameClips.h"
#include "runtime/audio/AudioOutput.h"
#include "runtime/audio/ClipLibrary.h"
#include "runtime/audio/VoiceMixer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

ClipLibrary shippedClips() { return loadGameClips(PARKING_SOURCE_DIR "/Assets"); }

void LoadShippedClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(shippedClips());
}
BENCHMARK(LoadShippedClips)->Unit(benchmark::kMillisecond);

void AudioOutputStart(benchmark::State& state) {
  for (auto _ : state) {
    auto output = std::make_unique<AudioOutput>(ClipLibrary{});
    state.PauseTiming();  // the device opens and closes outside the measured time
    output.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(AudioOutputStart)->Unit(benchmark::kMillisecond)->Iterations(10);

void AudioOutputStartAndOpen(benchmark::State& state) {
  for (auto _ : state) {
    auto output = std::make_unique<AudioOutput>(ClipLibrary{});
    benchmark::DoNotOptimize(output->silent());
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(AudioOutputStartAndOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

// One 1024-frame device buffer with the voices of a level: music, engine,
// squeal and a few one-shots.
void MixOneBuffer(benchmark::State& state) {
  const ClipLibrary clips = shippedClips();
  VoiceMixer mixer(44100);
  mixer.start(clips.find("level_music"), {.loop = true, .bus = AudioBus::Music});
  mixer.start(clips.find("menu_music"), {.loop = true, .bus = AudioBus::Music});
  const VoiceId engineVoice = mixer.start(clips.find("engine"), {.loop = true});
  mixer.setPitch(engineVoice, 1.4f);
  mixer.start(clips.find("squeal"), {.loop = true});
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    for (const char* oneShot : {"click", "tick", "thud"}) mixer.start(clips.find(oneShot), 1.0f, false);
    mixer.mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(MixOneBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
