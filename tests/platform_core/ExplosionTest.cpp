/*
 * Releases an Explosion by activating its object and follows the fireball's size, the sound's play
 * count and the active flags over time. The fixture sets up the object while it is inactive, so a
 * test's own setActive(true) is what sets the effect off.
 */
#include "EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/Explosion.h"

namespace {

// A mine's effect, held inactive until it is released.
class ExplosionTest : public EngineFixture {
 protected:
  ExplosionTest() {
    auto& blast = world().createObject("Blast");
    blast.setActive(false);
    world().createObject("Fireball", &blast);
    source = &blast.addComponent<engine::AudioSource>();
    source->clip = "explosion";
    // Found by the blast itself: its own sound and its child "Fireball".
    effect = &blast.addComponent<engine::Explosion>();
    effect->radiusMetres = 4.0f;
    effect->growSeconds = 0.4f;
    effect->fadeSeconds = 1.0f;
    world().step(kFrame);
  }
  engine::SceneObject& blast() { return *world().find("Blast"); }
  engine::SceneObject& fireball() { return *world().find("Blast/Fireball"); }
  // The scale is taken as a diameter, so a scale of 8 is a radius of 4 metres.
  float fireballRadius() { return fireball().transform().localScale().x / 2; }

  engine::AudioSource* source = nullptr;
  engine::Explosion* effect = nullptr;
};

TEST_F(ExplosionTest, GoesOffWhenReleasedSwellsThenDiesDown) {
  EXPECT_FALSE(effect->hasGoneOff());
  EXPECT_EQ(source->playCount(), 0);

  blast().setActive(true);
  EXPECT_TRUE(effect->hasGoneOff());
  EXPECT_EQ(source->playCount(), 1);
  // Half of the 0.4 s of growth, so 4 m x 0.5 = 2 m.
  world().advance(0.2f, 0.05f);
  EXPECT_NEAR(fireballRadius(), 2.0f, 0.01f) << "half grown";
  world().advance(0.2f, 0.05f);
  EXPECT_NEAR(fireballRadius(), 4.0f, 0.01f) << "full size";
  // Half of the 1 s fade that follows the growth, so the radius is back at 2 m.
  world().advance(0.5f, 0.05f);
  EXPECT_NEAR(fireballRadius(), 2.0f, 0.01f) << "half faded";
  EXPECT_TRUE(fireball().activeSelf());
  // Brings the total to 1.45 s, one 0.05 s step past the 1.4 s of growth and fading.
  world().advance(0.55f, 0.05f);
  EXPECT_FALSE(fireball().activeSelf()) << "burnt out";
  EXPECT_TRUE(blast().activeSelf()) << "what stays of the blast is still shown";
}

TEST_F(ExplosionTest, ShowingItAgainDoesNotSetItOffASecondTime) {
  blast().setActive(true);
  world().advance(2.0f, 0.05f);
  blast().setActive(false);
  blast().setActive(true);
  world().advance(0.2f, 0.05f);
  EXPECT_EQ(source->playCount(), 1);
  EXPECT_FALSE(fireball().activeSelf());
}

TEST_F(ExplosionTest, APauseHoldsTheFireball) {
  blast().setActive(true);
  world().advance(0.2f, 0.05f);
  world().setTimeScale(0.0f);
  // Longer than the whole effect: without the pause the fireball would be gone by now.
  world().advance(3.0f, 0.05f);
  EXPECT_NEAR(fireballRadius(), 2.0f, 0.01f);
}

}  // namespace
