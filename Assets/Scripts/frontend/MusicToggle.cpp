/*
 * Switches the background music and keeps the button's icon in step with it. No on/off flag is
 * stored: both toggle and showState look up the tagged source afresh and ask whether it is
 * playing.
 */
#include "Assets/Scripts/frontend/MusicToggle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace {
using Reg = engine::Registration<MusicToggle>;

// The background music is the sound source of the object tagged "Music".
engine::AudioSource* music(engine::World& world) {
  engine::SceneObject* object = world.findWithTag("Music");
  return object ? object->getComponent<engine::AudioSource>() : nullptr;
}
}  // namespace

void MusicToggle::registerType() {
  Reg("MusicToggle", {Reg::field("icon", &MusicToggle::icon)}, {Reg::method("toggle", &MusicToggle::toggle)});
}

void MusicToggle::start() { showState(); }

void MusicToggle::toggle() {
  if (engine::AudioSource* source = music(world())) {
    if (source->isPlaying())
      source->stop();
    else
      source->play();
  }
  // Read back after the switch, so the icon follows what the source reports and not what was
  // requested.
  showState();
}

void MusicToggle::showState() {
  const engine::AudioSource* source = music(world());
  // A missing source counts as silent and gives "speaker_off".
  if (icon) icon->sprite.name = source && source->isPlaying() ? "speaker" : "speaker_off";
}
