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
constexpr float kCruiseMetresPerSecond = 4.0f;
constexpr float kCarefulMetresPerSecond = 2.5f;
// Radians of heading error that ask for full lock.
constexpr float kFullLockRadians = 0.45f;
// From a standstill at a hold the car needs about this long to reach the
// obstacle, so it sets off this much before the obstacle opens.
constexpr float kSetOffLeadSeconds = 1.2f;
constexpr float kHoldReachedMetres = 0.8f;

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
    for (const auto& p : entry.at("points")) route.points.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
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
    if (holdsPassed_ < route_.holds.size() && route_.holds[holdsPassed_].point == next_) break;
    ++next_;
  }
}

// The point a look-ahead distance further along the route, never past the
// hold the car is to stop at.
engine::Vec2 RouteDriver::lookAhead(engine::Vec2 from) const {
  float left = kLookAheadMetres;
  engine::Vec2 p = from;
  for (std::size_t i = next_; i < route_.points.size(); ++i) {
    const engine::Vec2 q = route_.points[i];
    const float d = glm::distance(p, q);
    if (d >= left) return p + (q - p) * (left / d);
    left -= d;
    p = q;
    if (pendingHold() == i) break;
  }
  return p;
}

std::optional<std::size_t> RouteDriver::pendingHold() const {
  if (holdsPassed_ >= route_.holds.size()) return std::nullopt;
  return route_.holds[holdsPassed_].point;
}

// At a hold point the car waits, braking, until the obstacle is due to open
// by the time the car gets there.
bool RouteDriver::holdHere() {
  if (holdsPassed_ >= route_.holds.size()) return false;
  const RouteHold& hold = route_.holds[holdsPassed_];
  if (hold.point != next_ || glm::distance(position(), route_.points[next_]) > kHoldReachedMetres) return false;
  if (wayAheadOpen(hold) && std::abs(speedMetresPerSecond()) < 0.3f) {
    ++holdsPassed_;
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

void RouteDriver::drive(float steering, float targetSpeed) {
  engine::Input& input = world_.input();
  input.setAxis("Horizontal", std::clamp(steering, -1.0f, 1.0f));
  const float speed = speedMetresPerSecond();
  const bool brake = speed > targetSpeed + 0.6f || targetSpeed == 0.0f;
  input.setAxis("Vertical", !brake && speed < targetSpeed ? 1.0f : 0.0f);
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
  const engine::Vec2 at = position();
  advanceAlongRoute(at);
  if (holdHere()) {
    drive(0.0f, 0.0f);
  } else {
    // Steered by its rear axle, as a driver of a long car does: the rear
    // wheels follow the line and the body does not cut the corners.
    const engine::Vec2 pivot = at + heading() * rearAxle();
    const engine::Vec2 target = lookAhead(at);
    const engine::Vec2 toTarget = target - pivot;
    const engine::Vec2 facing = heading();
    const float error = std::atan2(cross(toTarget, facing), glm::dot(toTarget, facing));
    const bool nearTheEnd = next_ + 1 >= route_.points.size();
    const bool turning = std::abs(error) > 0.25f;
    float speed = nearTheEnd || turning ? kCarefulMetresPerSecond : kCruiseMetresPerSecond;
    // Slows down to stop at the hold ahead.
    if (const auto hold = pendingHold()) speed = std::min(speed, 0.9f * glm::distance(at, route_.points[*hold]));
    drive(error / kFullLockRadians, speed);
  }
}

}  // namespace e2e
