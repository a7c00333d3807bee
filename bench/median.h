#pragma once
// The median of a benchmark's runs, the figure every table row reports.

#include <algorithm>
#include <vector>

namespace ravnalo::bench {

inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace ravnalo::bench
