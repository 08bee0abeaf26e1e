#include "tools/drives/RouteDriver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleController.h"

namespace e2e {

namespace {
constexpr float kLookAheadMetres = 3.5f;
// Backing up the rear axle leads, so a nearer point keeps it on a tight S.
constexpr float kReverseLookAheadMetres = 2.0f;
constexpr float kCruiseMetresPerSecond = 4.0f;
constexpr float kCarefulMetresPerSecond = 2.5f;
constexpr float kReverseMetresPerSecond = 1.2f;
// Radians of heading error that ask for full lock.
constexpr float kFullLockRadians = 0.45f;
// From a standstill at a hold the car needs about this long to reach the
// obstacle, so it sets off this much before the obstacle opens.
constexpr float kSetOffLeadSeconds = 1.2f;
constexpr float kHoldReachedMetres = 0.8f;
// A change of gear waits for the car to come this close to its point, or abreast of it.
constexpr float kGearChangeReachedMetres = 0.3f;

float cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

std::vector<LevelRoute> readLevelRoutes(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  const nlohmann::json doc = nlohmann::json::parse(in);
  std::vector<LevelRoute> routes;
  for (const auto& entry : doc.at("levels")) {
    LevelRoute route;
    route.level = entry.at("level").get<int>();
    for (const auto& p : entry.at("points")) {
      route.points.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
      const bool reverse = p.size() > 2 && p.at(2).get<std::string>() == "reverse";
      if (p.size() > 2 && !reverse) throw std::runtime_error("unknown route point flag " + p.at(2).dump());
      route.reverse.push_back(reverse);
    }
    for (const auto& h : entry.at("holds")) {
      RouteHold hold;
      hold.point = h.at("point").get<std::size_t>();
      if (h.contains("clearAt")) {
        hold.clearAt = {h.at("clearAt").at(0).get<float>(), h.at("clearAt").at(1).get<float>()};
        hold.clearRadius = h.at("clearRadius").get<float>();
      } else {
        hold.animator = h.at("animator").get<std::string>();
        hold.period = h.at("period").get<float>();
        hold.openFrom = h.at("openFrom").get<float>();
        hold.openTo = h.at("openTo").get<float>();
      }
      route.holds.push_back(hold);
    }
    if (entry.contains("finish")) route.finish = entry.at("finish").get<std::string>();
    routes.push_back(std::move(route));
  }
  return routes;
}

RouteDriver::RouteDriver(engine::World& world, engine::SceneObject& car, LevelRoute route)
    : world_(world), car_(car), route_(std::move(route)) {}

engine::Vec2 RouteDriver::position() const {
  const engine::Vec3 p = car_.transform().position();
  return {p.x, p.z};
}

engine::Vec2 RouteDriver::trackedPoint() const {
  return reversesTo(next_) ? position() + heading() * rearAxle() : position();
}

float RouteDriver::rearAxle() const {
  const auto* controller = car_.getComponent<engine::VehicleController>();
  return controller ? controller->rearAxleMetres : 0.0f;
}

engine::Vec2 RouteDriver::heading() const {
  const engine::Vec3 f = car_.transform().forward();
  return glm::normalize(engine::Vec2(f.x, f.z));
}

float RouteDriver::speedMetresPerSecond() const {
  const auto* controller = car_.getComponent<engine::VehicleController>();
  return controller ? controller->speedKmh() / 3.6f : 0.0f;
}

// Passes every route point the car has come abreast of.
void RouteDriver::advanceAlongRoute(engine::Vec2 at) {
  while (next_ + 1 < route_.points.size()) {
    const engine::Vec2 a = route_.points[next_ - 1];
    const engine::Vec2 b = route_.points[next_];
    const engine::Vec2 ab = b - a;
    const float along = glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f);
    if (along < 1.0f && glm::distance(at, b) > kHoldReachedMetres) break;
    if (nextStop() == next_) break;
    ++next_;
  }
}

// The point a look-ahead distance further along the route (nearer in
// reverse), never past the hold the car is to stop at.
engine::Vec2 RouteDriver::lookAhead(engine::Vec2 from) const {
  float left = reversesTo(next_) ? kReverseLookAheadMetres : kLookAheadMetres;
  engine::Vec2 p = from;
  for (std::size_t i = next_; i < route_.points.size(); ++i) {
    const engine::Vec2 q = route_.points[i];
    const float d = glm::distance(p, q);
    if (d >= left) return p + (q - p) * (left / d);
    left -= d;
    p = q;
    if (nextStop() != i) continue;
    // Short of a change of gear, the point lies on past it along the last
    // segment, so the car arrives lined up with that segment rather than
    // cutting straight to its end.
    if (pendingHold() != i && i > 0) {
      const engine::Vec2 last = q - route_.points[i - 1];
      if (glm::length(last) > 1e-3f) return q + glm::normalize(last) * left;
    }
    break;
  }
  return p;
}

bool RouteDriver::reversesTo(std::size_t point) const {
  return point < route_.reverse.size() && route_.reverse[point];
}

bool RouteDriver::gearChangesAt(std::size_t point) const {
  return point + 1 < route_.points.size() && reversesTo(point) != reversesTo(point + 1);
}

std::optional<std::size_t> RouteDriver::nextStop() const {
  const std::optional<std::size_t> hold = pendingHold();
  for (std::size_t i = next_; i + 1 < route_.points.size() && (!hold || i < *hold); ++i)
    if (gearChangesAt(i)) return i;
  return hold;
}

std::optional<std::size_t> RouteDriver::pendingHold() const {
  if (holdsPassed_ >= route_.holds.size()) return std::nullopt;
  return route_.holds[holdsPassed_].point;
}

// At a hold point the car waits, braking, until the obstacle is due to open
// by the time the car gets there; at a change of gear, until it stands still.
bool RouteDriver::holdHere() {
  if (nextStop() != next_) return false;
  const bool isHold = pendingHold() == next_;
  const engine::Vec2 at = trackedPoint();
  const engine::Vec2 point = route_.points[next_];
  if (isHold) {
    if (glm::distance(at, point) > kHoldReachedMetres) return false;
  } else {
    const engine::Vec2 from = route_.points[next_ - 1];
    const bool abreast = glm::dot(at - point, point - from) >= 0.0f;
    if (!abreast && glm::distance(at, point) > kGearChangeReachedMetres) return false;
  }
  if ((!isHold || wayAheadOpen(route_.holds[holdsPassed_])) && std::abs(speedMetresPerSecond()) < 0.3f) {
    if (isHold) ++holdsPassed_;
    ++next_;
    waiting_ = false;
    return false;
  }
  waiting_ = true;
  return true;
}

bool RouteDriver::wayAheadOpen(const RouteHold& hold) const {
  if (hold.clearRadius > 0.0f) {
    for (const engine::SceneObject* car : world_.findAllWithTag("Enemy")) {
      const engine::Vec3 p = car->transform().position();
      if (glm::distance(engine::Vec2(p.x, p.z), hold.clearAt) < hold.clearRadius) return false;
    }
    return true;
  }
  const engine::SceneObject* obstacle = world_.find(hold.animator);
  const auto* animator = obstacle ? obstacle->getComponent<engine::Animator>() : nullptr;
  if (!animator) throw std::runtime_error("no animator at " + hold.animator);
  const float phase = std::fmod(animator->stateTimeSeconds(), hold.period);
  const float setOff = std::fmod(hold.openFrom - kSetOffLeadSeconds + hold.period, hold.period);
  const float sinceSetOff = std::fmod(phase - setOff + hold.period, hold.period);
  return sinceSetOff < 0.25f;
}

// Backing up, the rear axle leads and a small error grows fast, so the car
// turns by the arc that meets the target (pure pursuit: curvature
// 2 sin(error) / distance) at its own wheelbase and lock. The same steering
// turns a reversing car the other way, hence the sign.
float RouteDriver::reverseSteering(float error, float distance) const {
  const auto* controller = car_.getComponent<engine::VehicleController>();
  if (!controller) return 0.0f;
  const float wheelbase = controller->frontAxleMetres - controller->rearAxleMetres;
  const float curvature = 2.0f * std::sin(error) / std::max(distance, 0.5f);
  return -std::atan(curvature * wheelbase) / controller->steeringLockRadians;
}

void RouteDriver::drive(float steering, float targetSpeed, bool reverse) {
  engine::Input& input = world_.input();
  input.setAxis("Horizontal", std::clamp(steering, -1.0f, 1.0f));
  const float direction = reverse ? -1.0f : 1.0f;
  const float speed = direction * speedMetresPerSecond();
  const bool brake = speed > targetSpeed + 0.6f || targetSpeed == 0.0f;
  input.setAxis("Vertical", !brake && speed < targetSpeed ? direction : 0.0f);
  if (brake)
    input.pressKey("space");
  else
    input.releaseKey("space");
}

void RouteDriver::step(float frameSeconds) {
  steer();
  world_.step(frameSeconds);
}

void RouteDriver::steer() {
  advanceAlongRoute(trackedPoint());
  const engine::Vec2 at = trackedPoint();
  const bool reverse = reversesTo(next_);
  if (holdHere()) {
    drive(0.0f, 0.0f, reverse);
  } else {
    // Steered by its rear axle, as a driver of a long car does: the rear
    // wheels follow the line and the body does not cut the corners.
    const engine::Vec2 facing = heading();
    const engine::Vec2 travel = reverse ? -facing : facing;
    const engine::Vec2 pivot = position() + facing * rearAxle();
    const engine::Vec2 toTarget = lookAhead(at) - pivot;
    const float error = std::atan2(cross(toTarget, travel), glm::dot(toTarget, travel));
    const bool nearTheEnd = next_ + 1 >= route_.points.size();
    const bool turning = std::abs(error) > 0.25f;
    float speed = nearTheEnd || turning ? kCarefulMetresPerSecond : kCruiseMetresPerSecond;
    if (reverse) speed = std::min(speed, kReverseMetresPerSecond);
    // Slows down to stop at the hold or change of gear ahead.
    if (const auto stop = nextStop()) speed = std::min(speed, 0.9f * glm::distance(at, route_.points[*stop]));
    drive(reverse ? reverseSteering(error, glm::length(toTarget)) : error / kFullLockRadians, speed, reverse);
  }
}

}  // namespace e2e
