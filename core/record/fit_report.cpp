#include "core/record/fit_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace ravnalo {

namespace {

// A count with its noun in the form Croatian gives it: 1 stupanj, 3 stupnja, 5 stupnjeva.
std::string counted(std::int64_t n, const char* one, const char* few, const char* many) {
    const std::int64_t lastTwo = n % 100;
    const std::int64_t last = n % 10;
    const char* word = (last == 1 && lastTwo != 11)                                 ? one
                       : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) ? few
                                                                                    : many;
    return integerText(n) + " " + word;
}

std::string degreesOfFreedom(int n) {
    return counted(n, "stupanj", "stupnja", "stupnjeva") + " slobode";
}

} // namespace

TwoPassCells twoPassCells(const TwoPassResult& result, bool ended, std::string_view separator) {
    switch (result.fault) {
    case EndFault::None:
        return {decimalText(result.dimension, separator), ""};
    case EndFault::NoPass:
        if (!ended) {
            return {"", "pokrenite n-tu iteraciju"};
        }
        break;
    case EndFault::NoFurtherPass:
        if (!ended) {
            return {"", "potrebna je (n+1)-va iteracija"};
        }
        break;
    case EndFault::PassWithoutSegment:
        if (!ended) {
            return {"", "obje posljednje iteracije trebaju barem jedan segment"};
        }
        break;
    case EndFault::RatioNotAboveOne:
    case EndFault::OutsideRange:
        break;
    }
    return {"ERROR", std::string(endFaultReason(result.fault))};
}

std::string twoPassText(const TwoPassResult& result, bool ended, std::string_view separator) {
    const TwoPassCells cells = twoPassCells(result, ended, separator);
    if (cells.value.empty()) {
        return "d se još ne može izračunati: " + cells.reason;
    }
    return "d = " + cells.value + (cells.reason.empty() ? "" : ": " + cells.reason);
}

bool shownInRange(double dimension) {
    // The digits shown, read back (whatever the locale): what the reader sees is judged.
    const std::string shown = fixedText(dimension, 4, ".");
    double value = dimension;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return dimensionInRange(value);
}

std::string_view rangeFlag(double dimension) {
    return !std::isfinite(dimension) || shownInRange(dimension)
               ? std::string_view()
               : std::string_view(" (izvan 1 \u2264 D < 2: to nije "
                                  "dimenzija linije)");
}

std::string fitText(const RichardsonFit& fit, std::string_view separator) {
    std::string text = "D = " + fixedText(fit.dimension, 4, separator);
    text += rangeFlag(fit.dimension);
    if (fit.standardError && fit.confidence95) {
        text += " \u00B1 " + fixedText(*fit.standardError, 4, separator) +
                " (standardna pogreška), 95 % interval \u00B1 " +
                fixedText(*fit.confidence95, 4, separator) + " (Student t, " +
                degreesOfFreedom(fit.passes - 2) + ")";
    } else {
        text += ", pogreška ";
        text += kNoErrorEstimate;
        text += " (pravac kroz dvije točke)";
    }
    text += ", R\u00B2 = " + fixedText(fit.rSquared, 4, separator);
    text += ", prolaza: " + integerText(fit.passes);
    return text;
}

std::string shortFitText(const RichardsonFit& fit, std::string_view separator) {
    std::string text = "D = " + fixedText(fit.dimension, 4, separator);
    text += rangeFlag(fit.dimension);
    if (fit.confidence95) {
        text += " \u00B1 " + fixedText(*fit.confidence95, 4, separator) + " (95 %)";
    } else {
        text += ", pogreška ";
        text += kNoErrorEstimate;
    }
    return text + ", R\u00B2 = " + fixedText(fit.rSquared, 4, separator);
}

std::vector<std::string> fitWarnings(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                                     const FitBand& band) {
    // No line, nothing to warn of; known at once for passes of one ruler.
    if (oneRulerInFit(passes, ticks, band)) {
        return {};
    }
    const std::vector<FitExclusion> exclusions = fitExclusions(passes, ticks, band);
    // On the picture: passes begun on views of other scales have rulers of their own.
    std::set<double> rulers;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (exclusions[i] == FitExclusion::None) {
            rulers.insert(rulerOnPicture(passes[i]));
        }
    }
    std::vector<std::string> warnings;
    if (rulers.size() < 2) {
        return warnings;
    }
    const double smallest = *rulers.begin();
    const double largest = *rulers.rbegin();
    if (largest < 10 * smallest) {
        warnings.push_back("ravnala u pravcu (od " + integerText(toLong(smallest)) + " do " +
                           integerText(toLong(largest)) +
                           " px) pokrivaju manje od faktora 10: pravac možda ne pokazuje "
                           "ravni dio grafa");
    }
    if (rulers.size() < 5) {
        warnings.push_back("u pravcu su samo " +
                           counted(static_cast<int>(rulers.size()), "ravnalo", "različita ravnala",
                                   "različitih ravnala") +
                           ", a za pouzdan nagib potrebno ih je barem 5");
    }
    std::size_t mostSteps = 0;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (exclusions[i] == FitExclusion::None && rulerOnPicture(passes[i]) == largest) {
            mostSteps = std::max(mostSteps, passes[i].points.size() - 1);
        }
    }
    if (mostSteps < 5) {
        warnings.push_back(
            "najveće ravnalo (" + integerText(toLong(largest)) + " px) ima samo " +
            counted(static_cast<std::int64_t>(mostSteps), "segment", "segmenta", "segmenata") +
            ", manje od 5: taj broj jako ovisi o tome gdje hod počinje");
    }
    return warnings;
}

} // namespace ravnalo
