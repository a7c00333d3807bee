#pragma once
// The steps of the walk undo can take back and redo take again.

#include "core/record/pass_record.h"
#include "core/views/walk_point.h"
#include "core/walk/backdrop.h"
#include "core/walk/pass_mode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ravnalo {

// What a step of the walk may change besides the points; undo puts it back.
struct WalkScalars {
    std::int16_t prevMarkerX = 0;
    std::int16_t prevMarkerY = 0;
    std::int16_t markerX = 0;
    std::int16_t markerY = 0;
    std::int16_t pointerX = 0;
    std::int16_t pointerY = 0;
    std::int16_t awaitingFirstPoint = 0;
    PassMode passMode = PassMode::Idle;
    std::int16_t ratioS = 0;
    std::int16_t countN = 0;
    std::int16_t countN1 = 0;
    std::int16_t rulerLength = 0;
    Backdrop backdrop = kNothingSaved;
    std::int16_t markerFromLastPoint = 0;
    std::int16_t resultListed = 0;
    std::string entryNote;
    bool operator==(const WalkScalars&) const = default;
};

enum class WalkStepKind : std::int16_t { Capture, NthPass, NextPass, End };

// One step the user may take back: what it was and the state it left.
struct WalkStep {
    WalkStepKind kind = WalkStepKind::Capture;
    WalkScalars before;
    // NthPass: the measurement it replaced went to the list of finished ones; or,
    // when that had no point, its passes as they were.
    bool archived = false;
    std::vector<PassRecord> replaced;
    bool operator==(const WalkStep&) const = default;
};

// A step taken back, to be taken again by redo.
struct UndoneStep {
    WalkStep step;
    WalkScalars beforeUndo;
    WalkPoint point{}; // Capture: the point taken back
    bool operator==(const UndoneStep&) const = default;
};

} // namespace ravnalo
