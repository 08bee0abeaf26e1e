#pragma once

#include "platform/core/Component.h"

namespace engine {

class World;

enum class TimeOfDay { Day, Dusk, Night };

// The sky, ambient light and fog a scene is seen under. Of the live
// environments the last in scene order applies, so a level group can carry
// its own over the scene's; with none the scene is seen by day.
class Environment : public Component {
 public:
  // Adds this type, its fields and methods to the type registry.
  static void registerType();
  // The environment that applies: the last live one in scene order, or none.
  static const Environment* live(const World& world);

  // At dusk a low, warm sun sets under a darkening sky; by night the sun
  // shines as moonlight under a dark, starry sky.
  TimeOfDay timeOfDay = TimeOfDay::Day;
  bool fog = true;
  // Fog starts at this depth from the camera and hides everything at the end depth.
  float fogStartMetres = 60.0f;
  float fogEndMetres = 250.0f;

  // Street lamps burn from dusk on.
  bool lampsLit() const { return timeOfDay != TimeOfDay::Day; }
};

}  // namespace engine
