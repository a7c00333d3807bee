#pragma once
// The one list of picture formats the program reads, known by their content (the
// first bytes), never by the name's suffix. The loader dispatches through it, the
// picture fuzzer sorts its outcomes by it, and the desktop entry's MimeType list can
// be made from it. Formats left out on purpose: SVG (Qt 6.4's XML parser has a known
// crash) and ICNS (its reader has a known heap overflow).

#include "pictures/picture_reader.h"

#include <QByteArrayView>

#include <span>

namespace ravnalo::pictures {

struct PictureFormat {
    const char* name; // Qt's name for it, as QImageReader::format() gives it
    std::span<const char* const> mimeTypes;
    bool (*matches)(QByteArrayView head); // the file's first kSniffBytes bytes (or fewer)
    PictureReader reader;                 // ours, or nullptr: Qt's reader as it is
};

inline constexpr int kSniffBytes = 16;

std::span<const PictureFormat> acceptedFormats();

// The format whose signature head starts with, or nullptr.
const PictureFormat* sniffFormat(QByteArrayView head);

} // namespace ravnalo::pictures
