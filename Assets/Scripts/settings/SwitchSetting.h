#pragma once

namespace engine {
class World;
}

struct PlayerSetting;

// An on/off setting followed as the player changes it: `on` may be asked
// every frame. It reads the stored value each time, and makes sense of it
// again (bounding it, with PlayerSettings' warning for a broken value) only
// when it differs from the last one, so a broken value is reported once.
class SwitchSetting {
 public:
  explicit SwitchSetting(const PlayerSetting& setting) : setting_(setting) {}

  bool on(engine::World& world);

 private:
  const PlayerSetting& setting_;
  bool known_ = false;
  int lastStored_ = 0;
  bool on_ = false;
};
