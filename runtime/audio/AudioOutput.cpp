#include "runtime/audio/AudioOutput.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Holds SDL's audio lock for a scope, so the mixer is not changed while the
// audio thread reads it.
class AudioLock {
 public:
  explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~AudioLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

AudioOutput::AudioOutput(ClipLibrary clips, const AudioSettings& settings)
    : clips_(std::move(clips)), mixer_(settings.sampleRateHz, settings.maxVoices) {
  subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  std::string reason = subsystemStarted_ ? "" : SDL_GetError();
  if (subsystemStarted_ && open(settings)) {
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    silent_ = driver_ == "dummy" || driver_ == "disk";
    return;
  }
  if (reason.empty()) reason = SDL_GetError();
  // No sound device is a normal machine (a server, a test run), not a fault.
  SDL_AudioQuit();
  driverStartedByHand_ = SDL_AudioInit("dummy") == 0;
  silent_ = true;
  driver_ = "dummy";
  if (!driverStartedByHand_ || !open(settings)) {
    Log::shared().error(std::string("No sound output at all, not even SDL's dummy driver: ") + SDL_GetError());
    return;
  }
  Log::shared().info("No sound device (" + reason + "); the game runs silent");
}

AudioOutput::~AudioOutput() {
  close();
  if (driverStartedByHand_) SDL_AudioQuit();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(const AudioSettings& settings) {
  SDL_AudioSpec wanted{};
  wanted.freq = settings.sampleRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
  wanted.callback = &AudioOutput::feed;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  if (obtained.freq != mixer_.outputRateHz()) mixer_ = VoiceMixer(obtained.freq, settings.maxVoices);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioOutput::feed(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<AudioOutput*>(self);
  output.mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

VoiceId AudioOutput::play(std::string_view clip, float volume, bool loop) {
  std::shared_ptr<const AudioClip> found = clips_.find(clip);
  if (!found) {
    Log::shared().error("Unknown sound clip '" + std::string(clip) + "'");
    return kNoVoice;
  }
  if (!device_) return kNoVoice;
  AudioLock lock(device_);
  return mixer_.start(std::move(found), volume, loop);
}

void AudioOutput::stop(VoiceId id) {
  AudioLock lock(device_);
  mixer_.stop(id);
}

void AudioOutput::stopAll() {
  AudioLock lock(device_);
  mixer_.stopAll();
}

void AudioOutput::setVolume(VoiceId id, float volume) {
  AudioLock lock(device_);
  mixer_.setVolume(id, volume);
}

void AudioOutput::setPitch(VoiceId id, float pitch) {
  AudioLock lock(device_);
  mixer_.setPitch(id, pitch);
}

bool AudioOutput::isPlaying(VoiceId id) const {
  AudioLock lock(device_);
  return mixer_.isPlaying(id);
}

void AudioOutput::setMasterGain(float gain) {
  AudioLock lock(device_);
  mixer_.setMasterGain(gain);
}

float AudioOutput::masterGain() const {
  AudioLock lock(device_);
  return mixer_.masterGain();
}

}  // namespace engine
