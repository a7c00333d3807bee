#pragma once
// What the trace and its reference walk say, in sentences: for the results window and the
// command line alike. Each sentence a line; numbers with the user's decimal separator.

#include "core/record/example_shapes.h"
#include "core/record/reference_report.h"
#include "core/views/map_scale_value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

// Below this share of its dark pixels near the trace, a drawn line is said not to be
// traced whole.
inline constexpr double kWholeCoverage = 0.98;

// "Trag: zatvorena linija, 4097 točaka, duljina 3360,0 px slike, 12,34 km.": its length in
// the picture's pixels (measured once by the caller), and with a scale in its unit.
std::string traceSummary(const TracedLine& trace, double length,
                         const std::optional<MapScale>& scale, std::string_view decimalSeparator);

// The trace: the summary first, then how much of the drawn line lies near it and what the
// tracer found.
std::vector<std::string> traceLines(const TracedLine& trace, const std::optional<MapScale>& scale,
                                    std::string_view decimalSeparator);

// The reference walk: the band, D with its interval, the straight part or the bend, box
// counting, local D, and for an example its true D and the walk that meets it.
std::vector<std::string> referenceLines(const ReferenceSeries& series,
                                        const std::optional<ExampleShape>& example,
                                        std::string_view decimalSeparator);

// "D = 1,2619 za ravnala 3,0–96,1 px", or that the plot shows no single straight part.
std::string straightPartText(const ReferenceSeries& series, std::string_view decimalSeparator);

} // namespace ravnalo
