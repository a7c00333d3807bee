#pragma once
// The median of a benchmark's runs, which one slow run on a shared machine cannot move.

#include <algorithm>
#include <limits>
#include <vector>

namespace ravnalo::bench {

inline double median(std::vector<double> values) {
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace ravnalo::bench
