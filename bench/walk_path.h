#pragma once
// Pointer positions of a walk: after a first point in the middle of the
// picture area the pointer circles it at changing distances, so every move
// snaps the marker to a new place one ruler away.

#include <cmath>
#include <numbers>
#include <vector>

namespace ravnalo::bench {

struct PointerPosition {
    double x;
    double y;
};

inline constexpr double kWalkStartX = 319.0;
inline constexpr double kWalkStartY = 239.0;

inline std::vector<PointerPosition> walkPath(int moves = 1024) {
    std::vector<PointerPosition> path;
    path.reserve(static_cast<std::size_t>(moves));
    for (int i = 0; i < moves; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / moves;
        const double radius = 40.0 + 150.0 * ((i * 37) % moves) / moves;
        path.push_back({kWalkStartX + radius * std::cos(angle) + 0.3,
                        kWalkStartY + radius * std::sin(angle) - 0.2});
    }
    return path;
}

} // namespace ravnalo::bench
