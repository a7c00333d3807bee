#include "core/lab_record.h"

#include <cmath>

namespace ravnalo {

namespace {

constexpr std::string_view kPassHeader[] = {"Prolaz", "Ravnalo r (px)", "Točaka", "Segmenata N",
                                            "Duljina N \u00B7 r (px)"};

void appendRow(std::string& text, std::string_view field,
               std::initializer_list<std::string> cells) {
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first) {
            text += field;
        }
        text += cell;
        first = false;
    }
    text += '\n';
}

// Pass table and results, fields separated by `field`.
std::string summary(const MeasureState& state, std::string_view field,
                    std::string_view decimalSeparator) {
    std::string text;
    appendRow(text, field, {"S", integerText(state.ratioS)});
    appendRow(text, field,
              {std::string(kPassHeader[0]), std::string(kPassHeader[1]),
               std::string(kPassHeader[2]), std::string(kPassHeader[3]),
               std::string(kPassHeader[4])});
    for (const PassSummary& pass : passSummaries(state)) {
        appendRow(text, field,
                  {integerText(pass.number), integerText(pass.ruler), integerText(pass.points),
                   integerText(pass.segments), integerText(pass.walked)});
    }
    appendRow(text, field,
              {"d (dvije posljednje iteracije)",
               dimensionLine(lastTwoPasses(state), decimalSeparator).substr(4)});
    const std::optional<RichardsonFit> fit = fitRichardson(state.passes);
    const auto number = [&](double value) {
        return fit ? decimalText(value, decimalSeparator) : std::string();
    };
    appendRow(text, field, {"D (Richardsonov pravac)", number(fit ? fit->dimension : 0)});
    // Two passes lie on their own line: their scatter gives no error to state.
    const std::string error = !fit                 ? std::string()
                              : fit->standardError ? number(*fit->standardError)
                                                   : std::string(kNoErrorEstimate);
    appendRow(text, field, {"Standardna pogreška D", error});
    appendRow(text, field, {"R\u00B2", number(fit ? fit->rSquared : 0)});
    appendRow(text, field, {"Prolaza u pravcu", fit ? integerText(fit->passes) : "0"});
    return text;
}

} // namespace

std::vector<PassSummary> passSummaries(const MeasureState& state) {
    std::vector<PassSummary> rows;
    int number = 0;
    for (const PassRecord& pass : state.passes) {
        const int points = static_cast<int>(pass.points.size());
        const int segments = points > 0 ? points - 1 : 0;
        rows.push_back(PassSummary{++number, pass.ruler, points, segments,
                                   std::int64_t{segments} * pass.ruler});
    }
    return rows;
}

TwoPassResult lastTwoPasses(const MeasureState& state) {
    return twoPassResult(state.countN, state.pointCount, state.ratioS, state.passes.size());
}

std::optional<double> walkedRatioOffS(const MeasureState& state) {
    if (state.passes.size() < 2 || state.ratioS == 0) {
        return std::nullopt;
    }
    const double earlier = state.passes[state.passes.size() - 2].ruler;
    const double last = state.passes.back().ruler;
    if (last == 0.0) {
        return std::nullopt;
    }
    const double walked = earlier / last;
    if (std::fabs(walked / state.ratioS - 1.0) <= 0.01) {
        return std::nullopt;
    }
    return walked;
}

std::string recordTable(const MeasureState& state, std::string_view decimalSeparator) {
    return summary(state, "\t", decimalSeparator);
}

std::string recordCsv(const MeasureState& state, std::string_view decimalSeparator) {
    std::string text = summary(state, ";", decimalSeparator);
    text += '\n';
    appendRow(text, ";", {"Prolaz", "Ravnalo r (px)", "Točka", "x", "y"});
    int number = 0;
    for (const PassRecord& pass : state.passes) {
        ++number;
        int point = 0;
        for (const WalkPoint& p : pass.points) {
            appendRow(text, ";",
                      {integerText(number), integerText(pass.ruler), integerText(++point),
                       integerText(p.x), integerText(p.y)});
        }
    }
    return text;
}

} // namespace ravnalo
