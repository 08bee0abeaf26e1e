#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace engine {

// Chooses the render scale of the 3D view from the frames' times, to keep
// them within a budget: it drops the scale as soon as most of the last few
// frames were over budget (by as much as the pixel count needs, the 3D cost
// being taken to follow the scale squared), and raises it only when a whole
// window of frames at the current scale shows that the larger pixel count
// would still leave headroom, as far as that headroom goes. The gap between
// the two conditions keeps the scale from swinging back and forth; a single
// slow frame (a hitch) does not move it. Scales are whole steps between the floor and 1.
class DynamicResolution {
 public:
  static constexpr float kStep = 0.05f;
  static constexpr float kDefaultFloor = 0.5f;
  // Frames kept for the decision to raise the scale.
  static constexpr std::size_t kWindowFrames = 32;

  explicit DynamicResolution(float floorScale = kDefaultFloor);

  // The frame budget in milliseconds; nothing: no budget, full scale.
  void setBudget(std::optional<double> budgetMilliseconds);
  const std::optional<double>& budget() const { return budgetMs_; }

  // The whole time of the frame just shown (from the previous buffer swap to
  // this one, so the driver's drawing is in it), in milliseconds.
  void frameShown(double milliseconds);
  // The scale the next frame is to be drawn at.
  float scale() const { return scale_; }
  float floor() const { return floor_; }

 private:
  void changeTo(float scale);
  // The `fraction` quantile of the last `count` frames.
  double recent(std::size_t count, double fraction) const;

  float floor_;
  float scale_ = 1.0f;
  std::optional<double> budgetMs_;
  std::array<double, kWindowFrames> frames_{};
  std::size_t next_ = 0;
  // Frames measured at the current scale (the window holds no older ones from this many on).
  std::size_t framesAtScale_ = 0;
};

}  // namespace engine
