#include "pictures/read_control.h"

#include <algorithm>

namespace ravnalo {

namespace {

constexpr double kStep = 1.0 / 200;

} // namespace

void ReadControl::report(double fraction) noexcept {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (!progress_ || !(fraction >= told_ + kStep || (fraction == 1.0 && told_ < 1.0))) {
        return;
    }
    told_ = fraction;
    try {
        progress_(fraction);
    } catch (...) {
        // A reading in a C library's frames must not unwind through them.
    }
}

} // namespace ravnalo
