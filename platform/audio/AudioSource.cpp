/*
 * A source holds its settings and play state, and passes them to the backend when the audio system
 * has one. Without a backend the same calls still keep the state, and isPlaying works from
 * realSeconds and the clip's known length. Going live starts the clip if playOnAwake is set, and
 * going dead stops it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipLengths.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace engine {

namespace {
using Reg = Registration<AudioSource>;
}  // namespace

void AudioSource::registerType() {
  Reg("AudioSource",
      {Reg::field("clip", &AudioSource::clip), Reg::field("volume", &AudioSource::volume),
       Reg::field("pitch", &AudioSource::pitch), Reg::field("loop", &AudioSource::loop),
       Reg::field("playOnAwake", &AudioSource::playOnAwake), Reg::field("music", &AudioSource::music),
       Reg::field("overListener", &AudioSource::overListener)},
      {Reg::method("Play", &AudioSource::play), Reg::method("Stop", &AudioSource::stop)});
}

AudioBackend* AudioSource::backend() const { return AudioSystem::of(world()).backend(); }

void AudioSource::play() {
  if (AudioBackend* b = backend()) {
    // One source drives one voice, so the old voice is stopped before its id is overwritten;
    // otherwise nothing could stop it later.
    if (playing_) b->stop(voice_);
    voice_ = b->play(clip, PlayOptions{volume, pitch, loop, music ? AudioBus::Music : AudioBus::Sound, overListener});
  }
  playing_ = true;
  startedAtRealSeconds_ = world().time().realSeconds;
  ++playCount_;
}

void AudioSource::stop() {
  if (AudioBackend* b = backend(); b && playing_) b->stop(voice_);
  playing_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (AudioBackend* b = backend()) return b->isPlaying(voice_);
  // With no backend, a one-shot "click" (0.035 s) counts as playing until 0.035 s of realSeconds
  // have passed.
  return loop || world().time().realSeconds - startedAtRealSeconds_ < audioClipSeconds(clip);
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (AudioBackend* b = backend(); b && playing_) b->setVolume(voice_, v);
}

void AudioSource::setPitch(float p) {
  pitch = p;
  if (AudioBackend* b = backend(); b && playing_) b->setPitch(voice_, p);
}

void AudioSource::onLiveChanged(bool live) {
  if (live && playOnAwake) play();
  if (!live) stop();
}

}  // namespace engine
