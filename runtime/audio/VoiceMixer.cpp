#include "runtime/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How long a gain change takes to complete.
constexpr float kGlideSeconds = 0.008f;
// How long one music track takes to give way to another.
constexpr float kMusicCrossfadeSeconds = 0.6f;

float approach(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

float cleanVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float cleanPitch(float pitch) { return std::clamp(pitch, 0.05f, 8.0f); }

// Up to this level a sample passes unchanged; above it, loud sums (a crash
// over music and engine) bend smoothly towards full scale instead of
// clipping flat, which sounds like a crackle.
constexpr float kSoftKnee = 0.8f;

float limit(float sample) {
  const float size = std::abs(sample);
  if (size <= kSoftKnee) return sample;
  const float bent = kSoftKnee + (1.0f - kSoftKnee) * std::tanh((size - kSoftKnee) / (1.0f - kSoftKnee));
  return std::copysign(bent, sample);
}

}  // namespace

VoiceMixer::VoiceMixer(int outputRateHz, std::size_t maxVoices) : maxVoices_(std::max<std::size_t>(maxVoices, 1)) {
  setOutputRate(outputRateHz);
}

void VoiceMixer::setOutputRate(int outputRateHz) {
  outputRateHz_ = std::max(outputRateHz, 1);
  gainStep_ = 1.0f / (kGlideSeconds * static_cast<float>(outputRateHz_));
  holdStep_ = 1.0f / (kMusicCrossfadeSeconds * static_cast<float>(outputRateHz_));
}

VoiceId VoiceMixer::start(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip || clip->samples.empty() || clip->sampleRateHz <= 0) return kNoVoice;
  const auto live = [](const Voice& v) { return !v.stopping; };
  if (static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), live)) >= maxVoices_) {
    // Voices are kept in start order, so the first one-shot is the oldest.
    const auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping && !v.loop; });
    if (oldest == voices_.end()) return kNoVoice;
    oldest->stopping = true;
    oldest->targetGain = 0.0f;
  }
  Voice voice;
  voice.id = nextId_++;
  if (nextId_ == kNoVoice) nextId_ = 1;
  voice.clip = std::move(clip);
  voice.targetGain = cleanVolume(options.volume);
  // A sound starts at its full volume at once; only later changes glide.
  voice.gain = voice.targetGain;
  voice.loop = options.loop;
  voice.bus = options.bus;
  voice.overListener = options.overListener;
  if (!std::isnan(options.pitch)) voice.pitch = cleanPitch(options.pitch);
  // A track that starts while another plays fades in as the other fades out.
  if (voice.bus == AudioBus::Music && newestMusic() != kNoVoice) voice.hold = 0.0f;
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

VoiceMixer::Voice* VoiceMixer::find(VoiceId id) {
  const auto found = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id && !v.stopping; });
  return found == voices_.end() ? nullptr : &*found;
}

const VoiceMixer::Voice* VoiceMixer::find(VoiceId id) const { return const_cast<VoiceMixer*>(this)->find(id); }

void VoiceMixer::stop(VoiceId id) {
  if (Voice* voice = find(id)) {
    voice->stopping = true;
    voice->targetGain = 0.0f;
  }
}

void VoiceMixer::stopAll() {
  for (Voice& voice : voices_) {
    voice.stopping = true;
    voice.targetGain = 0.0f;
  }
}

void VoiceMixer::setVolume(VoiceId id, float volume) {
  if (Voice* voice = find(id)) voice->targetGain = cleanVolume(volume);
}

void VoiceMixer::setPitch(VoiceId id, float pitch) {
  if (std::isnan(pitch)) return;
  if (Voice* voice = find(id)) voice->pitch = cleanPitch(pitch);
}

bool VoiceMixer::isPlaying(VoiceId id) const { return find(id) != nullptr; }

void VoiceMixer::setMasterGain(float gain) { masterTarget_ = cleanVolume(gain); }

void VoiceMixer::setBusVolume(AudioBus bus, float volume) { busTarget_[busIndex(bus)] = cleanVolume(volume); }

VoiceId VoiceMixer::newestMusic() const {
  // Voices are kept in start order.
  const auto found = std::find_if(voices_.rbegin(), voices_.rend(),
                                  [](const Voice& v) { return v.bus == AudioBus::Music && !v.stopping; });
  return found == voices_.rend() ? kNoVoice : found->id;
}

void VoiceMixer::mix(float* out, std::size_t frames) {
  scratch_.assign(frames, 0.0f);
  overListenerMix_.assign(frames, 0.0f);
  std::array<BusRamp, kAudioBusCount> ramps{};
  for (std::size_t b = 0; b < kAudioBusCount; ++b) {
    ramps[b].from = bus_[b];
    bus_[b] = approach(bus_[b], busTarget_[b], gainStep_ * static_cast<float>(frames));
    ramps[b].to = bus_[b];
  }
  const VoiceId heard = newestMusic();
  std::erase_if(voices_, [&](Voice& voice) {
    const bool held = voice.bus == AudioBus::Music && voice.id != heard && !voice.stopping;
    float* sum = voice.overListener ? overListenerMix_.data() : scratch_.data();
    return !mixVoice(voice, sum, frames, ramps[busIndex(voice.bus)], held);
  });
  for (std::size_t i = 0; i < frames; ++i) {
    master_ = approach(master_, masterTarget_, gainStep_);
    const float sample = limit(scratch_[i] * master_ + overListenerMix_[i]);
    out[i * 2] = sample;
    out[i * 2 + 1] = sample;
  }
}

bool VoiceMixer::mixVoice(Voice& voice, float* out, std::size_t frames, BusRamp bus, bool held) {
  const std::vector<float>& samples = voice.clip->samples;
  const double length = static_cast<double>(samples.size());
  const double step = voice.pitch * static_cast<double>(voice.clip->sampleRateHz) / outputRateHz_;
  for (std::size_t i = 0; i < frames; ++i) {
    if (voice.position >= length) {
      if (!voice.loop) return false;
      voice.position = std::fmod(voice.position, length);
    }
    voice.gain = approach(voice.gain, voice.targetGain, gainStep_);
    if (voice.stopping && voice.gain <= 0.0f) return false;
    voice.hold = approach(voice.hold, held ? 0.0f : 1.0f, holdStep_);
    // A held track keeps its place, so it resumes where it was.
    if (voice.hold <= 0.0f) continue;
    const float busGain = bus.from + (bus.to - bus.from) * static_cast<float>(i + 1) / static_cast<float>(frames);
    const auto index = static_cast<std::size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // Past the last sample a loop reads on from its start, a one-shot fades to silence.
    const float next = index + 1 < samples.size() ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
    out[i] += (samples[index] + (next - samples[index]) * fraction) * voice.gain * voice.hold * busGain;
    voice.position += step;
  }
  return true;
}

}  // namespace engine
