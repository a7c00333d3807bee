#pragma once
// A lab as its file holds it, as plain values: every measurement with its passes, views,
// scale, trace and the fit's ticks, where the picture under each came from, where the
// current walk stands, the entries, and what a teacher prepared (the instructions) with the
// student's name and the dates.

#include "core/record/finished_measurement.h"
#include "core/walk/pass_mode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ravnalo {

// A file the lab names: by its path (relative to the lab file's folder, or absolute), its
// size in bytes and the SHA-256 of its bytes (64 lowercase hexadecimal digits), by which
// a moved or copied file is known again and a changed one told apart.
struct LabFile {
    std::string path;
    std::int64_t bytes = 0;
    std::string sha256;
    bool operator==(const LabFile&) const = default;
};

// Where the picture under a measurement came from: a picture file, an example the program
// draws (by its id), a line of a vector file (the file and the line chosen in it), or
// nothing (no picture was loaded).
struct PictureOrigin {
    enum class Kind { None, File, Example, VectorLine };
    Kind kind = Kind::None;
    LabFile file;        // File and VectorLine
    std::string example; // Example
    // VectorLine: the layer, feature and part chosen (-1: every part), and for a layer
    // that names no system whether its numbers were taken as degrees.
    int layer = 0;
    int feature = 0;
    int part = -1;
    bool degrees = false;
    bool operator==(const PictureOrigin&) const = default;
};

// One measurement of the lab and the picture it was walked on. The picture's revision
// means nothing outside a run of the program: a reader numbers the pictures anew.
struct LabMeasurement {
    FinishedMeasurement record;
    PictureOrigin origin;
    bool operator==(const LabMeasurement&) const = default;
};

// Where the current measurement's walk stands, so that it goes on from there.
struct LabWalk {
    PassMode passMode = PassMode::Idle;
    bool awaitingFirstPoint = false;
    std::int16_t ratioS = 0;
    std::int16_t countN = 0;
    std::int16_t countN1 = 0;
    bool resultListed = false;
    std::string entryNote;
    bool operator==(const LabWalk&) const = default;
};

struct LabContents {
    // The student's name, once asked or typed; empty when none was given.
    std::string student;
    // ISO 8601 in UTC ("2026-12-24T09:30:00Z"): when the lab was first saved and last.
    std::string created;
    std::string saved;
    // The instructions a teacher wrote for the lab (a few paragraphs); empty for a lab
    // nobody prepared.
    std::string instructions;
    // The entries as typed: the ruler and S.
    std::string rulerText = "100";
    std::string ratioText = "3";
    // The decimal separator they were typed with ("," or "."); empty when the file did not
    // say, and they are taken as typed in the language the lab is opened in.
    std::string entrySeparator;
    // The line colour, 0x00BBGGRR.
    std::int32_t lineColour = 0x0000FF;
    // In a recovery file: the lab file the work belongs to (absolute), where a save of the
    // work brought back goes; empty for work never saved, and in a lab file itself.
    std::string labFile;
    // The finished measurements, oldest first, then the current one.
    std::vector<LabMeasurement> finished;
    LabMeasurement current;
    LabWalk walk;
    bool operator==(const LabContents&) const = default;
};

// Why the lab cannot be a measurement state: a count, ruler, pass or tick past what the
// walk holds, a running pass without a pass, a first point awaited by a pass that has
// points. Empty when it can. Checked on every lab read, before anything changes.
std::string labProblem(const LabContents& lab);

} // namespace ravnalo
