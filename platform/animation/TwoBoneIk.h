#pragma once

#include "platform/math/Math.h"

namespace engine {

class Transform;

// Turns a two-bone chain (root joint -> middle joint -> end, e.g. shoulder,
// elbow, hand) so that the end reaches `goal`: the middle joint bends in
// the plane the chain already bends in (a straight chain about the root's
// right axis), and a goal out of reach leaves the chain straight, pointing
// at it. Only the local rotations of `root` and
// `middle` change; their lengths are kept.
void solveTwoBoneIk(Transform& root, Transform& middle, const Transform& end, const Vec3& goal);

}  // namespace engine
