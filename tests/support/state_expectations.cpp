#include "tests/support/state_expectations.h"

namespace ravnalo::testing {

MeasureState afterReset(MeasureState state) {
    state.awaitingFirstPoint = 0;
    state.pointCount = 0;
    // the table holds nothing past the count
    state.points.fill(WalkPoint{0, 0});
    state.passes.clear();
    state.passMode = PassMode::Idle;
    // nothing saved under the marker yet: the first restore paints nothing
    state.backdrop = kNothingSaved;
    state.distanceArmed = 0;
    state.originSet = 0;
    state.markerFromLastPoint = 0;
    state.history.clear();
    state.undone.clear();
    return state;
}

} // namespace ravnalo::testing
