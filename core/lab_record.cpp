/*
 * Writes a measurement out as separated text: a table of passes, then the results, and for CSV the
 * captured points as well. recordTable and recordCsv share summary and differ in the separator
 * they hand it, so both carry the same rows in the same order. Rows pass through appendRow, which
 * joins cells and ends the line, while the numbers come from passSummaries, lastTwoPasses and
 * fitRichardson. The state is read and not changed.
 */
#include "core/lab_record.h"

#include <cmath>
#include <type_traits>

namespace ravnalo {

namespace {

// Cells are written as they are, without quoting, so a cell's text must not hold the separator or
// a line break.
template <typename Cells>
void appendRow(std::string& text, std::string_view field, const Cells& cells) {
    bool first = true;
    for (const auto& cell : cells) {
        if (!first) {
            text += field;
        }
        // Decided at compile time by the cell's type; += with an integer would append a single
        // character in place of its digits.
        if constexpr (std::is_integral_v<std::decay_t<decltype(cell)>>) {
            appendInteger(text, cell);
        } else {
            text += cell;
        }
        first = false;
    }
    text += '\n';
}

// A braced list gives the template nothing to deduce Cells from, so this overload takes it. Naming
// the type in the call picks the template and keeps the overload from calling itself.
void appendRow(std::string& text, std::string_view field,
               std::initializer_list<std::string_view> cells) {
    appendRow<std::initializer_list<std::string_view>>(text, field, cells);
}

// Pass table and results, fields separated by `field`.
std::string summary(const MeasureState& state, std::string_view field,
                    std::string_view decimalSeparator) {
    std::string text;
    appendRow(text, field, {"S", integerText(state.ratioS)});
    appendRow(text, field, kPassColumns);
    for (const PassSummary& pass : passSummaries(state)) {
        appendRow(text, field, passCells(pass));
    }
    appendRow(
        text, field,
        {"d (dvije posljednje iteracije)", dimensionValue(lastTwoPasses(state), decimalSeparator)});
    const std::optional<RichardsonFit> fit = fitRichardson(state.passes);
    // Without a fit the cell is left blank but its row is still written, so the results keep their
    // places.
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

std::array<std::int64_t, kPassColumns.size()> passCells(const PassSummary& pass) {
    return {pass.number, pass.ruler, pass.points, pass.segments, pass.walked};
}

PassSummary passSummary(const PassRecord& pass, int number) {
    const int points = static_cast<int>(pass.points.size());
    const int segments = points > 0 ? points - 1 : 0;
    // Widened to 64 bits before multiplying, so that a long walk does not overflow int. Five
    // points with a 10 px ruler give 4 segments and 40 px.
    return PassSummary{number, pass.ruler, points, segments, std::int64_t{segments} * pass.ruler};
}

std::vector<PassSummary> passSummaries(const MeasureState& state) {
    std::vector<PassSummary> rows;
    rows.reserve(state.passes.size());
    for (const PassRecord& pass : state.passes) {
        rows.push_back(passSummary(pass, static_cast<int>(rows.size()) + 1));
    }
    return rows;
}

TwoPassResult lastTwoPasses(const MeasureState& state) {
    return twoPassResult(state.countN, state.pointCount, state.ratioS, state.passes.size());
}

std::optional<double> walkedRatioOffS(const MeasureState& state) {
    // Two passes are needed for size() - 2 to be a valid index, and S is a divisor further down.
    if (state.passes.size() < 2 || state.ratioS == 0) {
        return std::nullopt;
    }
    // Held as doubles so that the ratio is not cut to a whole number.
    const double earlier = state.passes[state.passes.size() - 2].ruler;
    const double last = state.passes.back().ruler;
    if (last == 0.0) {
        return std::nullopt;
    }
    const double walked = earlier / last;
    // With S = 3, rulers 200 and 67 give 2.985, within 1 %, and nothing is returned; 10 and 3 give
    // 3.33, which is.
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
    // An empty line sets the points' table apart from the results.
    text += '\n';
    // Each point under the pass it belongs to, named as in the pass table.
    appendRow(text, ";", {kPassColumns[0], kPassColumns[1], "Točka", "x", "y"});
    std::int64_t number = 0;
    for (const PassRecord& pass : state.passes) {
        // Counted before the points are looked at, so a pass without points writes no rows but
        // keeps its number, in step with passSummaries.
        ++number;
        std::int64_t point = 0;
        for (const WalkPoint& p : pass.points) {
            appendRow(text, ";",
                      std::array<std::int64_t, 5>{number, pass.ruler, ++point, p.x, p.y});
        }
    }
    return text;
}

} // namespace ravnalo
