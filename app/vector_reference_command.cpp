/*
 * Measures one line of a vector file with a series of rulers and writes a table. The run opens the
 * file, settles the layer, the feature and the kind of coordinates, builds the line and picks the
 * rulers; then come a heading, a row for each ruler and the fitted dimensions. A step that cannot
 * go on returns through failure, with a reason and no table. Numbers are written with a separator
 * shared by the whole file, which has to be set before the first of them.
 */
#include "app/vector_reference_command.h"

#include "core/geometry/ellipsoid_walk.h"
#include "core/geometry/reference_walk.h"
#include "core/language/translation.h"
#include "vectors/vector_file.h"
#include "vectors/vector_line.h"
#include "vectors/vector_reference.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace ravnalo {

namespace {

// The language's decimal separator, for the whole table.
std::string separator = ",";

// A number as the program writes it: the language's separator, `digits` after it.
std::string number(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string result;
    // Only the point that printf writes under the C numeric locale is exchanged: 3.142 becomes
    // 3,142 with a comma. The separator is a string, so it may be longer than one byte.
    for (const char c : std::string_view(text)) {
        if (c == '.') {
            result += separator;
        } else {
            result += c;
        }
    }
    return result;
}

// Aligns to the right: "12" in a width of 5 gets three spaces before it. Text that fills the width
// or passes it is kept whole and gets one space after it, so that it does not run into the next
// column.
std::string padded(std::string text, std::size_t width) {
    // Width in characters, not bytes: the text is UTF-8.
    std::size_t characters = 0;
    for (const unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: "č" is two bytes
        // but one character.
        characters += (c & 0xC0) != 0x80;
    }
    return characters >= width ? text + " " : std::string(width - characters, ' ') + text;
}

// The one way out for errors: status 1, an empty table and the reason after the program's name.
CommandOutput failure(const std::string& reason) {
    return {1, {}, "ravnalo: " + reason + "\n"};
}

// Lists the layers with their feature counts, for the message about an unknown layer name.
std::string layerNames(const VectorFile& file) {
    std::string names;
    for (const VectorLayer& layer : file.layers) {
        names += (names.empty() ? "" : ", ") +
                 filled(translated("vector_reference_command", "„%1“ (%2 obj.)"),
                        {layer.name, std::to_string(layer.features.size())});
    }
    return names;
}

// The walk forward from the line's start, each part's steps and remainders together.
struct FromStart {
    int steps = 0;
    // In ruler lengths, summed over the parts, so it can pass 1: two parts that leave 0.6 and 0.7
    // give 1.3.
    double remainder = 0.0;
};

// Each part is walked from its own start, so the gap between two parts is never stepped over.
FromStart walkFromStart(const VectorLine& line, double ruler) {
    FromStart total;
    for (std::size_t p = 0; p < line.plane.size(); ++p) {
        if (line.kind == CoordinateKind::degrees) {
            // For degrees, surface has to hold a part for every index of plane; for metres it is
            // not read.
            const GeoSteps walked = walkOnSurface(line.surface[p], ruler, 0.0, true);
            total.steps += walked.steps;
            total.remainder += walked.remainder;
        } else {
            const DividerSteps walked = walkDivider(line.plane[p], ruler, 0.0, true);
            total.steps += walked.steps;
            total.remainder += walked.remainder;
        }
    }
    return total;
}

std::string kindText(const VectorLine& line) {
    if (line.kind == CoordinateKind::degrees) {
        return translated("vector_reference_command", "stupnjevi; mjereno na elipsoidu WGS84");
    }
    // The unit is named only when it is not exactly one metre: a foot of 0.3048 m is shown as
    // 0.304800, with the language's separator.
    return line.metresPerUnit != 1.0
               ? filled(translated("vector_reference_command", "metri (jedinica %1 m)"),
                        {number(line.metresPerUnit, 6)})
               : translated("vector_reference_command", "metri");
}

} // namespace

CommandOutput runVectorReference(const CommandLine& command, std::string_view decimalSeparator) {
    // Set first, because number reads it. All calls share this one variable, so two runs must not
    // overlap.
    separator = std::string(decimalSeparator);
    const std::string path = command.picture.value_or("");
    const VectorOpening opened = openVectorFile(path);
    if (!opened.file) {
        return failure(
            filled(translated("vector_reference_command", "datoteka „%1“ ne može se izmjeriti: %2"),
                   {path, opened.message}));
    }
    const VectorFile& file = *opened.file;
    // The longest line of the file is the default; a layer or feature from the command line then
    // replaces its part of the choice.
    VectorChoice choice = longestLine(file);
    if (command.layer) {
        choice.layer = -1;
        for (std::size_t l = 0; l < file.layers.size(); ++l) {
            // The loop does not stop at a match, so among layers of the same name the last is
            // taken.
            if (file.layers[l].name == *command.layer) {
                choice.layer = static_cast<int>(l);
            }
        }
        if (choice.layer < 0) {
            return failure(filled(translated("vector_reference_command",
                                             "u datoteci nema sloja „%1“ s linijama; slojevi: %2"),
                                  {*command.layer, layerNames(file)}));
        }
        if (!command.feature) {
            // The layer's longest line.
            VectorFile one{
                file.path, file.format, {file.layers[static_cast<std::size_t>(choice.layer)]}};
            // The feature chosen so far may belong to another layer, so the search is repeated on
            // a file holding just this one. The layer index it returns counts in that small file,
            // so only the feature is taken over.
            choice.feature = longestLine(one).feature;
        }
    }
    const VectorLayer& layer = file.layers[static_cast<std::size_t>(choice.layer)];
    if (command.feature) {
        // Features are numbered from 1 on the command line: with 5 features, 5 is the last and
        // becomes index 4, and 6 is refused. Without a layer name the number counts within the
        // layer of the longest line.
        if (*command.feature > static_cast<int>(layer.features.size())) {
            return failure(
                filled(translated("vector_reference_command",
                                  "sloj „%1“ ima %2 objekata s linijom, nema objekta %3"),
                       {layer.name, std::to_string(layer.features.size()),
                        std::to_string(*command.feature)}));
        }
        choice.feature = *command.feature - 1;
    }
    choice.part = -1;
    // A kind the layer states wins; only an unknown one is guessed, and the heading then says so.
    choice.kind = layer.kind != CoordinateKind::unknown ? layer.kind : likelyKind(layer);
    const std::optional<VectorLine> line = vectorLine(file, choice);
    if (!line) {
        return failure(translated("vector_reference_command",
                                  "odabrani objekt nema linije koja se može izmjeriti"));
    }
    const std::vector<double> rulers =
        command.rulers
            ? rulerRange(command.rulers->smallest, command.rulers->largest, command.rulers->count)
            : suggestedVectorRulers(*line);
    // With no rulers there would be no rows and nothing to fit, so the run ends here and gives the
    // line's length.
    if (rulers.empty()) {
        return failure(filled(
            translated("vector_reference_command", "linija je prekratka za ravnala (duljina %1 m)"),
            {number(line->length, 1)}));
    }
    const VectorFeature& feature = layer.features[static_cast<std::size_t>(choice.feature)];
    CommandOutput result;
    std::string& out = result.out;
    out +=
        filled(translated("vector_reference_command", "Datoteka: %1 (%2)\n"), {path, file.format});
    // The number is printed from 1 again, so it can be given back as the feature on the command
    // line.
    out += filled(
        translated("vector_reference_command", "Sloj: %1; objekt %2%3 (%4, %5, %6 točaka)\n"),
        {layer.name, std::to_string(choice.feature + 1),
         feature.name.empty() ? "" : ": " + feature.name, feature.geometry,
         feature.parts.size() == 1 ? translated("vector_reference_command", "1 dio")
                                   : filled(translated("vector_reference_command", "%1 dijelova"),
                                            {std::to_string(feature.parts.size())}),
         std::to_string(line->points)});
    out += filled(
        translated("vector_reference_command", "Sustav: %1 (%2)"),
        {line->system.empty() ? translated("vector_reference_command", "nije zadan") : line->system,
         kindText(*line)});
    if (layer.kind == CoordinateKind::unknown) {
        out += choice.kind == CoordinateKind::degrees
                   ? translated("vector_reference_command",
                                "; bez upotrebljivog sustava uzeti su stupnjevi")
                   : translated("vector_reference_command",
                                "; bez upotrebljivog sustava uzeti su metri");
    }
    out += filled(translated("vector_reference_command", "\nDuljina: %1 km\n"),
                  {number(line->length / 1000.0, 3)});
    // Told before the figures, so that a reader knows what they do not cover.
    for (const std::string& left : layer.refused) {
        out += filled(translated("vector_reference_command", "Izostavljen %1\n"), {left});
    }
    // The 20 starts are also named in a column title below; the two have to change together.
    const VectorReference measured = measureVectorLine(*line, rulers, 20);
    // Appended piece by piece: a one-character literal put before a temporary string
    // ("\n" + text) is what GCC 12 misreads at -O3 as an overlapping copy (-Wrestrict).
    out += '\n';
    // These widths are repeated in the rows below (14, 9, 8, 15, 17, 9, 11) and have to match them
    // for the columns to line up.
    for (const auto& [title, width] :
         {std::pair<std::string, std::size_t>{translated("vector_reference_command", "ravnalo (m)"),
                                              14},
          {"N", 9},
          {"f", 8},
          {translated("vector_reference_command", "duljina (km)"), 15},
          {translated("vector_reference_command", "N + f (20 poč.)"), 17},
          {"SD", 9},
          {translated("vector_reference_command", "kutije"), 11}}) {
        out += padded(title, width);
    }
    out += '\n';
    for (std::size_t r = 0; r < rulers.size(); ++r) {
        // The measured series holds means over many starts, so the single walk from the line's
        // beginning is made here. Its entries are read by the same index as the rulers and have to
        // keep their order.
        const FromStart start = walkFromStart(*line, rulers[r]);
        const ReferenceRuler& row = measured.rulers[r];
        out += padded(number(rulers[r], 1), 14);
        // A ruler without a single walk keeps its row, with a note in place of figures, and the
        // table goes on.
        if (row.walks == 0) {
            out += translated("vector_reference_command",
                              "  ravnalo se ne može hodati (dulje od linije ili od 4000 km)\n");
            continue;
        }
        // The length counts the unfinished step too: 12 steps and 0.5 of a 1000 m ruler make 12.5
        // km. Boxes are shown only for a line of one part; otherwise a dash keeps the column and
        // measured.boxes is not read.
        out += padded(std::to_string(start.steps), 9) + padded(number(start.remainder, 3), 8) +
               padded(number((start.steps + start.remainder) * rulers[r] / 1000.0, 3), 15) +
               padded(number(row.meanCount, 3), 17) + padded(number(row.sdCount, 3), 9) +
               (line->plane.size() == 1 ? padded(number(measured.boxes[r].meanBoxes, 1), 11)
                                        : padded("-", 11)) +
               "\n";
    }
    out += "\n";
    if (measured.fit) {
        out += "D = " + number(measured.fit->dimension, 4);
        // A straight line through two points fits them exactly and leaves no scatter to judge by,
        // so two rulers give D without an interval.
        if (measured.fit->confidence95) {
            out += filled(
                translated("vector_reference_command", " ± %1 (95 %, %2 ravnala)"),
                {number(*measured.fit->confidence95, 4), std::to_string(measured.fit->passes)});
        } else {
            out +=
                translated("vector_reference_command", " (dva ravnala: interval nije procjenjiv)");
        }
        out += ", R² = " + number(measured.fit->rSquared, 4) + "\n";
    } else {
        out += translated("vector_reference_command",
                          "D se ne može procijeniti: manje od dva hodana ravnala\n");
    }
    if (measured.boxFit) {
        out += filled(translated("vector_reference_command", "D brojanjem kutija = %1\n"),
                      {number(measured.boxFit->dimension, 4)});
    }
    return result;
}

} // namespace ravnalo
