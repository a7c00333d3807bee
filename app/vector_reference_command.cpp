#include "app/vector_reference_command.h"

#include "core/geometry/ellipsoid_walk.h"
#include "core/geometry/reference_walk.h"
#include "vectors/vector_file.h"
#include "vectors/vector_line.h"
#include "vectors/vector_reference.h"

#include <cmath>
#include <cstdio>

namespace ravnalo {

namespace {

// A number as the program writes it: a decimal comma, `digits` after it.
std::string number(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string result = text;
    for (char& c : result) {
        c = c == '.' ? ',' : c;
    }
    return result;
}

std::string padded(std::string text, std::size_t width) {
    // Width in characters, not bytes: the text is UTF-8.
    std::size_t characters = 0;
    for (const unsigned char c : text) {
        characters += (c & 0xC0) != 0x80;
    }
    return characters >= width ? text + " " : std::string(width - characters, ' ') + text;
}

CommandOutput failure(const std::string& reason) {
    return {1, {}, "ravnalo: " + reason + "\n"};
}

std::string layerNames(const VectorFile& file) {
    std::string names;
    for (const VectorLayer& layer : file.layers) {
        names += (names.empty() ? "„" : ", „") + layer.name + "“ (" +
                 std::to_string(layer.features.size()) + " obj.)";
    }
    return names;
}

// The walk forward from the line's start, each part's steps and remainders together.
struct FromStart {
    int steps = 0;
    double remainder = 0.0;
};

FromStart walkFromStart(const VectorLine& line, double ruler) {
    FromStart total;
    for (std::size_t p = 0; p < line.plane.size(); ++p) {
        if (line.kind == CoordinateKind::degrees) {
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
    return line.kind == CoordinateKind::degrees
               ? "stupnjevi; mjereno na elipsoidu WGS84"
               : "metri" + std::string(line.metresPerUnit != 1.0
                                           ? " (jedinica " + number(line.metresPerUnit, 6) + " m)"
                                           : "");
}

} // namespace

CommandOutput runVectorReference(const CommandLine& command) {
    const std::string path = command.picture.value_or("");
    const VectorOpening opened = openVectorFile(path);
    if (!opened.file) {
        return failure("datoteka „" + path + "“ ne može se izmjeriti: " + opened.message);
    }
    const VectorFile& file = *opened.file;
    VectorChoice choice = longestLine(file);
    if (command.layer) {
        choice.layer = -1;
        for (std::size_t l = 0; l < file.layers.size(); ++l) {
            if (file.layers[l].name == *command.layer) {
                choice.layer = static_cast<int>(l);
            }
        }
        if (choice.layer < 0) {
            return failure("u datoteci nema sloja „" + *command.layer +
                           "“ s linijama; slojevi: " + layerNames(file));
        }
        if (!command.feature) {
            // The layer's longest line.
            VectorFile one{
                file.path, file.format, {file.layers[static_cast<std::size_t>(choice.layer)]}};
            choice.feature = longestLine(one).feature;
        }
    }
    const VectorLayer& layer = file.layers[static_cast<std::size_t>(choice.layer)];
    if (command.feature) {
        if (*command.feature > static_cast<int>(layer.features.size())) {
            return failure("sloj „" + layer.name + "“ ima " +
                           std::to_string(layer.features.size()) +
                           " objekata s linijom, nema objekta " + std::to_string(*command.feature));
        }
        choice.feature = *command.feature - 1;
    }
    choice.part = -1;
    choice.kind = layer.kind != CoordinateKind::unknown ? layer.kind : likelyKind(layer);
    const std::optional<VectorLine> line = vectorLine(file, choice);
    if (!line) {
        return failure("odabrani objekt nema linije koja se može izmjeriti");
    }
    const std::vector<double> rulers =
        command.rulers
            ? rulerRange(command.rulers->smallest, command.rulers->largest, command.rulers->count)
            : suggestedVectorRulers(*line);
    if (rulers.empty()) {
        return failure("linija je prekratka za ravnala (duljina " + number(line->length, 1) +
                       " m)");
    }
    const VectorFeature& feature = layer.features[static_cast<std::size_t>(choice.feature)];
    CommandOutput result;
    std::string& out = result.out;
    out += "Datoteka: " + path + " (" + file.format + ")\n";
    out += "Sloj: " + layer.name + "; objekt " + std::to_string(choice.feature + 1) +
           (feature.name.empty() ? "" : ": " + feature.name) + " (" + feature.geometry + ", " +
           std::to_string(feature.parts.size()) +
           (feature.parts.size() == 1 ? " dio, " : " dijelova, ") + std::to_string(line->points) +
           " točaka)\n";
    out += "Sustav: " + (line->system.empty() ? std::string("nije zadan") : line->system) + " (" +
           kindText(*line) + ")";
    if (layer.kind == CoordinateKind::unknown) {
        out += "; bez upotrebljivog sustava uzeti su " +
               std::string(choice.kind == CoordinateKind::degrees ? "stupnjevi" : "metri");
    }
    out += "\nDuljina: " + number(line->length / 1000.0, 3) + " km\n";
    for (const std::string& left : layer.refused) {
        out += "Izostavljen " + left + "\n";
    }
    const VectorReference measured = measureVectorLine(*line, rulers, 20);
    out += "\n" + padded("ravnalo (m)", 14) + padded("N", 9) + padded("f", 8) +
           padded("duljina (km)", 15) + padded("N + f (20 poč.)", 17) + padded("SD", 9) +
           padded("kutije", 11) + "\n";
    for (std::size_t r = 0; r < rulers.size(); ++r) {
        const FromStart start = walkFromStart(*line, rulers[r]);
        const ReferenceRuler& row = measured.rulers[r];
        out += padded(number(rulers[r], 1), 14);
        if (row.walks == 0) {
            out += "  ravnalo se ne može hodati (dulje od linije ili od 4000 km)\n";
            continue;
        }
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
        if (measured.fit->confidence95) {
            out += " ± " + number(*measured.fit->confidence95, 4) + " (95 %, " +
                   std::to_string(measured.fit->passes) + " ravnala)";
        } else {
            out += " (dva ravnala: interval nije procjenjiv)";
        }
        out += ", R² = " + number(measured.fit->rSquared, 4) + "\n";
    } else {
        out += "D se ne može procijeniti: manje od dva hodana ravnala\n";
    }
    if (measured.boxFit) {
        out += "D brojanjem kutija = " + number(measured.boxFit->dimension, 4) + "\n";
    }
    return result;
}

} // namespace ravnalo
