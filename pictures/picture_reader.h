#pragma once
// What every format's reader is: one function, in a file of its own, that reads an
// opened file into a row sink (row_sink.h says how).
//
//   ReadOutcome readXyz(const files::ReadOnlyFile& file, RowSink& sink);
//
// It returns Shown once it has handed over every needed row it could (a file cut
// short may leave rows out, as Qt's reader of the format would), Refused with the
// reason for the user when the file is damaged, too large or cannot be read,
// Cancelled as soon as it sees that the reading was cancelled, or HandToQt, before it
// has called sink.begin(), for a variant it leaves to Qt's reader (RLE BMP, ASCII
// PNM). It lists itself in picture_formats.cpp.

#include "files/read_only_file.h"
#include <QString>

namespace ravnalo::pictures {

class RowSink;

struct ReadOutcome {
    enum class Kind { Shown, Refused, Cancelled, HandToQt };
    Kind kind = Kind::Shown;
    QString reason; // Refused only

    static ReadOutcome shown() { return {Kind::Shown, {}}; }
    static ReadOutcome refused(const QString& why) { return {Kind::Refused, why}; }
    static ReadOutcome cancelled() { return {Kind::Cancelled, {}}; }
    static ReadOutcome handToQt() { return {Kind::HandToQt, {}}; }
};

using PictureReader = ReadOutcome (*)(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures
