/*
 * Answers one command without a window: a line is taken from an example or traced on a picture, a
 * plan sets the rulers and box sizes, the line is measured, and the result is written as text or
 * as JSON. A failed trace travels on as a Traced without a line, and runReference turns it into an
 * error before anything is measured. The plan and both writers dereference the line, so that check
 * has to come first. The caller's decimal separator reaches only the text form.
 */
#include "app/reference_command.h"

#include "core/geometry/ruler_band.h"
#include "core/language/translation.h"
#include "core/numbers/json_text.h"
#include "core/numbers/numeric_conventions.h"
#include "core/record/example_shapes.h"
#include "core/record/reference_report.h"
#include "core/record/reference_text.h"
#include "forms/grey_image.h"
#include "forms/line_tracing.h"
#include "pictures/picture_source.h"

#include <QString>

#include <charconv>
#include <cmath>

namespace ravnalo {

namespace {

// A number as JSON writes it: the shortest text that reads back the same; null for none.
std::string jsonNumber(double value) {
    // JSON has no form for infinity or NaN, so both become null.
    if (!std::isfinite(value)) {
        return "null";
    }
    // Negative zero equals 0.0 too, so it is written as 0 and not as -0.
    if (value == 0.0) {
        return "0";
    }
    // The shortest form of a double takes at most 24 characters, so 64 are enough and the error
    // code need not be read. to_chars adds no terminating zero, hence the string built from the
    // two pointers.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Nested arrays: the points (1, 2) and (3.5, 4) give [[1,2],[3.5,4]], and no points give [].
std::string pointsText(const std::vector<LinePoint>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out += (i ? ",[" : "[") + jsonNumber(points[i].x) + "," + jsonNumber(points[i].y) + "]";
    }
    return out + "]";
}

// Without a line, reason tells why, or is empty when none was given. The example is set only when
// the line is the example's own; planFor and both writers rely on that to use its known shape.
struct Traced {
    std::optional<TracedLine> line;
    std::string reason;
    std::string picture; // as the output names it
    std::optional<ExampleShape> example;
};

// Three ways to a line: an example's own, a trace on the example's drawing, or a trace on a
// picture file. When no example is named, command.picture has to be set, since it is dereferenced
// below.
Traced traceFor(const CommandLine& command) {
    Traced traced;
    const std::vector<double>& clicks = command.trace;
    // Two numbers make one point that serves as both ends, and four make two points: 10, 20 gives
    // (10, 20) twice, while 10, 20, 30, 40 runs from (10, 20) to (30, 40). Exactly two numbers
    // also set ofEdge in the requests below.
    const PicturePoint from =
        clicks.size() >= 2 ? PicturePoint{clicks[0], clicks[1]} : PicturePoint{0, 0};
    const PicturePoint to = clicks.size() >= 4 ? PicturePoint{clicks[2], clicks[3]} : from;
    if (command.example) {
        traced.example = exampleShape(*command.example);
        traced.picture = examplePictureName(*command.example);
        if (!traced.example) {
            traced.reason = translated("reference_command", "nepoznat primjer");
            return traced;
        }
        // Without clicks there is nothing to trace: the example's exact line is used, and the
        // example stays set so that its true dimension can be reported.
        if (clicks.empty()) {
            traced.line = traced.example->shape.line;
            return traced;
        }
        TraceRequest request;
        request.made = imageOf(examplePicture(*traced.example));
        request.ofEdge = clicks.size() == 2;
        request.from = from;
        request.to = to;
        const TraceResult result = traceLine(request, nullptr, nullptr);
        traced.line = result.line;
        traced.reason = result.reason;
        traced.example.reset(); // a trace of its drawing, not its own line
        return traced;
    }
    QString error;
    std::shared_ptr<PictureSource> source =
        PictureSource::open(QByteArray::fromStdString(*command.picture), error);
    traced.picture = *command.picture;
    if (!source) {
        traced.reason = error.toStdString();
        return traced;
    }
    // A first look tells the picture's size.
    const LoadedPicture corner = source->read(PictureView{0, 0, 1.0, AreaSize{1, 1}}, Qt::white);
    // A file that opens may still fail to be read, so this first look is also a test, and its
    // error becomes the reason.
    if (corner.image.isNull()) {
        traced.reason = corner.error.toStdString();
        return traced;
    }
    TraceRequest request;
    // The source is moved only after its last use here and must not be read below this line.
    request.source = std::move(source);
    request.view =
        PictureView{0, 0, 1.0, AreaSize{corner.fullSize.width(), corner.fullSize.height()}};
    request.ofEdge = clicks.size() == 2;
    request.from = from;
    request.to = to;
    const TraceResult result = traceLine(request, nullptr, nullptr);
    traced.line = result.line;
    traced.reason = result.reason;
    return traced;
}

// Starts from the plan that suits the shape or the trace, and lets rulers from the command line
// replace its rulers and box sizes while the rest of the plan stays.
ReferencePlan planFor(const Traced& traced, const CommandLine& command) {
    ReferencePlan plan =
        traced.example ? planForShape(traced.example->shape) : planForTrace(*traced.line);
    if (command.rulers) {
        const CommandLine::Rulers& r = *command.rulers;
        plan.rulers.clear();
        // The rulers grow by a constant factor: 5 of them from 2 to 32 have the ratio 16^(1/4) = 2
        // and come out as 2, 4, 8, 16, 32. A count of 1 would divide by zero in the exponent, so
        // its ratio is set to 1.
        const double ratio =
            r.count > 1 ? std::pow(r.largest / r.smallest, 1.0 / (r.count - 1)) : 1.0;
        for (int k = 0; k < r.count; ++k) {
            // The last ruler is the given largest itself, so rounding in pow cannot shift the end
            // of the range. With a count of 1 that is the only ruler.
            plan.rulers.push_back(k + 1 == r.count ? r.largest : r.smallest * std::pow(ratio, k));
        }
        plan.boxSizes = plan.rulers;
    }
    return plan;
}

// The columns are parted by tabs and the numbers carry sep. Needs traced.line to be set.
std::string asText(const Traced& traced, const ReferenceSeries& series, std::string_view sep) {
    const TracedLine& line = *traced.line;
    std::string out = filled(translated("reference_command", "Slika: %1\n"), {traced.picture});
    for (const std::string& s : traceLines(line, std::nullopt, sep)) {
        out += s + "\n";
    }
    out += translated("reference_command",
                      "\nRavnalo r (px)\tN (prosjek)\tSD N\tf (prosjek)\tDuljina N "
                      "\u00B7 r (px)\tU pojasu\n");
    const std::string yes = translated("reference_command", "da");
    const std::string no = translated("reference_command", "ne");
    for (const ReferenceRuler& r : series.walk.rulers) {
        // The length is the mean count times the ruler: 12.5 steps of 8 px make 100 px.
        out += decimalText(r.ruler, sep) + "\t" + decimalText(r.meanCount, sep) + "\t" +
               decimalText(r.sdCount, sep) + "\t" + decimalText(r.meanRemainder, sep) + "\t" +
               decimalText(r.meanCount * r.ruler, sep) + "\t" +
               (series.band.contains(r.ruler) ? yes : no) + "\n";
    }
    out += translated("reference_command",
                      "\nVeličina kutije (px)\tProsjek kutija\tNajmanje kutija\tU "
                      "pojasu\n");
    for (const BoxCountRow& b : series.boxes) {
        out += decimalText(b.size, sep) + "\t" + decimalText(b.meanBoxes, sep) + "\t" +
               decimalText(b.minBoxes, sep) + "\t" + (series.band.contains(b.size) ? yes : no) +
               "\n";
    }
    out += "\n";
    for (const std::string& s : referenceLines(series, traced.example, sep)) {
        out += s + "\n";
    }
    return out;
}

// Keys come in a fixed order. A missing fit is written as null, but some keys are left out
// altogether when they have no value, such as two_pieces and true, so a reader has to test for
// them.
std::string asJson(const Traced& traced, const ReferenceSeries& series) {
    const TracedLine& line = *traced.line;
    std::string out = "{\n  \"picture\": " + jsonQuoted(traced.picture) + ",\n";
    out += "  \"trace\": {\"points\": " + std::to_string(line.points.size()) +
           ", \"closed\": " + (line.closed ? "true" : "false") +
           ", \"length\": " + jsonNumber(lineLength(line)) + ", \"coverage\": " +
           (line.source.coverage ? jsonNumber(*line.source.coverage) : "null") +
           ", \"width\": " + jsonNumber(line.source.drawnWidth) +
           ", \"dead_ends\": " + std::to_string(line.source.deadEnds) +
           ", \"traced_as_line\": " + (line.source.tracedAsLine ? "true" : "false") +
           ", \"line\": " + pointsText(line.points) + "},\n";
    out += "  \"reference\": [";
    for (std::size_t i = 0; i < series.walk.rulers.size(); ++i) {
        const ReferenceRuler& r = series.walk.rulers[i];
        // The comma goes before each entry but the first, which keeps an empty list valid. The
        // std::string around it makes + join text, as two literals cannot be added.
        out += std::string(i ? ",\n    " : "\n    ") + "{\"ruler\": " + jsonNumber(r.ruler) +
               ", \"n_mean\": " + jsonNumber(r.meanCount) + ", \"n_sd\": " + jsonNumber(r.sdCount) +
               ", \"f_mean\": " + jsonNumber(r.meanRemainder) +
               ", \"length\": " + jsonNumber(r.meanCount * r.ruler) +
               ", \"starts\": " + std::to_string(r.walks) +
               ", \"in_band\": " + (series.band.contains(r.ruler) ? "true" : "false") + "}";
    }
    out += "\n  ],\n  \"boxes\": [";
    for (std::size_t i = 0; i < series.boxes.size(); ++i) {
        const BoxCountRow& b = series.boxes[i];
        out += std::string(i ? ",\n    " : "\n    ") + "{\"size\": " + jsonNumber(b.size) +
               ", \"mean\": " + jsonNumber(b.meanBoxes) + ", \"least\": " + jsonNumber(b.minBoxes) +
               ", \"grids\": " + std::to_string(b.grids) + "}";
    }
    out += "\n  ],\n";
    const auto fitValue = [](const std::optional<RichardsonFit>& fit) {
        return fit ? jsonNumber(fit->dimension) : std::string("null");
    };
    out += "  \"dimension\": {";
    // Without an estimate the value falls back to the plain fit of the walk, or null; low and high
    // are then null, and t_interval, r_squared and rulers are absent.
    if (series.estimate) {
        const DimensionEstimate& e = *series.estimate;
        out += "\"value\": " + jsonNumber(e.fit.dimension) + ", \"low\": " + jsonNumber(e.low) +
               ", \"high\": " + jsonNumber(e.high) + ", \"t_interval\": " +
               (e.fit.confidence95 ? jsonNumber(*e.fit.confidence95) : "null") +
               ", \"r_squared\": " + jsonNumber(e.fit.rSquared) +
               ", \"rulers\": " + std::to_string(e.fit.passes) + ", ";
    } else {
        out += "\"value\": " + fitValue(series.walk.fit) + ", \"low\": null, \"high\": null, ";
    }
    out += "\"band\": [" + jsonNumber(series.band.smallest) + ", " +
           jsonNumber(series.band.largest) + "], ";
    const std::vector<FitPoint> points = series.bandPoints();
    const StraightPart& straight = series.straight;
    // Both ends are indices into the band's points; last is tested against their number, and first
    // is taken to be no greater than last. The x of a point is a natural logarithm, so exp gives
    // the ruler back: 2.0794 becomes about 8.
    if (straight.first && straight.last < points.size()) {
        out += "\"straight_part\": [" + jsonNumber(std::exp(points[*straight.first].x)) + ", " +
               jsonNumber(std::exp(points[straight.last].x)) + "], ";
    } else {
        out += "\"straight_part\": null, ";
    }
    // Three answers: true or false for a bend that was tested, null where there is none to judge.
    out += "\"bend\": " +
           std::string(straight.bend ? (straight.bend->significant ? "true" : "false") : "null");
    if (straight.pieces) {
        out += ", \"two_pieces\": {\"break\": " + jsonNumber(straight.pieces->breakRuler) +
               ", \"below\": " + jsonNumber(straight.pieces->first.dimension) +
               ", \"above\": " + jsonNumber(straight.pieces->second.dimension) + "}";
    }
    out += ", \"from_beginning\": " + fitValue(series.fromBeginning);
    out += ", \"box\": " + fitValue(series.boxFit) +
           ", \"box_least\": " + fitValue(series.boxCoverFit);
    if (traced.example) {
        out += ", \"true\": " + jsonNumber(traced.example->shape.dimension);
    }
    out += "},\n  \"local\": [";
    for (std::size_t i = 0; i < series.local.size(); ++i) {
        const LocalDimension& l = series.local[i];
        // Here x and y are written as stored, without the exp used for the straight part.
        out += std::string(i ? ", " : "") + "{\"from\": " + jsonNumber(l.from) +
               ", \"to\": " + jsonNumber(l.to) + ", \"x\": " + jsonNumber(l.middle.x) +
               ", \"y\": " + jsonNumber(l.middle.y) + ", \"value\": " + fitValue(l.fit) + "}";
    }
    return out + "]\n}\n";
}

} // namespace

ReferenceOutput runReference(const CommandLine& command, std::string_view separator) {
    ReferenceOutput output;
    const Traced traced = traceFor(command);
    if (!traced.line) {
        output.status = kNothingTraced;
        // A trace may fail without a reason, and a general text then stands in, so the message
        // never ends in nothing.
        output.errors =
            filled(translated("reference_command", "ravnalo: liniju nije moguće pratiti: %1\n"),
                   {traced.reason.empty() ? translated("reference_command", "nema traga")
                                          : traced.reason});
        return output;
    }
    const ReferenceSeries series = referenceSeries(*traced.line, planFor(traced, command));
    output.text = command.json ? asJson(traced, series) : asText(traced, series, separator);
    return output;
}

} // namespace ravnalo
