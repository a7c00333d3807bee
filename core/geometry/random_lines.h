#pragma once
// Random lines of known dimension, for checking how often an interval for D holds the
// truth: the trail of a plane fractional Brownian motion (each coordinate a fractional
// Brownian motion of Hurst exponent H, the two independent), whose dimension is 1 / H.

#include "core/geometry/known_shapes.h"

#include <cstdint>

namespace ravnalo {

// Steps made at the most (a power of two at the least as large as `steps` is made and the
// first `steps` kept).
inline constexpr int kMaxTrailSteps = 1 << 20;

// `steps` steps (at least 2) of a trail of Hurst exponent `hurst` (clamped into [0.55,
// 0.95]) from `seed`, fitted into the area: D 1 / H, open, no rulers of its own. The
// same seed makes the same trail on every machine.
KnownShape brownianTrail(ShapeArea area, double hurst, int steps, std::uint64_t seed);

} // namespace ravnalo
