/*
 * Turns a finished trace and its reference walk into translated sentences, one string each.
 * traceLines opens with traceSummary and adds a sentence for each finding the tracer recorded;
 * referenceLines goes through the ruler band, the fitted dimensions and the example's known shape,
 * and takes one sentence from straightPartText. The fits come ready made in the series, so the
 * work here is choosing: an optional result that is absent drops its sentence or selects another
 * wording. Templates are translated first and filled afterwards, so the order of the arguments
 * must match the numbered places in the text.
 */
#include "core/record/reference_text.h"

#include "core/language/translation.h"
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

// Takes a share of one, not a percentage: 0.984 becomes "98.4 %" when the separator is a point.
std::string percent(double share, std::string_view separator) {
    return fixed(100.0 * share, 1, separator) + " %";
}

// Both ends are rulers in picture pixels, not their logarithms; callers holding fit points must
// convert first.
std::string rulerRange(double from, double to, std::string_view separator) {
    return fixed(from, 1, separator) + "\u2013" + fixed(to, 1, separator) + " px";
}

} // namespace

std::string traceSummary(const TracedLine& trace, double length,
                         const std::optional<MapScale>& scale, std::string_view separator) {
    std::string text = filled(
        trace.closed
            ? translated("reference_text", "Trag: zatvorena linija, %1 točaka, duljina %2 px slike")
            : translated("reference_text", "Trag: otvorena linija, %1 točaka, duljina %2 px slike"),
        {integerText(static_cast<std::int64_t>(trace.points.size())), fixed(length, 1, separator)});
    // The ground length continues the same sentence, which is why the full stop is added only at
    // the return.
    if (scale) {
        text += ", " + groundText(*scale, groundMetres(*scale, length), separator);
    }
    return text + ".";
}

// The line is measured once here and its length handed to traceSummary, which does no measuring of
// its own. The findings below are independent tests, so several of their sentences can follow one
// summary.
std::vector<std::string> traceLines(const TracedLine& trace, const std::optional<MapScale>& scale,
                                    std::string_view separator) {
    std::vector<std::string> lines;
    lines.push_back(traceSummary(trace, lineLength(trace), scale, separator));
    const LineSource& source = trace.source;
    if (source.tracedAsLine) {
        lines.push_back(translated("reference_text",
                                   "Linija je tanka pa nema svoj rub: praćena je kao "
                                   "nacrtana linija, od kraja do kraja."));
    }
    if (source.edgeOfLine) {
        lines.push_back(
            translated("reference_text",
                       "Ovo je rub nacrtane linije; za samu liniju odaberite „Nacrtana linija“."));
    }
    // Without a coverage value neither sentence is written, and a share of exactly kWholeCoverage
    // counts as whole. The test uses the unrounded share: 0.9796 falls below 0.98 and gets the
    // second wording, although it is printed as 98.0 %.
    if (source.coverage) {
        if (*source.coverage >= kWholeCoverage) {
            lines.push_back(
                filled(translated("reference_text", "Uz trag leži %1 tamnih piksela linije."),
                       {percent(*source.coverage, separator)}));
        } else {
            lines.push_back(
                filled(translated("reference_text",
                                  "Uz trag leži samo %1 tamnih piksela linije: dio linije "
                                  "(ili onoga što je dodiruje) trag ne prati."),
                       {percent(*source.coverage, separator)}));
        }
    }
    if (source.deadEnds > 0) {
        lines.push_back(
            filled(translated("reference_text", "Trag ulazi u slijepe krakove linije i vraća se "
                                                "iz njih (%1, ukupno %2 px prijeđeno dvaput)."),
                   {integerText(source.deadEnds), fixed(source.twice, 1, separator)}));
    }
    return lines;
}

// Tries three answers in order: too few points in the band to judge, one straight part with its D,
// or no single straight part. The text comes back without a full stop, which referenceLines adds.
std::string straightPartText(const ReferenceSeries& series, std::string_view separator) {
    const StraightPart& straight = series.straight;
    const std::vector<FitPoint> points = series.bandPoints();
    if (points.size() < kLeastStraightPoints) {
        return filled(translated("reference_text",
                                 "U pojasu je premalo ravnala (%1, a treba ih barem %2) "
                                 "da bi se ocijenilo je li graf ravan"),
                      {integerText(static_cast<std::int64_t>(points.size())),
                       integerText(kLeastStraightPoints)});
    }
    // Both indices count within the band's points, not the whole series, and last is inclusive, so
    // it must stay below the size. Testing last covers first as well, as long as first does not
    // exceed it.
    if (straight.first && straight.fit && straight.last < points.size()) {
        // The points carry the natural logarithm of the ruler in x, so exp brings back pixels: an
        // x of 1.0986 is printed as 3.0.
        return filled(straight.whole
                          ? translated("reference_text",
                                       "D = %1 za ravnala %2 (cijeli pojas: graf se ne "
                                       "savija)")
                          : translated("reference_text", "D = %1 za ravnala %2 (ravni dio grafa)"),
                      {fixed(straight.fit->dimension, 4, separator),
                       rulerRange(std::exp(points[*straight.first].x),
                                  std::exp(points[straight.last].x), separator)});
    }
    // The rest is added piece by piece. The bend is named only when it is significant, while the
    // two lines are given whenever they were fitted, even if no bend was named.
    std::string text = translated("reference_text", "Graf nema jednog ravnog dijela");
    if (straight.bend && straight.bend->significant) {
        text += translated("reference_text", ": savija se");
    }
    if (straight.pieces) {
        text += filled(
            translated("reference_text", "; dva pravca: D = %1 ispod r ≈ %2 px, D = %3 iznad"),
            {fixed(straight.pieces->first.dimension, 4, separator),
             fixed(straight.pieces->breakRuler, 1, separator),
             fixed(straight.pieces->second.dimension, 4, separator)});
    }
    return text;
}

// At least three lines come back, on the band, the straight part and box counting, since each of
// these has a wording for a missing result. The others appear only when their data is there.
std::vector<std::string> referenceLines(const ReferenceSeries& series,
                                        const std::optional<ExampleShape>& example,
                                        std::string_view separator) {
    std::vector<std::string> lines;
    const RulerBand& band = series.band;
    // A band whose two ends coincide counts as empty, just like one whose ends are reversed.
    if (band.largest > band.smallest) {
        // A mapFloor above zero means the map's own detail also limits the smallest ruler, so it
        // is listed with the other limits. The constant is in metres, hence the factor of 1000 for
        // millimetres.
        const std::string from =
            series.mapFloor > 0.0
                ? filled(translated("reference_text",
                                    "od nekoliko piksela, širine linije, razmaka točaka "
                                    "traga i %1 mm karte (%2 px)"),
                         {fixed(kMapDetailMetres * 1000.0, 1, separator),
                          fixed(series.mapFloor, 1, separator)})
                : translated("reference_text",
                             "od nekoliko piksela, širine linije i razmaka točaka traga");
        lines.push_back(
            filled(translated("reference_text", "Pojas ravnala kojima se vjeruje: %1 (%2 do "
                                                "ravnala s barem 10 koraka); ravnala izvan "
                                                "njega ne ulaze u pravac."),
                   {rulerRange(band.smallest, band.largest, separator), from}));
    } else {
        lines.push_back(
            translated("reference_text",
                       "Nijedno ravnalo nije u pojasu kojem se vjeruje: trag je prekratak."));
    }
    // The estimate is preferred because it brings an interval; the plain fit stands in only
    // without it, and with neither the line is left out.
    if (series.estimate) {
        const DimensionEstimate& e = *series.estimate;
        // The flag follows D directly, with no space in the template between %3 and %4, so any
        // spacing has to come from rangeFlag.
        lines.push_back(
            filled(translated("reference_text",
                              "Referentni hod (%1 početaka, %2 ravnala u pojasu): D = %3%4, "
                              "95 % interval %5\u2013%6 (iz šesnaestina linije i ostataka oko "
                              "pravca)."),
                   {integerText(series.starts), integerText(e.fit.passes),
                    fixed(e.fit.dimension, 4, separator), rangeFlag(e.fit.dimension),
                    fixed(e.low, 4, separator), fixed(e.high, 4, separator)}));
    } else if (series.walk.fit) {
        lines.push_back(
            filled(translated("reference_text", "Referentni hod (%1 početaka): %2."),
                   {integerText(series.starts), shortFitText(*series.walk.fit, separator)}));
    }
    lines.push_back(straightPartText(series, separator) + ".");
    // The grid average is reported even when it is missing, whereas the smallest cover is
    // mentioned only when it has a fit.
    std::string boxes = translated("reference_text", "Brojanje kutija: ");
    boxes += series.boxFit ? filled(translated("reference_text", "D = %1 (prosjek mreža)"),
                                    {fixed(series.boxFit->dimension, 4, separator)})
                           : translated("reference_text", "nema pravca");
    if (series.boxCoverFit) {
        boxes += filled(translated("reference_text", ", D = %1 (najmanji pokrov)"),
                        {fixed(series.boxCoverFit->dimension, 4, separator)});
    }
    lines.push_back(boxes + ".");
    // The starting values are deliberately the wrong way round, so that the first fit replaces
    // both: 1.21 gives min(3.0, 1.21) and max(0.0, 1.21). If no window has a fit, highest stays 0
    // and the test after the loop drops the line.
    double lowest = 3.0;
    double highest = 0.0;
    for (const LocalDimension& local : series.local) {
        if (local.fit) {
            lowest = std::min(lowest, local.fit->dimension);
            highest = std::max(highest, local.fit->dimension);
        }
    }
    if (highest > 0.0) {
        lines.push_back(filled(translated("reference_text", "Lokalni D duž traga (hod u prozoru od "
                                                            "četvrtine traga): od %1 do %2."),
                               {fixed(lowest, 2, separator), fixed(highest, 2, separator)}));
    }
    if (example) {
        const KnownShape& shape = example->shape;
        std::string truth = filled(translated("reference_text", "%1, prava D = "), {shape.name});
        // Only a plain a to z is raised, as in "k" to "K". A name starting with a letter such as
        // "š" stays as it is, because its first UTF-8 byte lies outside that range.
        truth[0] =
            truth[0] >= 'a' && truth[0] <= 'z' ? static_cast<char>(truth[0] - 'a' + 'A') : truth[0];
        // With a formula the sentence shows both forms, for example "D = log 4 / log 3 = 1.2619."
        if (!shape.dimensionFormula.empty()) {
            truth += shape.dimensionFormula + " = ";
        }
        truth += fixed(shape.dimension, 4, separator) + ".";
        lines.push_back(truth);
        std::string rulers;
        std::vector<double> named = shape.rulers;
        // Sorting through reverse iterators puts the largest ruler first; it works on a copy
        // because the example is const.
        std::sort(named.rbegin(), named.rend());
        for (const double r : named) {
            // Rulers outside the band are skipped: 27, 9 and 3 in a band from 5 to 40 give "27.0 /
            // 9.0". If none is left, everything about the walk with these rulers is dropped too.
            if (band.contains(r)) {
                rulers += (rulers.empty() ? "" : " / ") + fixed(r, 1, separator);
            }
        }
        if (!rulers.empty()) {
            std::string walk =
                filled(translated("reference_text", "Ravnala koja pogađaju njezine vrhove: %1 px."),
                       {rulers});
            // Said to give the truth only where it does: a shape drawn at a finite order
            // (the dragon's boundary converges slowly) may not.
            const bool meets = series.fromBeginning && std::fabs(series.fromBeginning->dimension -
                                                                 shape.dimension) < kMeetsTheTruth;
            // For a true D of 1.2619, a walk giving 1.2675 is 0.0056 away and meets it; one giving
            // 1.2750 is 0.0131 away and gets the cautious wording.
            if (series.fromBeginning) {
                walk += filled(meets ? translated("reference_text",
                                                  " Jednim hodom od početka linije tim ravnalima "
                                                  "D = %1: tim se hodom dobiva prava D.")
                                     : translated("reference_text",
                                                  " Jednim hodom od početka linije tim ravnalima "
                                                  "D = %1: ni tim se hodom ne dobiva točno prava D "
                                                  "(linija nacrtana do konačnog reda joj se tek "
                                                  "približava)."),
                               {fixed(series.fromBeginning->dimension, 4, separator)});
            }
            // Cut corners are offered as the reason only when the walk from the beginning meets
            // the true D and the average lies below it. In other cases the average is stated
            // without a cause.
            if (series.walk.fit) {
                walk += filled(
                    meets && series.walk.fit->dimension < shape.dimension
                        ? translated("reference_text", " Prosjek preko %1 početaka daje D = %2 "
                                                       "jer hod koji ne počinje u vrhu siječe "
                                                       "kutove.")
                        : translated("reference_text", " Prosjek preko %1 početaka daje D = %2."),
                    {integerText(series.starts), fixed(series.walk.fit->dimension, 4, separator)});
            }
            lines.push_back(walk);
        }
    }
    return lines;
}

} // namespace ravnalo
