#pragma once
// A measurement set aside when a new one began, with everything it was walked on.

#include "core/geometry/traced_line.h"
#include "core/record/measured_picture.h"
#include "core/record/pass_fit.h"
#include "core/record/pass_record.h"
#include "core/views/map_scale_value.h"
#include "core/views/picture_view.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ravnalo {

// The two-pass result a finished measurement had.
struct TwoPassRecord {
    std::int16_t pointsN = 0;
    std::int16_t pointsN1 = 0;
    std::int16_t ratioS = 0;
    bool operator==(const TwoPassRecord&) const = default;
};

// A measurement set aside when a new one began: nothing of it is lost.
struct FinishedMeasurement {
    std::vector<PassRecord> passes;
    MeasuredPicture picture;
    PictureView view;
    std::optional<MapScale> scale;
    TwoPassRecord twoPass;
    std::optional<TracedLine> trace;
    FitTicks fitIncluded;
    bool operator==(const FinishedMeasurement&) const = default;
};

} // namespace ravnalo
