/*
 * Draws a count of stars by swapping the sprite and colour of a fixed list of images. On start, a
 * row tied to a level looks up that level's best and the unlock progress, then ends in either
 * show() or hide().
 */
#include "Assets/Scripts/scoring/StarRow.h"

#include "Assets/Scripts/scoring/StarRecord.h"
#include "Assets/Scripts/state/GameConstants.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/store/WorldStore.h"
#include "platform/ui/Image.h"

namespace {
using Reg = engine::Registration<StarRow>;
}  // namespace

void StarRow::registerType() {
  Reg("StarRow",
      {Reg::field("level", &StarRow::level), Reg::field("stars", &StarRow::stars), Reg::field("filled", &StarRow::filled),
       Reg::field("empty", &StarRow::empty), Reg::field("filledColour", &StarRow::filledColour),
       Reg::field("emptyColour", &StarRow::emptyColour)},
      {Reg::method("show", &StarRow::show), Reg::method("hide", &StarRow::hide)});
}

void StarRow::start() {
  if (level <= 0) return;
  const engine::Store& store = engine::WorldStore::of(world());
  const int best = StarRecord::best(store, level);
  // "unlockedLevels" is one past the last level passed.
  const bool done = best > 0 || store.getInt(GameConstants::unlockedLevels, 1) > level;
  // With nothing stored the unlock value reads 1, so level 1 is not done (1 > 1 fails); once it
  // reads 2, level 1 shows its row even with no stars kept.
  if (done)
    show(best);
  else
    hide();
}

void StarRow::show(int count) {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    engine::Image* star = stars[i];
    // An unset slot still uses up its position: with slot 0 null, a count of 2 fills only slot 1.
    if (!star) continue;
    const bool on = static_cast<int>(i) < count;
    star->sprite = on ? filled : empty;
    star->colour = on ? filledColour : emptyColour;
    // Undoes an earlier hide().
    star->object().setActive(true);
  }
}

void StarRow::hide() {
  for (engine::Image* star : stars) {
    if (star) star->object().setActive(false);
  }
}
