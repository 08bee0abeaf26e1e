#pragma once

#include "runtime/audio/AudioClip.h"

namespace engine {

// The game's sounds, made in code so that no sound files ship.

// A short bright tick for UI buttons.
AudioClip synthesiseClick(int sampleRateHz);
// A thump with a burst of noise, for a collision.
AudioClip synthesiseCrash(int sampleRateHz);
// A low engine hum that loops without a seam; its pitch is the voice's pitch.
AudioClip synthesiseEngine(int sampleRateHz);
// A calm tune of chords and arpeggios that loops without a seam.
AudioClip synthesiseMusic(int sampleRateHz);

}  // namespace engine
