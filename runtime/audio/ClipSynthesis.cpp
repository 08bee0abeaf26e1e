#include "runtime/audio/ClipSynthesis.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

float midiToHz(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

void normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

// Fixed seeds: the same sounds on every run, and in tests.
std::vector<float> whiteNoise(std::size_t count, std::uint32_t seed) {
  std::minstd_rand random(seed);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  std::vector<float> noise(count);
  for (float& n : noise) n = uniform(random);
  return noise;
}

std::size_t sampleCount(double seconds, int rate) { return static_cast<std::size_t>(std::llround(seconds * rate)); }

// Adds a note into a looping buffer: its tail runs on from the loop's start.
template <typename Wave>
void addLoopedNote(std::vector<float>& loop, int rate, double startSeconds, double lengthSeconds, Wave wave) {
  const std::size_t start = sampleCount(startSeconds, rate);
  const std::size_t length = std::min(sampleCount(lengthSeconds, rate), loop.size());
  for (std::size_t i = 0; i < length; ++i) {
    loop[(start + i) % loop.size()] += wave(static_cast<float>(i) / static_cast<float>(rate));
  }
}

}  // namespace

AudioClip synthesiseClick(int rate) {
  AudioClip clip{std::vector<float>(sampleCount(0.035, rate)), rate};
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float tone = 0.7f * std::sin(kTwoPi * 2100.0f * t) + 0.3f * std::sin(kTwoPi * 3150.0f * t);
    // A fast attack avoids a pop at the start.
    const float envelope = std::min(1.0f, t / 0.0008f) * std::exp(-t / 0.006f);
    clip.samples[i] = tone * envelope;
  }
  normalise(clip.samples, 0.5f);
  return clip;
}

AudioClip synthesiseCrash(int rate) {
  AudioClip clip{std::vector<float>(sampleCount(0.8, rate)), rate};
  const std::vector<float> noise = whiteNoise(clip.samples.size(), 7);
  float lowPassed = 0.0f;
  float phase = 0.0f;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    // The noise darkens as it dies away, like settling debris.
    const float cutoff = 0.35f * std::exp(-t / 0.25f) + 0.03f;
    lowPassed += cutoff * (noise[i] - lowPassed);
    const float crunch = lowPassed * std::exp(-t / 0.14f) * 1.6f;
    // A body thump sweeping down from 120 Hz.
    phase += kTwoPi * (40.0f + 80.0f * std::exp(-t / 0.05f)) / static_cast<float>(rate);
    const float thump = std::sin(phase) * std::exp(-t / 0.16f) * std::min(1.0f, t / 0.002f);
    clip.samples[i] = crunch + thump;
  }
  normalise(clip.samples, 0.8f);
  return clip;
}

AudioClip synthesiseEngine(int rate) {
  // One second holds whole cycles of every component (all at whole hertz), so
  // the loop's end meets its start exactly.
  const std::size_t length = static_cast<std::size_t>(rate);
  AudioClip clip{std::vector<float>(length), rate};
  const std::vector<float> noise = whiteNoise(length, 11);
  float rumble = 0.0f;
  // The filter runs over the noise twice and keeps the second pass, so its
  // state at the loop's start is the one it has at the end.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < length; ++i) {
      rumble += 0.02f * (noise[i] - rumble);
      if (pass == 1) clip.samples[i] = rumble * 3.0f;
    }
  }
  constexpr float kFiringHz = 42.0f;
  for (std::size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float tone = 0.0f;
    for (int harmonic = 1; harmonic <= 8; ++harmonic) {
      const float h = static_cast<float>(harmonic);
      tone += std::sin(kTwoPi * kFiringHz * h * t + h * 0.7f) / (h * h * 0.5f + 0.5f);
    }
    const float throb = 1.0f + 0.2f * std::sin(kTwoPi * 7.0f * t);
    clip.samples[i] += tone * throb;
  }
  normalise(clip.samples, 0.6f);
  return clip;
}

AudioClip synthesiseMusic(int rate) {
  // Six bars at 120 beats a minute: C, G, A minor, F, D minor, G, back to C.
  constexpr double kBeat = 0.5;
  constexpr double kBar = kBeat * 4;
  struct Chord {
    int bass;
    int tones[3];
  };
  constexpr Chord kChords[] = {
      {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}},
      {41, {60, 65, 69}}, {50, {62, 65, 69}}, {43, {59, 62, 67}},
  };
  constexpr int kBars = static_cast<int>(std::size(kChords));
  AudioClip clip{std::vector<float>(sampleCount(kBar * kBars, rate)), rate};
  std::vector<float>& loop = clip.samples;

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    const double barStart = bar * kBar;
    // A soft pad: each chord tone swells in and rings a little past its bar.
    for (int tone : chord.tones) {
      const float hz = midiToHz(tone);
      addLoopedNote(loop, rate, barStart, kBar + 0.6, [hz](float t) {
        const float envelope = std::min(1.0f, t / 0.35f) * (t > kBar ? std::exp(-(t - static_cast<float>(kBar)) / 0.2f) : 1.0f);
        return envelope * 0.07f * (std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * 2.0f * hz * t));
      });
    }
    // Bass on the first and third beats.
    for (int half = 0; half < 2; ++half) {
      const float hz = midiToHz(chord.bass);
      addLoopedNote(loop, rate, barStart + half * kBeat * 2, 1.2, [hz](float t) {
        return std::min(1.0f, t / 0.01f) * std::exp(-t / 0.45f) * 0.22f *
               (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t));
      });
    }
    // A plucked arpeggio in eighths, an octave up.
    const int pattern[8] = {chord.tones[0], chord.tones[1], chord.tones[2], chord.tones[0] + 12,
                            chord.tones[2], chord.tones[1], chord.tones[0] + 12, chord.tones[2]};
    for (int step = 0; step < 8; ++step) {
      const float hz = midiToHz(pattern[step] + 12);
      const float accent = step % 2 == 0 ? 1.0f : 0.75f;
      addLoopedNote(loop, rate, barStart + step * kBeat * 0.5, 0.9, [hz, accent](float t) {
        return accent * std::min(1.0f, t / 0.004f) * std::exp(-t / 0.22f) * 0.09f *
               (std::sin(kTwoPi * hz * t) + std::sin(kTwoPi * 3.0f * hz * t) / 9.0f);
      });
    }
  }
  // A light shaker on the off-beats.
  const std::vector<float> noise = whiteNoise(sampleCount(0.05, rate), 3);
  for (int beat = 0; beat < kBars * 4; ++beat) {
    const std::size_t start = sampleCount(beat * kBeat + kBeat * 0.5, rate);
    for (std::size_t i = 0; i < noise.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      loop[(start + i) % loop.size()] += noise[i] * std::exp(-t / 0.012f) * 0.025f;
    }
  }
  normalise(loop, 0.7f);
  return clip;
}

}  // namespace engine
