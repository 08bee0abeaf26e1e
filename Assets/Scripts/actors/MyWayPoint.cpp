/*
 * Moves an object along a path with one decision per frame: step towards the current point or, on
 * arrival, pick another. update() checks the index, Move() takes the step and chooseNext() changes
 * `num`, which together with `go` holds the state of the walk.
 */
#include "Assets/Scripts/actors/MyWayPoint.h"

#include <algorithm>

#include "Assets/Scripts/gameplay/GamePlayManager.h"
#include "platform/log/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
using Reg = engine::Registration<MyWayPoint>;
}  // namespace

void MyWayPoint::registerType() {
  Reg("MyWayPoint",
                       {Reg::field("waypoints", &MyWayPoint::waypoints), Reg::field("path", &MyWayPoint::path),
                        Reg::field("gpm", &MyWayPoint::gpm), Reg::field("num", &MyWayPoint::num),
                        Reg::field("minDistance", &MyWayPoint::minDistance), Reg::field("speed", &MyWayPoint::speed),
                        Reg::field("rand", &MyWayPoint::rand), Reg::field("go", &MyWayPoint::go),
                        Reg::field("reverse", &MyWayPoint::reverse)},
                       {Reg::method("Move", &MyWayPoint::Move)});
}

int MyWayPoint::pointCount() const { return path ? static_cast<int>(path->transform().childCount()) : 0; }

// An empty path walked in reverse gives -1, which the range check in update() catches.
void MyWayPoint::start() { num = reverse ? pointCount() - 1 : 0; }

void MyWayPoint::update() {
  const int count = pointCount();
  // Comes before the test of `go`, so a bad path is reported even while the walker stands still.
  if (count == 0 || num < 0 || num >= count) {
    // A path without points, or one that lost the current point, is scene
    // data gone wrong; say so once instead of walking off.
    if (!reportedBadPath_) engine::Log::shared().error("MyWayPoint: '" + object().path() + "' has no path point " + std::to_string(num));
    reportedBadPath_ = true;
    return;
  }
  if (!go) return;
  const engine::Vec3 target = path->transform().child(static_cast<std::size_t>(num))->position();
  if (glm::distance(transform().position(), target) > minDistance) {
    Move();
    return;
  }
  // The arrival frame only picks the next point; movement resumes in the next update.
  chooseNext();
}

void MyWayPoint::chooseNext() {
  const int count = pointCount();
  if (rand) {
    // More choices than points would address a point that does not exist.
    const int choices = std::min(static_cast<int>(waypoints.size()), count);
    // With 3 waypoints and 5 path points the draw is 0 to 2, and it may repeat the current point.
    // Without waypoints it is always point 0.
    num = choices > 0 ? std::uniform_int_distribution<int>(0, choices - 1)(random_) : 0;
  } else if (reverse) {
    num = num == 0 ? count - 1 : num - 1;
  } else if (num + 1 == count) {
    // Of 4 points the last is 3, and 3 + 1 == 4 ends the walk; setting `go` again then heads for
    // point 0.
    go = false;
    num = 0;
  } else {
    ++num;
  }
}

void MyWayPoint::Move() {
  // Move() can also be called by name, outside update(), so it checks the index itself. A null
  // path counts 0 points and returns here too.
  if (num < 0 || num >= pointCount()) return;
  // Turning comes first because the step below follows the new forward direction.
  transform().lookAt(path->transform().child(static_cast<std::size_t>(num))->position());
  transform().setPosition(transform().position() + transform().forward() * speed * world().time().deltaSeconds);
}
