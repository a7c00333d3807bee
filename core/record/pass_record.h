#pragma once
// One pass of a measurement as the record keeps it.

#include "core/views/walk_point.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ravnalo {

// One pass of the current measurement: its ruler and its points as captured.
struct PassRecord {
    std::int16_t ruler;
    std::vector<WalkPoint> points;
    bool operator==(const PassRecord&) const = default;
};

// Passes one measurement records at most; with S of 1 or -1 the ruler never shrinks to 0,
// and the record of every pass must stay bounded all the same.
inline constexpr int kPassCapacity = 1000;

// Whether any pass of the record has a point.
inline bool hasAnyPoint(const std::vector<PassRecord>& passes) {
    return std::any_of(passes.begin(), passes.end(),
                       [](const PassRecord& pass) { return !pass.points.empty(); });
}

} // namespace ravnalo
