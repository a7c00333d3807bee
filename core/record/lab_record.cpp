/*
 * Builds the record as one string of separated cells: recordTable for a single measurement, with
 * tabs, and recordCsv for a list, with semicolons. Both go through summary, which writes the
 * picture and scale, the pass table, the results and the reference rows, and then through points
 * for the captured points. One Lines object is passed by reference through all of them and
 * collects the text, so the order of the calls is the order of the rows. Pointers in
 * RecordReference are not owned and have to stay valid during the call; null means that part is
 * not known.
 */
#include "core/record/lab_record.h"

#include "core/language/translation.h"
#include "core/record/fit_report.h"
#include "core/record/outside_points.h"
#include "core/record/spreadsheet_text.h"
#include "core/record/view_text.h"
#include "core/views/map_scale.h"

#include <cmath>
#include <initializer_list>

namespace ravnalo {

namespace {

// Lines of cells with one field separator.
class Lines {
public:
    // Keeps a view of the separator, not a copy, so the characters behind it have to outlive the
    // object; string literals do.
    explicit Lines(std::string_view field) : field_(field) {}

    // The views may point at temporary strings made inside the braces. Those live until the call
    // has ended, and append has copied the cells by then.
    void row(std::initializer_list<std::string_view> cells) { append(cells.begin(), cells.end()); }
    void row(const std::vector<std::string>& cells) { append(cells.begin(), cells.end()); }
    void blank() { text_ += '\n'; }
    // Moves the text out, so it comes last: what the object holds afterwards is unspecified, and
    // further rows would be added to that.
    std::string take() { return std::move(text_); }

private:
    // The separator goes before every cell but the first, so three cells get two separators and an
    // empty cell still holds its column. Cells are written as they are, without quoting, so
    // whoever fills one has to keep the separator and line breaks out of it.
    template <typename It> void append(It first, It last) {
        for (It cell = first; cell != last; ++cell) {
            if (cell != first) {
                text_ += field_;
            }
            text_ += *cell;
        }
        text_ += '\n';
    }

    std::string_view field_;
    std::string text_;
};

void header(Lines& lines, const MeasurementParts& m, int number, std::string_view separator) {
    lines.row({translated("lab_record", "Mjerenje"), integerText(number)});
    const bool loaded = m.picture.width > 0 && m.picture.height > 0;
    // The file name is text from outside the program, so it goes through textField instead of
    // straight into the cell.
    lines.row({translated("lab_record", "Slika"),
               loaded ? textField(m.picture.fileName) : translated("lab_record", "nije učitana")});
    // Without a picture the size and view rows are left out, not filled with zeros that could be
    // read as measured values.
    if (loaded) {
        lines.row({translated("lab_record", "Veličina slike (px)"), integerText(m.picture.width),
                   integerText(m.picture.height)});
        lines.row({translated("lab_record", "Prikaz: lijevo, gore (px slike)"),
                   integerText(m.view.left), integerText(m.view.top)});
        lines.row({translated("lab_record", "Prikaz: px slike po px polja"),
                   decimalText(m.view.scale, separator)});
    }
    lines.row({translated("lab_record", "Mjerilo"),
               m.scale ? scaleText(*m.scale, separator) : translated("lab_record", "nije zadano")});
    // S is the n-th pass's: before one, none has been taken from the entry yet.
    if (m.passes.empty()) {
        // The value cell stays empty and the reason goes into the third column, the same layout as
        // the row for d in results.
        lines.row({"S", "", translated("lab_record", "zadaje se s prvim prolazom")});
    } else {
        lines.row({"S", integerText(m.ratioS)});
    }
}

void passTable(Lines& lines, const MeasurementParts& m, const RecordReference& reference,
               std::string_view separator) {
    // The column list is made once and drives both the heading and the rows, so the two stay
    // aligned whichever columns passColumns picks for this measurement.
    const std::vector<PassColumn> columns = passColumns(m);
    std::vector<std::string> cells;
    for (const PassColumn column : columns) {
        cells.push_back(columnHeader(column, m.scale));
    }
    lines.row(cells);
    for (std::size_t i = 0; i < m.passes.size(); ++i) {
        // A pass without a known comparison still gets its row; passRow is then given an empty
        // comparison.
        const PassRow row = passRow(m, i, reference.comparison(i), reference.band());
        cells.clear();
        for (const PassColumn column : columns) {
            cells.push_back(cellText(column, row, separator));
        }
        lines.row(cells);
    }
}

// Writes the block of rows for one fit; the hand passes, the reference walk and the box counting
// share it. Without a fit the first five rows remain, with empty values and 0 points, and the
// sixth, on the range of D, is left out.
void fitCells(Lines& lines, const std::string& name, const std::optional<RichardsonFit>& fit,
              std::string_view separator) {
    // The argument is worked out before the lambda looks at fit, so callers pass 0 instead of
    // reading an empty optional. That 0 is never written, because the cell is then empty.
    const auto value = [&](double v) { return fit ? decimalText(v, separator) : std::string(); };
    lines.row({name, value(fit ? fit->dimension : 0)});
    // Three cases: no fit gives an empty cell, a fit without an error estimate gives the words for
    // that, and otherwise the number is written. An empty optional must not come out as 0, which
    // would claim an exact fit.
    const auto error = [&](const std::optional<double>& e) {
        return !fit ? std::string() : e ? decimalText(*e, separator) : translated(kNoErrorEstimate);
    };
    lines.row({translated("lab_record", "Standardna pogreška D"),
               error(fit ? fit->standardError : std::nullopt)});
    lines.row({translated("lab_record", "95 % interval D (\u00B1)"),
               error(fit ? fit->confidence95 : std::nullopt)});
    lines.row({"R\u00B2", value(fit ? fit->rSquared : 0)});
    lines.row({translated("lab_record", "Točaka u pravcu"), fit ? integerText(fit->passes) : "0"});
    if (fit) {
        lines.row({translated("lab_record", "D u rasponu 1 \u2264 D < 2"),
                   shownInRange(fit->dimension) ? translated("lab_record", "da")
                                                : translated("lab_record", "ne")});
    }
}

// A length in the trace's units, with the scale's unit beside where there is one.
std::vector<std::string> lengthCells(const MeasurementParts& m, double areaPixels,
                                     std::string_view separator) {
    std::vector<std::string> cells = {decimalText(areaPixels, separator)};
    // The conversion goes in steps: area pixels to picture pixels through the view, then to metres
    // on the ground, then to the scale's unit. The scale is applied to picture pixels, so the
    // view's step cannot be skipped.
    const double onPicture = picturePixels(m.view, areaPixels);
    cells.push_back(decimalText(onPicture, separator));
    // Gives two cells without a scale and three with one, matching the label that referenceBlock
    // writes in front of them.
    if (m.scale) {
        cells.push_back(
            decimalText(inUnit(*m.scale, groundMetres(*m.scale, onPicture)), separator));
    }
    return cells;
}

void results(Lines& lines, const MeasurementParts& m, const RecordReference& reference,
             bool withRemainders, std::string_view separator) {
    const TwoPassCells two = twoPassCells(m.twoPass, m.ended, separator);
    lines.row({translated("lab_record", "d (dvije posljednje iteracije)"), two.value, two.reason});
    const bool remainders = withRemainders && m.trace.has_value();
    lines.row({translated("lab_record", "Pravac kroz"),
               remainders ? translated("lab_record", "N + f (s ostatkom)") : "N"});
    fitCells(lines, translated("lab_record", "D (Richardsonov pravac)"),
             recordFit(m, reference, withRemainders), separator);
    // The warnings get the same passes, ticks and band as the fit above, so that they speak of the
    // rulers that fit was offered.
    for (const std::string& warning : fitWarnings(m.passes, m.fitIncluded, reference.band())) {
        lines.row({translated("lab_record", "Upozorenje"), warning});
    }
    if (m.scale) {
        lines.row({translated("lab_record", "Jedinica"), translated(kUnitNote)});
    }
}

// Goes from the trace through the reference walk and its straight part to the box counting and the
// local dimensions. Optional findings have no row when they are absent, so the number of rows
// varies and a reader of the text has to go by the labels, not by position.
void referenceBlock(Lines& lines, const MeasurementParts& m, const RecordReference& reference,
                    std::string_view separator) {
    if (!m.trace) {
        return;
    }
    const TracedLine& trace = *m.trace;
    std::vector<std::string> traceRow = {
        translated("lab_record", "Trag"),
        trace.closed ? translated("lab_record", "zatvoren") : translated("lab_record", "otvoren"),
        translated("lab_record", "točaka"),
        integerText(static_cast<std::int64_t>(trace.points.size())),
        m.scale
            ? filled(translated("lab_record", "duljina (px, px slike, %1)"), {unitName(*m.scale)})
            : translated("lab_record", "duljina (px, px slike)")};
    for (const std::string& cell : lengthCells(m, lineLength(trace), separator)) {
        traceRow.push_back(cell);
    }
    lines.row(traceRow);
    // Coverage is an optional, so a coverage of 0 is still written. The drawn width and the dead
    // ends below have no such empty state, and there 0 itself drops the row.
    if (trace.source.coverage) {
        lines.row({translated("lab_record", "Tamnih piksela linije uz trag"),
                   decimalText(*trace.source.coverage, separator)});
    }
    if (trace.source.drawnWidth > 0.0) {
        lines.row({translated("lab_record", "Širina nacrtane linije (px)"),
                   decimalText(trace.source.drawnWidth, separator)});
    }
    if (trace.source.deadEnds > 0) {
        lines.row({translated("lab_record", "Slijepih krakova (tamo i natrag)"),
                   integerText(trace.source.deadEnds), translated("lab_record", "duljina (px)"),
                   decimalText(trace.source.twice, separator)});
    }
    // The rows above need just the trace and are written even when there is no series. Everything
    // below reads the series, so the block has to end here without one.
    if (reference.series == nullptr) {
        lines.row({translated("lab_record", "Referentni hod"),
                   translated("lab_record", "nije izračunat")});
        return;
    }
    const ReferenceSeries& series = *reference.series;
    lines.row({translated("lab_record", "Referentni hod: početaka"), integerText(series.starts)});
    lines.row({translated("lab_record", "Pojas ravnala (px): od"),
               decimalText(series.band.smallest, separator), translated("lab_record", "do"),
               decimalText(series.band.largest, separator)});
    lines.row({translated("lab_record", "Ravnalo r (px)"), translated("lab_record", "Prosjek N"),
               translated("lab_record", "SD N"), translated("lab_record", "Hodova"),
               translated("lab_record", "U pojasu")});
    // Rulers outside the band are listed too, marked in the last column, so the table shows the
    // whole walk and not just the part inside the band.
    for (const ReferenceRuler& r : series.walk.rulers) {
        lines.row({decimalText(r.ruler, separator), decimalText(r.meanCount, separator),
                   decimalText(r.sdCount, separator), integerText(r.walks),
                   series.band.contains(r.ruler) ? translated("lab_record", "da")
                                                 : translated("lab_record", "ne")});
    }
    fitCells(lines, translated("lab_record", "Referentni D"), series.walk.fit, separator);
    // This interval is written as its two ends, low and high, whereas fitCells writes a half-width
    // to be put after ±.
    if (series.estimate) {
        const DimensionEstimate& e = *series.estimate;
        lines.row({translated("lab_record", "95 % interval D (šesnaestine linije i ostaci)"),
                   decimalText(e.low, separator), decimalText(e.high, separator)});
        lines.row({translated("lab_record", "Standardna pogreška D iz šesnaestina"),
                   decimalText(e.pieceSpread, separator)});
        lines.row({translated("lab_record", "Standardna pogreška D iz ostataka"),
                   decimalText(e.residualSpread, separator)});
    }
    const StraightPart& straight = series.straight;
    // The first and last of the straight part are indices into this list of band points, not into
    // walk.rulers. The x of a point is the natural logarithm of the ruler, so exp gives the pixels
    // back: x = 2.3026 is a ruler of about 10 px.
    const std::vector<FitPoint> points = series.bandPoints();
    if (straight.bend) {
        lines.row({translated("lab_record", "Zakrivljenost grafa (kvadratni član)"),
                   decimalText(straight.bend->curvature, separator),
                   translated("lab_record", "pogreška"),
                   decimalText(straight.bend->standardError, separator),
                   straight.bend->significant ? translated("lab_record", "značajna")
                                              : translated("lab_record", "nije značajna")});
    }
    // The tests have to come before the indexing: first and fit may be empty, and last has to lie
    // inside points. If one of them fails, the row says that the graph has no single straight
    // part.
    if (straight.first && straight.fit && straight.last < points.size()) {
        lines.row({translated("lab_record", "Ravni dio: ravnala od"),
                   decimalText(std::exp(points[*straight.first].x), separator),
                   translated("lab_record", "do"),
                   decimalText(std::exp(points[straight.last].x), separator), "D",
                   decimalText(straight.fit->dimension, separator)});
    } else {
        lines.row({translated("lab_record", "Ravni dio"),
                   translated("lab_record", "graf nema jednog ravnog dijela")});
    }
    if (straight.pieces) {
        const TwoPieces& p = *straight.pieces;
        lines.row({translated("lab_record", "Dva pravca: lom pri r (px)"),
                   decimalText(p.breakRuler, separator), translated("lab_record", "D ispod"),
                   decimalText(p.first.dimension, separator), translated("lab_record", "D iznad"),
                   decimalText(p.second.dimension, separator)});
    }
    if (series.fromBeginning) {
        lines.row({translated("lab_record", "Referentni D, jedan hod od početka linije"),
                   decimalText(series.fromBeginning->dimension, separator)});
    }
    lines.row({translated("lab_record", "Veličina kutije (px)"),
               translated("lab_record", "Prosjek kutija"),
               translated("lab_record", "Najmanje kutija"), translated("lab_record", "Mreža"),
               translated("lab_record", "U pojasu")});
    // A box size with no grids was left out of the line. It keeps its row, with the reason in
    // place of the mean, an empty minimum and 0 grids, so that the gap in the sizes is explained.
    // The band column tests box sizes against the same band as the rulers.
    for (const BoxCountRow& box : series.boxes) {
        lines.row({decimalText(box.size, separator),
                   box.grids > 0
                       ? decimalText(box.meanBoxes, separator)
                       : translated("lab_record", "izostavljena iz pravca: previše kutija"),
                   box.grids > 0 ? decimalText(box.minBoxes, separator) : std::string(),
                   integerText(box.grids),
                   series.band.contains(box.size) ? translated("lab_record", "da")
                                                  : translated("lab_record", "ne")});
    }
    fitCells(lines, translated("lab_record", "D brojanja kutija"), series.boxFit, separator);
    if (series.boxCoverFit) {
        lines.row({translated("lab_record", "D brojanja kutija, najmanji pokrov"),
                   decimalText(series.boxCoverFit->dimension, separator)});
    }
    if (!series.local.empty()) {
        lines.row({translated("lab_record", "Lokalni D: od (px duž traga)"),
                   translated("lab_record", "do"), "x", "y", "D",
                   translated("lab_record", "95 % interval (\u00B1)")});
        // A stretch without a fit, or with a fit but no interval, keeps its place along the trace
        // with empty cells, so each row has six columns.
        for (const LocalDimension& local : series.local) {
            lines.row({decimalText(local.from, separator), decimalText(local.to, separator),
                       decimalText(local.middle.x, separator),
                       decimalText(local.middle.y, separator),
                       local.fit ? decimalText(local.fit->dimension, separator) : std::string(),
                       local.fit && local.fit->confidence95
                           ? decimalText(*local.fit->confidence95, separator)
                           : std::string()});
        }
    }
}

// The part that the table and the CSV have in common; a row added in here appears in both.
void summary(Lines& lines, const MeasurementParts& m, int number, const RecordReference& reference,
             bool withRemainders, std::string_view separator) {
    header(lines, m, number, separator);
    passTable(lines, m, reference, separator);
    results(lines, m, reference, withRemainders, separator);
    referenceBlock(lines, m, reference, separator);
}

void points(Lines& lines, const MeasurementParts& m, std::string_view separator) {
    // The points in the picture's pixels, whatever view showed them; a line from a vector
    // file gives each point in its own coordinates too.
    const std::optional<LineFrame>& line = m.picture.line;
    std::vector<std::string> header{
        translated("lab_record", "Prolaz"),          translated("lab_record", "Ravnalo r (px)"),
        translated("lab_record", "r na slici (px)"), translated("lab_record", "Točka"),
        translated("lab_record", "x na slici"),      translated("lab_record", "y na slici"),
        translated("lab_record", "Izvan slike")};
    // The two extra headings depend on the same test as the two extra cells in the loop below.
    // Both have to change together, or the values no longer stand under their headings.
    if (line) {
        header.push_back(line->degrees ? translated("lab_record", "Dužina (°)")
                                       : translated("lab_record", "x linije"));
        header.push_back(line->degrees ? translated("lab_record", "Širina (°)")
                                       : translated("lab_record", "y linije"));
    }
    lines.row(header);
    for (std::size_t k = 0; k < m.passes.size(); ++k) {
        const PassRecord& pass = m.passes[k];
        // Points are numbered from 1 within each pass, so pass and point number together name a
        // row: three points in pass 1 are 1, 2, 3, and pass 2 begins at 1 again. A pass without
        // points gives no rows.
        std::int64_t number = 0;
        for (const PicturePixel& p : pass.points) {
            std::vector<std::string> cells{
                integerText(static_cast<std::int64_t>(k) + 1),
                integerText(pass.ruler),
                decimalText(rulerOnPicture(pass), separator),
                integerText(++number),
                integerText(p.x),
                integerText(p.y),
                outsidePicture(m.picture, m.view, p) ? translated("lab_record", "da") : ""};
            if (line) {
                const LinePoint own = lineCoordinates(*line, p.x, p.y);
                cells.push_back(decimalText(own.x, separator));
                cells.push_back(decimalText(own.y, separator));
            }
            lines.row(cells);
        }
    }
}

} // namespace

// Returns a copy, empty when there is no list, when the index is past its end or when the entry
// itself is empty, so callers need not tell these cases apart.
std::optional<HandComparison> RecordReference::comparison(std::size_t index) const {
    if (comparisons == nullptr || index >= comparisons->size()) {
        return std::nullopt;
    }
    return (*comparisons)[index];
}

// The series may be null here, since the pass table asks for the band of measurements without a
// reference as well; fitBandOf has to accept that.
FitBand RecordReference::band() const {
    return fitBandOf(series);
}

std::optional<RichardsonFit> recordFit(const MeasurementParts& m, const RecordReference& reference,
                                       bool withRemainders) {
    // A fit through N + f takes its remainders from the comparisons, so it needs the list as well
    // as the trace and the caller's choice. The ticks and the band are the same in both fits.
    if (withRemainders && m.trace && reference.comparisons != nullptr) {
        return fitWithRemainders(m.passes, m.fitIncluded, *reference.comparisons, reference.band());
    }
    return fitRichardson(m.passes, m.fitIncluded, reference.band());
}

// Compares the last two rulers as they lie on the picture, so a change of view between the passes
// counts too. An empty result means either that the ratio is close enough to S or that there is
// nothing to compare.
std::optional<double> walkedRatioOffS(const MeasurementParts& m) {
    // Both a ratio and the division by S below need this: at least two passes and an S other than
    // 0.
    if (m.passes.size() < 2 || m.ratioS == 0) {
        return std::nullopt;
    }
    const double earlier = rulerOnPicture(m.passes[m.passes.size() - 2]);
    const double last = rulerOnPicture(m.passes.back());
    if (last == 0.0) {
        return std::nullopt;
    }
    const double walked = earlier / last;
    // The difference is relative to S. Rulers of 10 and 3 with S = 3 give 3.333, which is 0.111
    // off, and the ratio is returned; 200 and 67 give 2.985, just 0.005 off, and nothing is.
    if (std::fabs(walked / m.ratioS - 1.0) <= 0.01) {
        return std::nullopt;
    }
    return walked;
}

std::string recordTable(const MeasurementParts& m, int number, const RecordReference& reference,
                        bool withRemainders, std::string_view separator) {
    Lines lines("\t");
    summary(lines, m, number, reference, withRemainders, separator);
    lines.blank();
    points(lines, m, separator);
    return lines.take();
}

std::string recordCsv(const std::vector<MeasurementParts>& measurements,
                      const std::vector<RecordReference>& references, bool withRemainders,
                      std::string_view separator) {
    // The semicolon leaves the comma free for use as the decimal separator.
    Lines lines(";");
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        // A blank line goes between measurements but not before the first; another one inside each
        // measurement parts the summary from the points.
        if (i > 0) {
            lines.blank();
        }
        // A list of references shorter than the measurements is allowed. The default one has null
        // pointers, so comparisons are empty and a traced measurement is reported without a
        // computed walk.
        const RecordReference reference = i < references.size() ? references[i] : RecordReference{};
        summary(lines, measurements[i], static_cast<int>(i) + 1, reference, withRemainders,
                separator);
        lines.blank();
        points(lines, measurements[i], separator);
    }
    return lines.take();
}

} // namespace ravnalo
