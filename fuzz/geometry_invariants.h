#pragma once
// What the reference geometry must give for any line and any picture: each check returns
// the first breach, or "".

#include "core/geometry/box_count.h"
#include "core/geometry/line_trace.h"
#include "core/geometry/reference_walk.h"

#include <string>
#include <vector>

namespace ravnalo::fuzz {

// A walk: counts finite and non-negative, the remainder in [0, 1), a point per step and
// the start, every point within the line's bounding box grown by a ruler, and each step
// one ruler long where the coordinates leave the digits to tell.
std::string checkWalk(const TracedLine& line, double ruler, const DividerSteps& walk);

std::string checkMeasurement(const std::vector<double>& rulers, int starts,
                             const ReferenceMeasurement& measurement);

std::string checkBoxes(const std::vector<double>& sizes, const std::vector<BoxCountRow>& rows);

// A trace or a reason; a trace's points finite and on the picture (within a pixel of it).
std::string checkTrace(const GreyPicture& picture, const TraceResult& trace);

} // namespace ravnalo::fuzz
