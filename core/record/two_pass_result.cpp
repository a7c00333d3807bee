/*
 * Computes the divider dimension from the point counts of two passes and gives a single reason
 * when there is none to show. twoPassResult turns points into segments, asks dividerDimension for
 * the value and sets the fault; the text functions then go by the fault, not by the number.
 */
#include "core/record/two_pass_result.h"

#include "core/language/translation.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

// P = N1 / N stays 0 when N is not positive, which ends in -1 just as an N1 of 0 does. N = 10, N1
// = 40 and S = 3 give log 4 / log 3 = 1.2619.
double dividerDimension(std::int16_t segmentsN, std::int16_t segmentsN1, std::int16_t ratioS) {
    double p = 0.0;
    if (segmentsN > 0) {
        p = static_cast<double>(segmentsN1) / static_cast<double>(segmentsN);
    }
    // S = 1 would divide by log 1 = 0: no usable dimension either.
    if (p > 0.0 && ratioS > 0 && ratioS != 1) {
        return std::log(p) / std::log(static_cast<double>(ratioS));
    }
    return -1.0;
}

TwoPassResult twoPassResult(std::int16_t pointsN, std::int16_t pointsN1, std::int16_t ratioS,
                            std::size_t passesWalked) {
    TwoPassResult result{};
    // Point counts become segment counts; a pass without points has no segment, not
    // minus one, and gives no usable P either way.
    result.segmentsN = narrowShort(std::max<std::int32_t>(0, std::int32_t{pointsN} - 1));
    result.segmentsN1 = narrowShort(std::max<std::int32_t>(0, std::int32_t{pointsN1} - 1));
    result.ratioS = ratioS;
    result.dimension = dividerDimension(result.segmentsN, result.segmentsN1, result.ratioS);
    // A dimension in range settles the matter; otherwise the first cause that applies is named.
    // The pass count must be tested before the segments, or a walk that never took place could be
    // reported as a pass without segments.
    if (dimensionInRange(result.dimension)) {
        result.fault = EndFault::None;
    } else if (passesWalked == 0) {
        result.fault = EndFault::NoPass;
    } else if (passesWalked < 2) {
        result.fault = EndFault::NoFurtherPass;
    } else if (result.segmentsN <= 0 || result.segmentsN1 <= 0) {
        result.fault = EndFault::PassWithoutSegment;
    } else if (result.ratioS <= 1) {
        result.fault = EndFault::RatioNotAboveOne;
    } else {
        result.fault = EndFault::OutsideRange;
    }
    return result;
}

std::string endFaultReason(EndFault fault) {
    switch (fault) {
    case EndFault::None:
        break;
    case EndFault::NoPass:
        return translated("two_pass_result", "nije pokrenuta nijedna iteracija");
    case EndFault::NoFurtherPass:
        return translated("two_pass_result", "nakon n-te iteracije nije bilo (n+1)-ve");
    case EndFault::PassWithoutSegment:
        return translated("two_pass_result", "jedna od iteracija nema nijedan segment");
    case EndFault::RatioNotAboveOne:
        return translated("two_pass_result", "S nije veći od 1");
    case EndFault::OutsideRange:
        return translated("two_pass_result", "d nije između 1 i 2");
    }
    return "";
}

// A number can exist and still not be shown: P = 8 with S = 2 gives 3, which is out of range and
// reads "ERROR".
std::string dimensionValue(const TwoPassResult& result, std::string_view decimalSeparator) {
    if (result.fault != EndFault::None) {
        return "ERROR";
    }
    return decimalText(result.dimension, decimalSeparator);
}

std::string dimensionLine(const TwoPassResult& result, std::string_view decimalSeparator) {
    return "d = " + dimensionValue(result, decimalSeparator);
}

} // namespace ravnalo
