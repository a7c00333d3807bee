#pragma once
// Past a run of a sorted sequence in steps that double, then halve: the walks skip the
// vertices surely within a ruler this way.

#include <algorithm>
#include <cstddef>

namespace ravnalo {

// The first index after `from` at which `within` fails, or `count` when it holds to the
// end; `within(from)` holds and, once it fails, it fails for every later index.
template <class Within>
std::ptrdiff_t endOfRun(std::ptrdiff_t from, std::ptrdiff_t count, Within within) {
    std::ptrdiff_t inside = from;
    std::ptrdiff_t stride = 1;
    while (inside + stride < count && within(inside + stride)) {
        inside += stride;
        stride *= 2;
    }
    std::ptrdiff_t beyond = std::min(inside + stride, count);
    while (beyond - inside > 1) {
        const std::ptrdiff_t middle = inside + (beyond - inside) / 2;
        (within(middle) ? inside : beyond) = middle;
    }
    return beyond;
}

} // namespace ravnalo
