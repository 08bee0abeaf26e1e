#pragma once

// Brings an angle back by one turn when it has wound past ±360 degrees, then
// limits it: below `min` gives `min`, otherwise above `max` gives `max`. The
// camera components that keep their angles within limits share it.
float clampAngle(float angle, float min, float max);
