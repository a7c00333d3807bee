#pragma once
// A class's labs pooled: a row per student and measurement walked (the name, the picture,
// the passes, the two-pass d, D of the Richardson fit with its interval, the reference walk's
// D and the difference, box counting's D), a record that comes twice counted once, the
// class's mean and spread of D, and the table as CSV for a spreadsheet.

#include "core/record/pass_rows.h"
#include "core/walk/lab_contents.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

// One lab of the class and the name of its file.
struct ClassLab {
    std::string source;
    const LabContents* lab = nullptr;
};

// What the reference walk along a measurement's trace gives, where it has one.
struct ClassReference {
    std::optional<double> dimension;
    std::optional<double> interval; // its 95 % interval (±)
    std::optional<double> boxDimension;
    // The dimension known for the line: an example's true one, a coast's published one.
    std::optional<double> known;
};

struct ClassRow {
    std::string student; // as the lab names the student, or the file when it names none
    std::string source;
    int measurement = 0; // its number in the lab, from 1
    std::string picture;
    int passes = 0;
    TwoPassResult twoPass{};
    bool ended = false;
    std::optional<RichardsonFit> fit;
    ClassReference reference;
    // D minus the reference's D, where both are known.
    std::optional<double> difference() const;
};

// The rows of every measurement with points, in the order of the labs; a measurement whose
// student, picture and passes another row has already is left out. reference is asked once
// for each row with a trace.
std::vector<ClassRow>
classRows(const std::vector<ClassLab>& labs,
          const std::function<ClassReference(const MeasurementParts&)>& reference);

struct ClassSummary {
    int count = 0; // rows with a D
    double mean = 0;
    double spread = 0; // the sample standard deviation, 0 for fewer than two
};
ClassSummary classSummary(const std::vector<ClassRow>& rows);

// The header, a line per row and the summary, ";" between the fields.
std::string classCsv(const std::vector<ClassRow>& rows, std::string_view decimalSeparator);

} // namespace ravnalo
