#pragma once
// The reference walk and box counting on a vector line, rulers in metres: on the
// ellipsoid for a line in degrees, in the projected system's metres otherwise. A line of
// several parts counts the steps of all of them together.

#include "core/geometry/box_count.h"
#include "core/geometry/reference_walk.h"
#include "vectors/vector_line.h"

#include <optional>
#include <vector>

namespace ravnalo {

struct VectorReference {
    std::vector<ReferenceRuler> rulers; // meanCount and sdCount summed over the parts
    std::optional<RichardsonFit> fit;
    std::vector<BoxCountRow> boxes; // on the plane, the same sizes; a line of one part only
    std::optional<RichardsonFit> boxFit;
};

// Rulers in the ratio sqrt(2) from twice the mean point spacing up to a tenth of the
// length, as for a traced line.
std::vector<double> suggestedVectorRulers(const VectorLine& line);

// `count` rulers from `smallest` to `largest` metres in a constant ratio (one ruler when
// count is 1); none for numbers that are no positive range.
std::vector<double> rulerRange(double smallest, double largest, int count);

VectorReference measureVectorLine(const VectorLine& line, const std::vector<double>& rulers,
                                  int starts = 20, int gridOrigins = 16);

} // namespace ravnalo
