#pragma once
// The steps of the walk undo can take back and redo take again.

#include "core/record/pass_record.h"
#include "core/views/picture_view.h"
#include "core/walk/walk_fields.h"

#include <cstdint>
#include <vector>

namespace ravnalo {

enum class WalkStepKind : std::int16_t { Capture, NthPass, NextPass, End };

// One step the user may take back: what it was and the walk's fields it left.
struct WalkStep {
    WalkStepKind kind = WalkStepKind::Capture;
    WalkFields before;
    // The view the step was taken on: the area's marks of before belong to it.
    PictureView view{};
    // NthPass: the measurement it replaced went to the list of finished ones; or,
    // when that had no point, its passes as they were.
    bool archived = false;
    std::vector<PassRecord> replaced;
    bool operator==(const WalkStep&) const = default;
};

// A step taken back, to be taken again by redo.
struct UndoneStep {
    WalkStep step;
    WalkFields beforeUndo;
    PictureView viewBeforeUndo{};
    // Capture: the point taken back. NthPass and NextPass: the pass the step began, as
    // it stood (with no point yet), which redo begins again.
    PicturePixel point{0, 0};
    PassRecord pass{};
    bool operator==(const UndoneStep&) const = default;
};

} // namespace ravnalo
