/*
 * Answers from the raw stored number, interpreting it through PlayerSettings::read only when
 * needed.
 */
#include "Assets/Scripts/settings/SwitchSetting.h"

#include "Assets/Scripts/settings/PlayerSettings.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"

bool SwitchSetting::on(engine::World& world) {
  const engine::Store& store = engine::WorldStore::of(world);
  const int stored = store.getInt(setting_.key, setting_.defaultValue);
  // known_ forces the first reading: lastStored_ starts at 0, which may also be the stored number.
  if (!known_ || stored != lastStored_) {
    known_ = true;
    lastStored_ = stored;
    on_ = PlayerSettings::read(store, setting_) == 1;
  }
  return on_;
}
