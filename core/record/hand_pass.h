#pragma once
// A hand pass of the record set beside the reference walk along the traced line.

#include "core/geometry/reference_walk.h"
#include "core/geometry/traced_line.h"
#include "core/record/pass_record.h"

#include <vector>

namespace ravnalo {

// The pass's points in the line's coordinates.
std::vector<LinePoint> handPoints(const PassRecord& pass);

// handWalkForward, referenceForHandWalk and handWalkRemainder for the pass's points and
// ruler.
bool handPassForward(const TracedLine& line, const PassRecord& pass);
DividerSteps referenceForHandPass(const TracedLine& line, const PassRecord& pass);
double handRemainder(const TracedLine& line, const PassRecord& pass);

} // namespace ravnalo
