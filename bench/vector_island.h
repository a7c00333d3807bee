#pragma once
// The benchmarks' vector coast: an island of a million points about 54° N some 600 km
// across, ragged at every scale, in degrees or in metres.

#include "core/geometry/traced_line.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ravnalo::bench {

inline constexpr int kIslandPoints = 1000000;

// Its points, the first again at the end.
inline std::vector<LinePoint> island(bool degrees) {
    std::vector<LinePoint> points;
    points.reserve(kIslandPoints + 1);
    for (int i = 0; i < kIslandPoints; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kIslandPoints;
        double radius = 1.0;
        double amplitude = 0.12;
        double frequency = 3.0;
        for (int octave = 0; octave < 14; ++octave) {
            radius += amplitude * std::sin(frequency * angle + octave * 1.7);
            amplitude *= 0.62;
            frequency = std::round(frequency * 2.1);
        }
        const double x = 300000.0 * radius * std::cos(angle);
        const double y = 300000.0 * radius * std::sin(angle);
        points.push_back(degrees ? LinePoint{-3.0 + x / 65500.0, 54.0 + y / 111300.0}
                                 : LinePoint{400000.0 + x, 500000.0 + y});
    }
    points.push_back(points.front());
    return points;
}

} // namespace ravnalo::bench
