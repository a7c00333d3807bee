#include "core/record/reference_text.h"

#include "core/numbers/numeric_conventions.h"
#include "core/record/fit_report.h"
#include "core/views/map_scale.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// How near the walk from the beginning must come to the true D to be said to give it.
constexpr double kMeetsTheTruth = 0.01;

std::string fixed(double value, int decimals, std::string_view separator) {
    return fixedText(value, decimals, separator);
}

std::string percent(double share, std::string_view separator) {
    return fixed(100.0 * share, 1, separator) + " %";
}

std::string rulerRange(double from, double to, std::string_view separator) {
    return fixed(from, 1, separator) + "\u2013" + fixed(to, 1, separator) + " px";
}

} // namespace

std::string traceSummary(const TracedLine& trace, double length,
                         const std::optional<MapScale>& scale, std::string_view separator) {
    std::string text = std::string("Trag: ") +
                       (trace.closed ? "zatvorena linija, " : "otvorena linija, ") +
                       integerText(static_cast<std::int64_t>(trace.points.size())) +
                       " točaka, duljina " + fixed(length, 1, separator) + " px slike";
    if (scale) {
        text += ", " + groundText(*scale, groundMetres(*scale, length), separator);
    }
    return text + ".";
}

std::vector<std::string> traceLines(const TracedLine& trace, const std::optional<MapScale>& scale,
                                    std::string_view separator) {
    std::vector<std::string> lines;
    lines.push_back(traceSummary(trace, lineLength(trace), scale, separator));
    const LineSource& source = trace.source;
    if (source.tracedAsLine) {
        lines.push_back("Linija je tanka pa nema svoj rub: praćena je kao nacrtana linija, od "
                        "kraja do kraja.");
    }
    if (source.edgeOfLine) {
        lines.push_back("Ovo je rub nacrtane linije; za samu liniju odaberite „Nacrtana linija“.");
    }
    if (source.coverage) {
        if (*source.coverage >= kWholeCoverage) {
            lines.push_back("Uz trag leži " + percent(*source.coverage, separator) +
                            " tamnih piksela linije.");
        } else {
            lines.push_back("Uz trag leži samo " + percent(*source.coverage, separator) +
                            " tamnih piksela linije: dio linije (ili onoga što je dodiruje) "
                            "trag ne prati.");
        }
    }
    if (source.deadEnds > 0) {
        lines.push_back("Trag ulazi u slijepe krakove linije i vraća se iz njih (" +
                        integerText(source.deadEnds) + ", ukupno " +
                        fixed(source.twice, 1, separator) + " px prijeđeno dvaput).");
    }
    return lines;
}

std::string straightPartText(const ReferenceSeries& series, std::string_view separator) {
    const StraightPart& straight = series.straight;
    const std::vector<FitPoint> points = series.bandPoints();
    if (points.size() < kLeastStraightPoints) {
        return "U pojasu je premalo ravnala (" +
               integerText(static_cast<std::int64_t>(points.size())) + ", a treba ih barem " +
               integerText(kLeastStraightPoints) + ") da bi se ocijenilo je li graf ravan";
    }
    if (straight.first && straight.fit && straight.last < points.size()) {
        return "D = " + fixed(straight.fit->dimension, 4, separator) + " za ravnala " +
               rulerRange(std::exp(points[*straight.first].x), std::exp(points[straight.last].x),
                          separator) +
               (straight.whole ? " (cijeli pojas: graf se ne savija)" : " (ravni dio grafa)");
    }
    std::string text = "Graf nema jednog ravnog dijela";
    if (straight.bend && straight.bend->significant) {
        text += ": savija se";
    }
    if (straight.pieces) {
        text += "; dva pravca: D = " + fixed(straight.pieces->first.dimension, 4, separator) +
                " ispod r ≈ " + fixed(straight.pieces->breakRuler, 1, separator) +
                " px, D = " + fixed(straight.pieces->second.dimension, 4, separator) + " iznad";
    }
    return text;
}

std::vector<std::string> referenceLines(const ReferenceSeries& series,
                                        const std::optional<ExampleShape>& example,
                                        std::string_view separator) {
    std::vector<std::string> lines;
    const RulerBand& band = series.band;
    if (band.largest > band.smallest) {
        const std::string from =
            series.mapFloor > 0.0
                ? "od nekoliko piksela, širine linije, razmaka točaka traga i " +
                      fixed(kMapDetailMetres * 1000.0, 1, separator) + " mm karte (" +
                      fixed(series.mapFloor, 1, separator) + " px)"
                : std::string("od nekoliko piksela, širine linije i razmaka točaka traga");
        lines.push_back("Pojas ravnala kojima se vjeruje: " +
                        rulerRange(band.smallest, band.largest, separator) + " (" + from +
                        " do ravnala s barem 10 koraka); ravnala izvan njega ne ulaze u pravac.");
    } else {
        lines.push_back("Nijedno ravnalo nije u pojasu kojem se vjeruje: trag je prekratak.");
    }
    if (series.estimate) {
        const DimensionEstimate& e = *series.estimate;
        lines.push_back("Referentni hod (" + integerText(series.starts) + " početaka, " +
                        integerText(e.fit.passes) +
                        " ravnala u pojasu): D = " + fixed(e.fit.dimension, 4, separator) +
                        std::string(rangeFlag(e.fit.dimension)) + ", 95 % interval " +
                        fixed(e.low, 4, separator) + "\u2013" + fixed(e.high, 4, separator) +
                        " (iz četvrtina linije i ostataka oko pravca).");
    } else if (series.walk.fit) {
        lines.push_back("Referentni hod (" + integerText(series.starts) +
                        " početaka): " + shortFitText(*series.walk.fit, separator) + ".");
    }
    lines.push_back(straightPartText(series, separator) + ".");
    std::string boxes = "Brojanje kutija: ";
    boxes += series.boxFit
                 ? "D = " + fixed(series.boxFit->dimension, 4, separator) + " (prosjek mreža)"
                 : std::string("nema pravca");
    if (series.boxCoverFit) {
        boxes +=
            ", D = " + fixed(series.boxCoverFit->dimension, 4, separator) + " (najmanji pokrov)";
    }
    lines.push_back(boxes + ".");
    double lowest = 3.0;
    double highest = 0.0;
    for (const LocalDimension& local : series.local) {
        if (local.fit) {
            lowest = std::min(lowest, local.fit->dimension);
            highest = std::max(highest, local.fit->dimension);
        }
    }
    if (highest > 0.0) {
        lines.push_back("Lokalni D duž traga (hod u prozoru od četvrtine traga): od " +
                        fixed(lowest, 2, separator) + " do " + fixed(highest, 2, separator) + ".");
    }
    if (example) {
        const KnownShape& shape = example->shape;
        std::string truth = shape.name + ", prava D = ";
        truth[0] =
            truth[0] >= 'a' && truth[0] <= 'z' ? static_cast<char>(truth[0] - 'a' + 'A') : truth[0];
        if (!shape.dimensionFormula.empty()) {
            truth += shape.dimensionFormula + " = ";
        }
        truth += fixed(shape.dimension, 4, separator) + ".";
        lines.push_back(truth);
        std::string rulers;
        std::vector<double> named = shape.rulers;
        std::sort(named.rbegin(), named.rend());
        for (const double r : named) {
            if (band.contains(r)) {
                rulers += (rulers.empty() ? "" : " / ") + fixed(r, 1, separator);
            }
        }
        if (!rulers.empty()) {
            std::string walk = "Ravnala koja pogađaju njezine vrhove: " + rulers + " px.";
            // Said to give the truth only where it does: a shape drawn at a finite order
            // (the dragon's boundary converges slowly) may not.
            const bool meets = series.fromBeginning && std::fabs(series.fromBeginning->dimension -
                                                                 shape.dimension) < kMeetsTheTruth;
            if (series.fromBeginning) {
                walk += " Jednim hodom od početka linije tim ravnalima D = " +
                        fixed(series.fromBeginning->dimension, 4, separator) +
                        (meets ? ": tim se hodom dobiva prava D."
                               : ": ni tim se hodom ne dobiva točno prava D (linija nacrtana "
                                 "do konačnog reda joj se tek približava).");
            }
            if (series.walk.fit) {
                walk += " Prosjek preko " + integerText(series.starts) +
                        " početaka daje D = " + fixed(series.walk.fit->dimension, 4, separator) +
                        (meets && series.walk.fit->dimension < shape.dimension
                             ? " jer hod koji ne počinje u vrhu siječe kutove."
                             : ".");
            }
            lines.push_back(walk);
        }
    }
    return lines;
}

} // namespace ravnalo
