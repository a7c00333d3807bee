#pragma once
// The divider dimension d = log(P) / log(S) of the last two passes, and why it may be
// "d = ERROR".

#include "core/geometry/log_log_fit.h"
#include "core/numbers/numeric_conventions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravnalo {

// d for segment counts and S, or -1 when they give no usable dimension.
double dividerDimension(std::int16_t segmentsN, std::int16_t segmentsN1, std::int16_t ratioS);

// Why the two-pass result is "d = ERROR".
enum class EndFault {
    None,
    NoPass,             // no pass was walked at all
    NoFurtherPass,      // no (n+1)-th pass followed the n-th
    PassWithoutSegment, // one of the two passes has fewer than two points
    RatioNotAboveOne,   // S of 1 or less
    OutsideRange,       // d below 1 or from 2 on
};

struct TwoPassResult {
    std::int16_t segmentsN;  // N, of the earlier pass; never below 0
    std::int16_t segmentsN1; // N1, of the last pass; never below 0
    std::int16_t ratioS;
    double dimension; // -1 when there is none
    EndFault fault;
};

// Why, in words for the status line and the record ("" for None).
std::string endFaultReason(EndFault fault);

// The same for point counts of the two passes and S; passesWalked tells an n-th pass
// alone from a further pass without segments.
TwoPassResult twoPassResult(std::int16_t pointsN, std::int16_t pointsN1, std::int16_t ratioS,
                            std::size_t passesWalked);

// The value of d in the default text form, or "ERROR".
std::string dimensionValue(const TwoPassResult& result, std::string_view decimalSeparator);

// "d = " and dimensionValue, the line End writes into the list.
std::string dimensionLine(const TwoPassResult& result, std::string_view decimalSeparator);

} // namespace ravnalo
