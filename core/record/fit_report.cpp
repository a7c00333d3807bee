/*
 * Puts the results of a measurement into sentences for the user: the dimension from two passes,
 * the fitted line with its uncertainty, and warnings about a weak fit. The two-pass text is built
 * from the same cells a caller can ask for separately, and both fit texts share one range remark.
 * Numbers are formatted with the caller's separator first and then placed into translated
 * sentences, so a translation can reorder them. The functions only read what they are given.
 */
#include "core/record/fit_report.h"

#include "core/language/translation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace ravnalo {

namespace {

// The form for many is the key the catalogue knows; the forms for one and few are passed beside it
// for the Croatian text.
std::string degreesOfFreedom(int n) {
    return counted(markedCount("fit_report", "%n stupnjeva slobode"), n, "%n stupanj slobode",
                   "%n stupnja slobode");
}

} // namespace

// An empty value means "not yet": before the end, a missing pass or segment gives only a hint
// about what to do next. Once the measurement has ended the same faults give "ERROR" with their
// reason. A ratio not above one or a result out of range is an error at either time.
TwoPassCells twoPassCells(const TwoPassResult& result, bool ended, std::string_view separator) {
    switch (result.fault) {
    case EndFault::None:
        return {decimalText(result.dimension, separator), ""};
    case EndFault::NoPass:
        if (!ended) {
            return {"", translated("fit_report", "pokrenite n-tu iteraciju")};
        }
        break;
    case EndFault::NoFurtherPass:
        if (!ended) {
            return {"", translated("fit_report", "potrebna je (n+1)-va iteracija")};
        }
        break;
    case EndFault::PassWithoutSegment:
        if (!ended) {
            return {"", translated("fit_report",
                                   "obje posljednje iteracije trebaju barem jedan segment")};
        }
        break;
    case EndFault::RatioNotAboveOne:
    case EndFault::OutsideRange:
        break;
    }
    return {"ERROR", endFaultReason(result.fault)};
}

std::string twoPassText(const TwoPassResult& result, bool ended, std::string_view separator) {
    const TwoPassCells cells = twoPassCells(result, ended, separator);
    // The empty value is the sign of a result still to come, so its hint goes into a sentence of
    // its own instead of after "d = ".
    if (cells.value.empty()) {
        return filled(translated("fit_report", "d se još ne može izračunati: %1"), {cells.reason});
    }
    return "d = " + cells.value + (cells.reason.empty() ? "" : ": " + cells.reason);
}

bool shownInRange(double dimension) {
    // The digits shown, read back (whatever the locale): what the reader sees is judged.
    const std::string shown = fixedText(dimension, 4, ".");
    // Rounding can move a value across a limit: 0.99996 is shown as 1.0000 and judged as 1, and
    // 1.99996 is judged as 2. The "." above is needed because std::from_chars reads no other
    // separator.
    double value = dimension;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return dimensionInRange(value);
}

std::string rangeFlag(double dimension) {
    // A dimension that is not finite gets no remark; its text already reads NaN or Inf.
    return !std::isfinite(dimension) || shownInRange(dimension)
               ? std::string()
               : translated("fit_report", " (izvan 1 \u2264 D < 2: to nije dimenzija linije)");
}

std::string fitText(const RichardsonFit& fit, std::string_view separator) {
    std::string text = "D = " + fixedText(fit.dimension, 4, separator);
    text += rangeFlag(fit.dimension);
    if (fit.standardError && fit.confidence95) {
        // The line's slope and intercept use up two degrees of freedom, so six passes leave four.
        text += filled(
            translated("fit_report", " \u00B1 %1 (standardna pogreška), 95 % interval \u00B1 "
                                     "%2 (Student t, %3)"),
            {fixedText(*fit.standardError, 4, separator),
             fixedText(*fit.confidence95, 4, separator), degreesOfFreedom(fit.passes - 2)});
    } else {
        text += filled(translated("fit_report", ", pogreška %1 (pravac kroz dvije točke)"),
                       {translated(kNoErrorEstimate)});
    }
    text += ", R\u00B2 = " + fixedText(fit.rSquared, 4, separator);
    text += filled(translated("fit_report", ", prolaza: %1"), {integerText(fit.passes)});
    return text;
}

std::string shortFitText(const RichardsonFit& fit, std::string_view separator) {
    std::string text = "D = " + fixedText(fit.dimension, 4, separator);
    text += rangeFlag(fit.dimension);
    // The short form gives the 95 % interval alone, without the standard error or the number of
    // passes, so only that value has to be present.
    if (fit.confidence95) {
        text += " \u00B1 " + fixedText(*fit.confidence95, 4, separator) + " (95 %)";
    } else {
        text += filled(translated("fit_report", ", pogreška %1"), {translated(kNoErrorEstimate)});
    }
    return text + ", R\u00B2 = " + fixedText(fit.rSquared, 4, separator);
}

std::vector<std::string> fitWarnings(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                                     const FitBand& band) {
    // No line, nothing to warn of; known at once for passes of one ruler.
    if (oneRulerInFit(passes, ticks, band)) {
        return {};
    }
    // Exclusions run parallel to the passes: entry i tells whether pass i takes part in the line.
    const std::vector<FitExclusion> exclusions = fitExclusions(passes, ticks, band);
    // On the picture: passes begun on views of other scales have rulers of their own.
    std::set<double> rulers;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (exclusions[i] == FitExclusion::None) {
            // The set keeps each ruler once and in order, so repeated passes with one ruler do not
            // count as more, and its two ends are the smallest and the largest.
            rulers.insert(rulerOnPicture(passes[i]));
        }
    }
    std::vector<std::string> warnings;
    if (rulers.size() < 2) {
        return warnings;
    }
    const double smallest = *rulers.begin();
    const double largest = *rulers.rbegin();
    // Rulers from 12 to 100 px draw the warning, since 100 is below 120; from 10 to 100 px they do
    // not.
    if (largest < 10 * smallest) {
        warnings.push_back(
            filled(translated("fit_report", "ravnala u pravcu (od %1 do %2 px) pokrivaju "
                                            "manje od faktora 10: pravac možda ne pokazuje "
                                            "ravni dio grafa"),
                   {integerText(toLong(smallest)), integerText(toLong(largest))}));
    }
    if (rulers.size() < 5) {
        warnings.push_back(filled(
            translated("fit_report", "u pravcu su samo %1, a za pouzdan nagib potrebno ih je "
                                     "barem 5"),
            {counted(markedCount("fit_report", "%n različitih ravnala"),
                     static_cast<int>(rulers.size()), "%n ravnalo", "%n različita ravnala")}));
    }
    // The number of segments is one less than the number of points. When several passes used the
    // largest ruler, the one with the most segments counts, so a single pass of six points is
    // enough to avoid the warning.
    std::size_t mostSteps = 0;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        // Exact comparison of doubles works here because `largest` is itself one of the values
        // rulerOnPicture gave for these passes.
        if (exclusions[i] == FitExclusion::None && rulerOnPicture(passes[i]) == largest) {
            mostSteps = std::max(mostSteps, passes[i].points.size() - 1);
        }
    }
    if (mostSteps < 5) {
        warnings.push_back(
            filled(translated("fit_report",
                              "najveće ravnalo (%1 px) ima samo %2, manje od 5: taj broj jako "
                              "ovisi o tome gdje hod počinje"),
                   {integerText(toLong(largest)),
                    counted(markedCount("fit_report", "%n segmenata"),
                            static_cast<std::int64_t>(mostSteps), "%n segment", "%n segmenta")}));
    }
    return warnings;
}

} // namespace ravnalo
