#pragma once
// The lab file, ".ravnalo": a lab as JSON through Qt's JSON classes, with the format's name
// and version, and read back with every field checked, so that a damaged, truncated, foreign
// or newer file is refused with its reason before anything changes. docs/lab-file.md
// describes the format.

#include "core/walk/lab_contents.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace ravnalo::labs {

// The name every lab file carries, and the version of the format this program writes and
// reads (and every older one).
inline constexpr const char* kLabFormat = "ravnalo-lab";
inline constexpr int kLabVersion = 1;
// Past this a file is no lab this program writes: a lab of a thousand measurements with
// traces of a whole coast stays far below it.
inline constexpr qint64 kMostLabBytes = qint64{256} << 20;
// The suffix of a lab file.
inline constexpr const char* kLabSuffix = "ravnalo";

// The lab as the file's bytes (UTF-8 JSON). program names the program that writes it.
// finished, when given, holds the finished measurements already as JSON
// (measurementJson), in place of lab.finished.
QByteArray labJson(const LabContents& lab, const QString& program,
                   const std::vector<QJsonObject>* finished = nullptr);
// One measurement as the file holds it.
QJsonObject measurementJson(const LabMeasurement& measurement);

struct LabReading {
    std::optional<LabContents> lab;
    // Why there is none, in a sentence for the user.
    QString problem;
};

// The lab in the bytes, or why they hold none.
LabReading readLab(QByteArrayView bytes);

// Whether the bytes begin as a lab file does (for telling a lab from a picture by its
// content): a JSON object naming the format.
bool looksLikeLab(QByteArrayView start);

} // namespace ravnalo::labs
