#pragma once
// The results of a measurement in words, for the results window and the record: the
// two-pass d (or what it still needs), the Richardson fit with its errors, and the
// warnings on the rulers the fit goes through.

#include "core/geometry/log_log_fit.h"
#include "core/language/translation.h"
#include "core/record/pass_fit.h"
#include "core/record/two_pass_result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

// In place of the standard error and the interval of a fit through two rulers.
inline constexpr MarkedText kNoErrorEstimate = marked("fit_report", "nije procjenjiva");

// d of the last two passes: "d = 1,2619", "d = ERROR: S nije veći od 1", or, before End,
// what it still needs ("d: potrebna je (n+1)-va iteracija"): no ERROR for a walk that is
// under way and simply not far enough yet.
std::string twoPassText(const TwoPassResult& result, bool ended, std::string_view decimalSeparator);
// The same as the two cells of the record: the value ("1,26", "ERROR" or empty) and why.
struct TwoPassCells {
    std::string value;
    std::string reason;
};
TwoPassCells twoPassCells(const TwoPassResult& result, bool ended,
                          std::string_view decimalSeparator);

// "D = 1,2345 ± 0,0123 (standardna pogreška), 95 % interval ± 0,0456 (Student t, 3 stupnja
// slobode), R² = 0,9987, prolaza: 5"; a D outside 1 <= D < 2 is flagged beside the number,
// and two rulers give "pogreška nije procjenjiva", never "± 0".
std::string fitText(const RichardsonFit& fit, std::string_view decimalSeparator);
// The same in short, for a line beside the hand passes' fit: "D = 1,2252 ± 0,0246 (95 %),
// R² = 0,9997".
std::string shortFitText(const RichardsonFit& fit, std::string_view decimalSeparator);
// The flag beside a D outside 1 <= D < 2, "" inside; judged at the four decimals D is shown
// with, so that 0.99999999 shown "1,0000" is in and 1.99999999 shown "2,0000" is out.
std::string rangeFlag(double dimension);
// Whether D as shown with four decimals lies in 1 <= D < 2.
bool shownInRange(double dimension);

// Why the rulers in the fit may not show the line's straight part: they span less than a
// factor of 10, there are fewer than 5 of them, or the largest walks fewer than 5 steps.
std::vector<std::string> fitWarnings(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                                     const FitBand& band = std::nullopt);

// Said beside lengths in a unit.
inline constexpr MarkedText kUnitNote =
    marked("fit_report", "D ne ovisi o jedinici duljine: mjerilo množi sva ravnala istim brojem, "
                         "pa pravac samo pomiče, a nagib ostaje.");

} // namespace ravnalo
