/*
 * Plays clips through an SDL device whose callback pulls samples from mixer_, while callers start,
 * stop and adjust voices in the same mixer under mixerMutex_. With threads, the constructor opens
 * the device on a thread of its own, and silent() and driverName() join it before reading what it
 * wrote. Without them, the first startDevice() opens it. When no real device opens, SDL's dummy
 * driver is tried, and runSilent() handles the case where that fails too.
 */
#include "runtime/audio/AudioOutput.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

AudioOutput::AudioOutput(ClipLibrary clips, const AudioSettings& settings)
    : clips_(std::move(clips)), mixer_(settings.sampleRateHz, settings.maxVoices), settings_(settings) {
#ifndef PARKING_NO_THREADS
  // Started in the body, when the members it reaches through this are already built.
  opener_ = std::thread(&AudioOutput::openOnThread, this, settings);
#endif
}

AudioOutput::~AudioOutput() {
  // The opener writes device_ and the flags below, so it has to end first; closing the device then
  // stops the callback before mixer_ goes.
  waitForDevice();
  if (device_) SDL_CloseAudioDevice(device_);
  if (driverStartedByHand_) SDL_AudioQuit();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

#ifdef PARKING_NO_THREADS

void AudioOutput::startDevice() {
  if (started_) return;
  started_ = true;
  probeDevice(settings_);
}

void AudioOutput::waitForDevice() { startDevice(); }

void AudioOutput::playSilently(double seconds) {
  // The negated comparison also turns away a NaN.
  if (device_ || !(seconds > 0.0)) return;
  std::lock_guard lock(mixerMutex_);
  // Two floats per frame: 0.5 s at 48000 Hz gives 24000 frames, 48000 floats. The samples are
  // dropped; mixing them is what moves the voices on.
  silence_.resize(2 * static_cast<std::size_t>(seconds * mixer_.outputRateHz()));
  mixer_.mix(silence_.data(), silence_.size() / 2);
}

// SDL's dummy driver plays on a thread of SDL's; a browser's SDL has none.
// With no output at all, the main loop moves the voices on instead.
void AudioOutput::runSilent(const std::string& reason) {
  silent_ = true;
  driver_ = "none";
  Log::shared().info("No sound device (" + reason + "); the game runs silent");
}

#else

void AudioOutput::startDevice() {}

void AudioOutput::playSilently(double) {}

void AudioOutput::waitForDevice() {
  if (opener_.joinable()) opener_.join();
}

void AudioOutput::runSilent(const std::string&) {
  Log::shared().error(std::string("No sound output at all, not even SDL's dummy driver: ") + SDL_GetError());
}

#endif

bool AudioOutput::silent() {
  waitForDevice();
  return silent_;
}

const std::string& AudioOutput::driverName() {
  waitForDevice();
  return driver_;
}

#ifndef PARKING_NO_THREADS
// The opener thread. SDL keeps per-thread data (its error text) that only
// its own threads free at their end; this one is not SDL's, so it frees it.
void AudioOutput::openOnThread(AudioSettings settings) {
  probeDevice(settings);
  SDL_TLSCleanup();
}
#endif

// SDL's error text is per thread, so it is read here.
void AudioOutput::probeDevice(const AudioSettings& settings) {
  subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  std::string reason = subsystemStarted_ ? "" : SDL_GetError();
  if (subsystemStarted_ && open(settings)) {
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    // These drivers open without error yet reach no speaker, so a successful open alone does not
    // mean sound.
    silent_ = driver_ == "dummy" || driver_ == "disk";
    return;
  }
  // Still empty when the subsystem started but the device did not open; read before the calls
  // below can replace SDL's text.
  if (reason.empty()) reason = SDL_GetError();
  // No sound device is a normal machine (a server, a test run), not a fault.
  SDL_AudioQuit();
  driverStartedByHand_ = SDL_AudioInit("dummy") == 0;
  silent_ = true;
  driver_ = "dummy";
  if (!driverStartedByHand_ || !open(settings)) {
    runSilent(reason);
    return;
  }
  Log::shared().info("No sound device (" + reason + "); the game runs silent");
}

bool AudioOutput::open(const AudioSettings& settings) {
  SDL_AudioSpec wanted{};
  wanted.freq = settings.sampleRateHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  // Clamped before narrowing to 16 bits, so 100000 becomes 8192 instead of wrapping.
  wanted.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
  wanted.callback = &AudioOutput::feed;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the rate may differ from the request; SDL converts the rest, so feed() can rely on stereo
  // floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  {
    std::lock_guard lock(mixerMutex_);
    mixer_.setOutputRate(obtained.freq);
  }
  // SDL opens a device paused, so feed() first runs after the mixer has the obtained rate.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::feed(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<AudioOutput*>(self);
  std::lock_guard lock(output.mixerMutex_);
  // A stereo float frame takes 8 bytes: 4096 bytes ask for 512 frames.
  output.mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

VoiceId AudioOutput::play(std::string_view clip, const PlayOptions& options) {
  std::shared_ptr<const AudioClip> found = clips_.find(clip);
  if (!found) {
    // The insert succeeds once per name, so a clip asked for repeatedly is logged a single time.
    if (unknownClips_.emplace(clip).second) Log::shared().error("Unknown sound clip '" + std::string(clip) + "'");
    return kNoVoice;
  }
  std::lock_guard lock(mixerMutex_);
  return mixer_.start(std::move(found), options);
}

void AudioOutput::stop(VoiceId id) {
  std::lock_guard lock(mixerMutex_);
  mixer_.stop(id);
}

void AudioOutput::stopAll() {
  std::lock_guard lock(mixerMutex_);
  mixer_.stopAll();
}

void AudioOutput::setVolume(VoiceId id, float volume) {
  std::lock_guard lock(mixerMutex_);
  mixer_.setVolume(id, volume);
}

void AudioOutput::setPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mixerMutex_);
  mixer_.setPitch(id, pitch);
}

bool AudioOutput::isPlaying(VoiceId id) const {
  std::lock_guard lock(mixerMutex_);
  return mixer_.isPlaying(id);
}

void AudioOutput::setMasterGain(float gain) {
  std::lock_guard lock(mixerMutex_);
  mixer_.setMasterGain(gain);
}

float AudioOutput::masterGain() const {
  // Reading locks too, as the callback may be mixing on another thread.
  std::lock_guard lock(mixerMutex_);
  return mixer_.masterGain();
}

void AudioOutput::setBusVolume(AudioBus bus, float volume) {
  std::lock_guard lock(mixerMutex_);
  mixer_.setBusVolume(bus, volume);
}

float AudioOutput::busVolume(AudioBus bus) const {
  std::lock_guard lock(mixerMutex_);
  return mixer_.busVolume(bus);
}

}  // namespace engine
