/*
 * Turns the labs of a class into one row per distinct measurement, then into a mean, a spread and
 * semicolon-separated text. classRows does the choosing and fitting; classSummary and classCsv
 * work from its finished rows alone, and classCsv calls classSummary itself so that its closing
 * lines match the rows above them. A row without a D stays in the table but does not enter the
 * summary.
 */
#include "core/walk/class_table.h"

#include "core/language/translation.h"
#include "core/record/fit_report.h"
#include "core/record/pass_fit.h"
#include "core/record/spreadsheet_text.h"
#include "core/walk/lab_state.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// What the table's columns and lines say.
constexpr MarkedText kHeader[] = {
    marked("class_table", "Učenik"),
    marked("class_table", "Vježba"),
    marked("class_table", "Mjerenje"),
    marked("class_table", "Slika"),
    marked("class_table", "Broj iteracija"),
    marked("class_table", "d (dvije posljednje)"),
    marked("class_table", "D (Richardson)"),
    marked("class_table", "95 % interval D (±)"),
    marked("class_table", "Referentni D"),
    marked("class_table", "D − referentni D"),
    marked("class_table", "D brojanja kutija"),
    marked("class_table", "Poznati D"),
};
constexpr MarkedText kNoName = marked("class_table", "bez imena");
constexpr MarkedText kMean = marked("class_table", "Prosjek D razreda");
constexpr MarkedText kSpread = marked("class_table", "Standardna devijacija D");
constexpr MarkedText kCount = marked("class_table", "Mjerenja s D");

// A measurement as it counts once: its student, picture and passes.
struct RecordKey {
    const std::string* student;
    const MeasuredPicture* picture;
    const std::vector<PassRecord>* passes;
    // Compares what the pointers lead to, not the addresses, so the same record read from two
    // files matches. The file name and the place in the lab take no part.
    bool operator==(const RecordKey& other) const {
        return *student == *other.student && picture->fileName == other.picture->fileName &&
               picture->width == other.picture->width && picture->height == other.picture->height &&
               *passes == *other.passes;
    }
};

// A missing value becomes an empty cell, not 0, and the columns after it keep their places.
std::string number(const std::optional<double>& value, std::string_view separator) {
    return value ? decimalText(*value, separator) : std::string();
}

} // namespace

// Signed: a walked D of 1.30 against a reference of 1.26 gives 0.04, the reverse -0.04.
std::optional<double> ClassRow::difference() const {
    if (!fit || !reference.dimension) {
        return std::nullopt;
    }
    return fit->dimension - *reference.dimension;
}

std::vector<ClassRow>
classRows(const std::vector<ClassLab>& labs,
          const std::function<ClassReference(const MeasurementParts&)>& reference) {
    std::vector<ClassRow> rows;
    std::vector<RecordKey> seen;
    for (const ClassLab& entry : labs) {
        if (entry.lab == nullptr) {
            continue;
        }
        const LabContents& lab = *entry.lab;
        const std::vector<MeasurementParts> all = labMeasurements(lab);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const MeasurementParts& m = all[i];
            if (!hasAnyPoint(m.passes)) {
                continue;
            }
            const RecordKey key{&lab.student, &m.picture, &m.passes};
            // The first copy met wins, so the order of the labs decides which source the row
            // names. The fit's ticks are not part of the key: a copy that differs only in them is
            // dropped, and the first one's ticks shape D.
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                continue;
            }
            seen.push_back(key);
            ClassRow row;
            // The source in brackets tells nameless labs apart in the table; the key above still
            // compares the empty name.
            row.student =
                lab.student.empty() ? translated(kNoName) + " (" + entry.source + ")" : lab.student;
            row.source = entry.source;
            // Counts the skipped measurements too: if the second of three has no points, the rows
            // say 1 and 3.
            row.measurement = static_cast<int>(i) + 1;
            row.picture = m.picture.fileName;
            row.passes = static_cast<int>(m.passes.size());
            row.twoPass = m.twoPass;
            row.ended = m.ended;
            row.fit = fitRichardson(m.passes, m.fitIncluded);
            // Calling an empty std::function would throw, hence the test; without a trace or a
            // function the reference fields stay unset.
            if (m.trace && reference) {
                row.reference = reference(m);
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

ClassSummary classSummary(const std::vector<ClassRow>& rows) {
    ClassSummary summary;
    double sum = 0;
    for (const ClassRow& row : rows) {
        if (row.fit) {
            ++summary.count;
            sum += row.fit->dimension;
        }
    }
    // Leaves mean and spread at 0, where dividing by the count would give 0/0.
    if (summary.count == 0) {
        return summary;
    }
    summary.mean = sum / summary.count;
    if (summary.count > 1) {
        double squares = 0;
        for (const ClassRow& row : rows) {
            if (row.fit) {
                squares +=
                    (row.fit->dimension - summary.mean) * (row.fit->dimension - summary.mean);
            }
        }
        // Divides by count - 1, which is why a single D is kept out: 1.2 and 1.4 have mean 1.3,
        // squares 0.02 and spread about 0.141.
        summary.spread = std::sqrt(squares / (summary.count - 1));
    }
    return summary;
}

std::string classCsv(const std::vector<ClassRow>& rows, std::string_view separator) {
    std::string text;
    // Adds no quoting of its own, so the rows' free text goes through textField first.
    const auto line = [&text](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                text += ';';
            }
            text += cells[i];
        }
        text += '\n';
    };
    std::vector<std::string> header;
    for (const MarkedText& column : kHeader) {
        header.push_back(translated(column));
    }
    line(header);
    for (const ClassRow& row : rows) {
        // The cells follow the order of kHeader; a column added or moved there must change here
        // too.
        line({textField(row.student), textField(row.source), integerText(row.measurement),
              textField(row.picture), integerText(row.passes),
              twoPassCells(row.twoPass, row.ended, separator).value,
              number(row.fit ? std::optional<double>(row.fit->dimension) : std::nullopt, separator),
              number(row.fit ? row.fit->confidence95 : std::nullopt, separator),
              number(row.reference.dimension, separator), number(row.difference(), separator),
              number(row.reference.boxDimension, separator),
              number(row.reference.known, separator)});
    }
    const ClassSummary summary = classSummary(rows);
    text += '\n';
    line({translated(kCount), integerText(summary.count)});
    // The count is written even when it is 0; with one D the spread line reads 0.
    if (summary.count > 0) {
        line({translated(kMean), decimalText(summary.mean, separator)});
        line({translated(kSpread), decimalText(summary.spread, separator)});
    }
    return text;
}

} // namespace ravnalo
