/*
 * Works out one row of values per pass and writes it as text, cell by cell. passColumns fixes
 * which columns appear and in what order; headers and cells are then looked up by the same
 * PassColumn value, so the two stay aligned. passRow does the arithmetic once, and cellText and
 * shownCellText only format its result, which keeps the copies and the window on the same numbers.
 * What depends on a scale, a trace or an earlier pass is optional in the row and comes out as an
 * empty cell when absent.
 */
#include "core/record/pass_rows.h"

#include "core/language/translation.h"
#include "core/views/map_scale.h"

#include <cmath>

namespace ravnalo {

namespace {

TwoPassResult twoPassOf(const FinishedMeasurement& m) {
    return twoPassResult(m.twoPass.pointsN, m.twoPass.pointsN1, m.twoPass.ratioS, m.passes.size());
}

std::string number(double value, std::string_view separator) {
    return decimalText(value, separator);
}

} // namespace

MeasurementParts partsOf(const FinishedMeasurement& m) {
    // The values are positional and must follow the member order of MeasurementParts. Passes,
    // picture, view, scale, ticks and trace are bound by reference, so m must outlive the result;
    // the two-pass result is worked out here and held by value.
    return MeasurementParts{m.passes, m.picture,        m.view,       m.scale, m.fitIncluded,
                            m.trace,  m.twoPass.ratioS, twoPassOf(m), true};
}

std::vector<PassColumn> passColumns(bool withScale, bool withTrace) {
    using C = PassColumn;
    // The order of insertion is the order of the table from left to right, with each unit column
    // right after its picture-pixel twin. There are 10 columns at least, 2 more with a scale and 3
    // more with a trace.
    std::vector<C> columns = {C::Number, C::Ruler, C::RulerOnPicture};
    if (withScale) {
        columns.push_back(C::RulerInUnit);
    }
    columns.insert(columns.end(), {C::Points, C::Segments, C::Walked, C::WalkedOnPicture});
    if (withScale) {
        columns.push_back(C::WalkedInUnit);
    }
    columns.insert(columns.end(), {C::InFit, C::LocalDimension, C::Outside});
    if (withTrace) {
        columns.insert(columns.end(), {C::ReferenceSteps, C::Difference, C::Remainder});
    }
    return columns;
}

std::vector<PassColumn> passColumns(const MeasurementParts& measurement) {
    return passColumns(measurement.scale.has_value(), measurement.trace.has_value());
}

std::string columnHeader(PassColumn column, const std::optional<MapScale>& scale) {
    // The fallback only gives the unit headers some text when there is no scale; passColumns
    // leaves those columns out then.
    const std::string unit = scale ? std::string(unitName(*scale)) : std::string("km");
    switch (column) {
    case PassColumn::Number:
        return translated("pass_rows", "Prolaz");
    case PassColumn::Ruler:
        return translated("pass_rows", "Ravnalo r (px)");
    case PassColumn::RulerOnPicture:
        return translated("pass_rows", "r na slici (px)");
    case PassColumn::RulerInUnit:
        return filled(translated("pass_rows", "r (%1)"), {unit});
    case PassColumn::Points:
        return translated("pass_rows", "Točaka");
    case PassColumn::Segments:
        return translated("pass_rows", "Segmenata N");
    case PassColumn::Walked:
        return translated("pass_rows", "Duljina N \u00B7 r (px)");
    case PassColumn::WalkedOnPicture:
        return translated("pass_rows", "N \u00B7 r na slici (px)");
    case PassColumn::WalkedInUnit:
        return filled(translated("pass_rows", "N \u00B7 r (%1)"), {unit});
    case PassColumn::InFit:
        return translated("pass_rows", "U pravcu");
    case PassColumn::LocalDimension:
        return translated("pass_rows", "Lokalni D");
    case PassColumn::Outside:
        return translated("pass_rows", "Izvan slike");
    case PassColumn::ReferenceSteps:
        return translated("pass_rows", "Referentni N");
    case PassColumn::Difference:
        return translated("pass_rows", "N \u2212 referentni N");
    case PassColumn::Remainder:
        return translated("pass_rows", "Ostatak f");
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler that
    // checks switches can point out a column added without a header.
    return "";
}

PassRow passRow(const MeasurementParts& m, std::size_t index,
                const std::optional<HandComparison>& comparison, const FitBand& band) {
    const PassRecord& pass = m.passes[index];
    // Value-initialised, so the optional fields stay empty unless a line below sets them.
    PassRow row{};
    row.number = static_cast<int>(index) + 1;
    row.ruler = pass.ruler;
    row.points = static_cast<int>(pass.points.size());
    // A pass without points has 0 segments, not -1.
    row.segments = row.points > 0 ? row.points - 1 : 0;
    // Widened to 64 bits before multiplying: 100000 segments of ruler 30000 make 3000000000, more
    // than a 32-bit int holds.
    row.walked = std::int64_t{row.segments} * pass.ruler;
    row.rulerOnPicture = rulerOnPicture(pass);
    // Multiplies the ruler already scaled to the picture: ruler 10 at scale 2.5 with 4 segments
    // gives 100 here and 40 in walked.
    row.walkedOnPicture = row.segments * row.rulerOnPicture;
    if (m.scale) {
        // Two conversions in a row: picture pixels to metres on the ground, then metres to the
        // unit the scale is shown in.
        row.rulerInUnit = inUnit(*m.scale, groundMetres(*m.scale, row.rulerOnPicture));
        row.walkedInUnit = inUnit(*m.scale, groundMetres(*m.scale, row.walkedOnPicture));
    }
    row.exclusion = fitExclusion(m.passes, m.fitIncluded, index, band);
    // Takes neither ticks nor band, so a pass the fit leaves out can still show its local D.
    row.localDimension = localDimension(m.passes, index);
    row.outside = pointsOutside(m.picture, m.view, pass.points);
    // Taken as given; the caller must pass the comparison made for this same index.
    row.comparison = comparison;
    return row;
}

std::string pointLines(const MeasurementParts& m, std::size_t index, std::size_t most,
                       std::string_view /*decimalSeparator*/) {
    const std::vector<PicturePixel>& points = m.passes[index].points;
    std::string text;
    for (std::size_t k = 0; k < points.size() && k < most; ++k) {
        const PicturePixel p = points[k];
        // The break goes before every line but the first, so the text does not end in an empty
        // line.
        if (k > 0) {
            text += '\n';
        }
        // Points are numbered from 1, as in the list of outside points, so a number there can be
        // found here.
        appendInteger(text, static_cast<std::int64_t>(k) + 1);
        text += ": (";
        appendInteger(text, p.x);
        text += ", ";
        appendInteger(text, p.y);
        text += ')';
        if (outsidePicture(m.picture, m.view, p)) {
            text += translated("pass_rows", ", izvan slike");
        }
    }
    // The test also keeps the unsigned subtraction from wrapping. With 12 points and most = 10,
    // ten lines are followed by the count 2.
    if (points.size() > most) {
        text += filled(translated("pass_rows", "\ni još %1"),
                       {integerText(static_cast<std::int64_t>(points.size() - most))});
    }
    return text;
}

std::string exclusionText(FitExclusion exclusion) {
    switch (exclusion) {
    case FitExclusion::None:
        return translated("pass_rows", "da");
    case FitExclusion::RulerNotPositive:
        return translated("pass_rows", "ne: ravnalo nije pozitivno");
    case FitExclusion::TooFewPoints:
        return translated("pass_rows", "ne: nema segmenta");
    case FitExclusion::ExcludedByUser:
        return translated("pass_rows", "ne: isključen");
    case FitExclusion::OutsideBand:
        return translated("pass_rows", "ne: izvan pojasa");
    }
    return "";
}

std::string cellText(PassColumn column, const PassRow& row, std::string_view separator) {
    const auto optionalNumber = [&](const std::optional<double>& value) {
        // An absent value gives an empty cell, which keeps it apart from a real 0.
        return value ? number(*value, separator) : std::string();
    };
    switch (column) {
    case PassColumn::Number:
        return integerText(row.number);
    case PassColumn::Ruler:
        return integerText(row.ruler);
    case PassColumn::RulerOnPicture:
        return number(row.rulerOnPicture, separator);
    case PassColumn::RulerInUnit:
        return optionalNumber(row.rulerInUnit);
    case PassColumn::Points:
        return integerText(row.points);
    case PassColumn::Segments:
        return integerText(row.segments);
    case PassColumn::Walked:
        return integerText(row.walked);
    case PassColumn::WalkedOnPicture:
        return number(row.walkedOnPicture, separator);
    case PassColumn::WalkedInUnit:
        return optionalNumber(row.walkedInUnit);
    case PassColumn::InFit:
        return exclusionText(row.exclusion);
    case PassColumn::LocalDimension:
        // D gets four decimals here too, and f below gets three, so these cells read the same in
        // the copies as in the window.
        return row.localDimension ? fixedText(*row.localDimension, 4, separator) : std::string();
    case PassColumn::Outside:
        return outsideList(row.outside);
    case PassColumn::ReferenceSteps:
        return row.comparison ? integerText(row.comparison->referenceSteps) : std::string();
    case PassColumn::Difference:
        // Negative when the hand pass took fewer steps than the reference: 40 segments against 42
        // give -2.
        return row.comparison ? integerText(row.segments - row.comparison->referenceSteps)
                              : std::string();
    case PassColumn::Remainder:
        return row.comparison ? fixedText(row.comparison->handRemainder, 3, separator)
                              : std::string();
    }
    return "";
}

std::string shownCellText(PassColumn column, const PassRow& row, std::string_view separator) {
    constexpr int kDigits = 4;
    const auto optionalNumber = [&](const std::optional<double>& value) {
        return value ? significantText(*value, kDigits, separator) : std::string();
    };
    switch (column) {
    case PassColumn::RulerOnPicture:
        return significantText(row.rulerOnPicture, kDigits, separator);
    case PassColumn::WalkedOnPicture:
        return significantText(row.walkedOnPicture, kDigits, separator);
    case PassColumn::RulerInUnit:
        return optionalNumber(row.rulerInUnit);
    case PassColumn::WalkedInUnit:
        return optionalNumber(row.walkedInUnit);
    // Counts, whole-pixel lengths and words go through unrounded, as in the copies. A new column
    // holding a derived length needs its own case above, or the window shows it at full value.
    default:
        return cellText(column, row, separator);
    }
}

} // namespace ravnalo
