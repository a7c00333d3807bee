#pragma once
// RecordChange: what the steps changed of the current measurement's record since its views
// last took the news, so that each view redraws exactly that instead of asking the whole
// record again: the passes from one on (a point captured or taken back, a pass begun or
// dropped), the fit's ticks of some passes, or everything (another measurement, picture,
// view, scale or trace), and whether the trace itself changed.

#include <algorithm>
#include <cstddef>
#include <limits>

namespace ravnalo {

struct RecordChange {
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    // Everything anew: the passes, the columns and the measurement shown.
    bool everything = false;
    // The trace itself (set, taken away, or another picture's), with everything else.
    bool trace = false;
    // The passes from this index on were changed, added or taken away.
    std::size_t passesFrom = kNone;
    // The ticks of the passes from ticksFrom to ticksTo, both included.
    std::size_t ticksFrom = kNone;
    std::size_t ticksTo = 0;

    void passesChangedFrom(std::size_t index) { passesFrom = std::min(passesFrom, index); }
    void tickChanged(std::size_t index) {
        ticksFrom = std::min(ticksFrom, index);
        ticksTo = std::max(ticksTo, index);
    }
    void everythingChanged() { everything = true; }
    void traceChanged() {
        trace = true;
        everything = true;
    }

    bool empty() const { return !everything && passesFrom == kNone && ticksFrom == kNone; }
    // Whether the fit over the passes may have changed.
    bool fitChanged() const { return !empty(); }

    // News waiting for the views is no part of the measurement: two records are the same
    // whatever news of them waits.
    friend bool operator==(const RecordChange&, const RecordChange&) { return true; }
};

} // namespace ravnalo
