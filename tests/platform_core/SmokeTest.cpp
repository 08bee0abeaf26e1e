/*
 * A bare world keeps its one object through a step.
 */
#include <gtest/gtest.h>
#include "platform/core/World.h"
TEST(Smoke, World) { engine::World w; w.createObject("a"); w.step(0.02f); EXPECT_EQ(w.objects().size(), 1u); }
