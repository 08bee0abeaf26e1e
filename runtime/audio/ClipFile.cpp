#include "runtime/audio/ClipFile.h"

#include <SDL.h>

#include <cmath>
#include <memory>

namespace engine {

namespace {

struct WavBuffer {
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  ~WavBuffer() { SDL_FreeWAV(bytes); }
};

// Mixes the channels of interleaved floats down to one.
std::vector<float> downmix(const float* samples, std::size_t frames, int channels) {
  std::vector<float> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c) sum += samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    // A float file may hold anything; one bad sample must not silence the mix.
    mono[f] = std::isfinite(sum) ? sum / static_cast<float>(channels) : 0.0f;
  }
  return mono;
}

}  // namespace

std::optional<AudioClip> decodeClipFile(const std::filesystem::path& file, std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "sound file '" + file.string() + "': " + why;
    return std::nullopt;
  };
  SDL_AudioSpec spec{};
  WavBuffer wav;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &wav.bytes, &wav.length)) return fail(SDL_GetError());
  if (spec.channels == 0 || spec.freq <= 0) return fail("no channels or no sample rate");

  // Converted to floats in place, keeping the channels; the downmix is ours,
  // as SDL's conversion only halves channel counts in fixed steps.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0)
    return fail(SDL_GetError());
  cvt.len = static_cast<int>(wav.length);
  auto work = std::make_unique<Uint8[]>(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
  SDL_memcpy(work.get(), wav.bytes, wav.length);
  cvt.buf = work.get();
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());

  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * spec.channels);
  if (frames == 0) return fail("no samples");
  AudioClip clip;
  clip.sampleRateHz = spec.freq;
  clip.samples = downmix(reinterpret_cast<const float*>(work.get()), frames, spec.channels);
  return clip;
}

}  // namespace engine
