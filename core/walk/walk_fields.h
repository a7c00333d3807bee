#pragma once
// The walk's own fields: what a step of the walk changes besides its points and the
// record of its passes. MeasureState holds them as its first part, and undo keeps a copy
// of them from before each step, so that a field added here is kept and given back by
// undo and redo without a second list.

#include "core/views/picture_view.h"
#include "core/walk/backdrop.h"
#include "core/walk/pass_mode.h"

#include <cstdint>
#include <string>

namespace ravnalo {

struct WalkFields {
    std::int16_t pointerX = 0;
    std::int16_t pointerY = 0;
    // Where the marker's square was last painted, in the area's pixels.
    std::int16_t prevMarkerX = 0;
    std::int16_t prevMarkerY = 0;
    // The marker, the snapped end of the next step, in the picture's pixels; markerX and
    // markerY name the area pixel it lies over on the view shown.
    PicturePixel marker{0, 0};
    std::int16_t awaitingFirstPoint = 0;
    PassMode passMode = PassMode::Idle;
    std::int16_t ratioS = 0;
    std::int16_t countN = 0;
    std::int16_t countN1 = 0;
    Backdrop backdrop = kNothingSaved;
    // 1 once a pointer move has snapped the marker from the last captured point:
    // only then does a click capture it, so that every point lies a ruler from
    // the one before.
    std::int16_t markerFromLastPoint = 0;
    // 1 while the list shows End's result instead of the point log.
    std::int16_t resultListed = 0;
    // What the n-th pass made of the entries when it rounded them or took a negative
    // ruler; empty when they were taken as typed.
    std::string entryNote;

    bool operator==(const WalkFields&) const = default;
};

} // namespace ravnalo
