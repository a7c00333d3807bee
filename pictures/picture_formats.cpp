/*
 * Recognises a picture's format from its first bytes and ties each format to its MIME types and
 * reader. sniffFormat() asks the rows of kFormats in turn and returns the first that matches, so a
 * new signature must not also match what a later row is meant to take. The tests accept a head of
 * any length: one too short for a signature simply does not match.
 */
#include "pictures/picture_formats.h"

#include "pictures/readers/bmp_reader.h"
#include "pictures/readers/gif_reader.h"
#include "pictures/readers/jpeg_reader.h"
#include "pictures/readers/png_reader.h"
#include "pictures/readers/pnm_reader.h"
#include "pictures/readers/tiff_reader.h"
#include "pictures/readers/webp_reader.h"

#include <array>

namespace ravnalo::pictures {

namespace {

bool startsWith(QByteArrayView head, QByteArrayView signature) {
    return head.startsWith(signature);
}

bool isPng(QByteArrayView head) {
    return startsWith(head, QByteArrayView("\x89PNG\r\n\x1A\n", 8));
}

bool isJpeg(QByteArrayView head) {
    return startsWith(head, QByteArrayView("\xFF\xD8", 2));
}

bool isGif(QByteArrayView head) {
    return startsWith(head, "GIF87a") || startsWith(head, "GIF89a");
}

bool isBmp(QByteArrayView head) {
    return startsWith(head, "BM");
}

// Classic TIFF, and BigTIFF (64-bit offsets, as large scans are written).
bool isTiff(QByteArrayView head) {
    // The length is given because the zero byte belongs to the signature, and a view made from the
    // bare literal would end before it. II marks little-endian files and MM big-endian ones, hence
    // the mirrored bytes.
    return startsWith(head, QByteArrayView("II*\0", 4)) ||
           startsWith(head, QByteArrayView("MM\0*", 4)) ||
           startsWith(head, QByteArrayView("II+\0", 4)) ||
           startsWith(head, QByteArrayView("MM\0+", 4));
}

bool isWebp(QByteArrayView head) {
    // RIFF is a container that other kinds of file use too, so the form name at byte 8 decides.
    // The size is checked first because sliced(8, 4) needs all 12 bytes to be there.
    return head.size() >= 12 && startsWith(head, "RIFF") && head.sliced(8, 4) == "WEBP";
}

bool isNetpbm(QByteArrayView head, char plain, char raw) {
    return head.size() >= 2 && head[0] == 'P' && (head[1] == plain || head[1] == raw);
}

bool isPbm(QByteArrayView head) {
    return isNetpbm(head, '1', '4');
}

bool isPgm(QByteArrayView head) {
    return isNetpbm(head, '2', '5');
}

bool isPpm(QByteArrayView head) {
    return isNetpbm(head, '3', '6');
}

// An icon (type 1) or cursor (type 2) directory with at least one entry.
bool isIco(QByteArrayView head) {
    // Bytes 4 and 5 hold the entry count, low byte first; either being nonzero means at least one
    // entry, so 256 entries (0, 1) pass too.
    return head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) &&
           head[3] == 0 && (head[4] != 0 || head[5] != 0);
}

constexpr const char* kPngTypes[] = {"image/png"};
constexpr const char* kJpegTypes[] = {"image/jpeg"};
constexpr const char* kGifTypes[] = {"image/gif"};
constexpr const char* kBmpTypes[] = {"image/bmp", "image/x-bmp", "image/x-ms-bmp"};
constexpr const char* kTiffTypes[] = {"image/tiff"};
constexpr const char* kWebpTypes[] = {"image/webp"};
// The anymap type is listed for all three Netpbm formats, so whoever gathers the types must drop
// duplicates.
constexpr const char* kPbmTypes[] = {"image/x-portable-bitmap", "image/x-portable-anymap"};
constexpr const char* kPgmTypes[] = {"image/x-portable-graymap", "image/x-portable-anymap"};
constexpr const char* kPpmTypes[] = {"image/x-portable-pixmap", "image/x-portable-anymap"};
constexpr const char* kIcoTypes[] = {"image/vnd.microsoft.icon", "image/x-icon"};

// The rows keep spans into the type arrays above, and callers get pointers and spans into this
// array; all of them have static storage, so these stay valid while the program runs.
const std::array<PictureFormat, 10> kFormats{{
    {"png", kPngTypes, isPng, readPng},
    {"jpeg", kJpegTypes, isJpeg, readJpeg},
    {"bmp", kBmpTypes, isBmp, readBmp},
    {"gif", kGifTypes, isGif, readGif},
    {"tiff", kTiffTypes, isTiff, readTiff},
    {"webp", kWebpTypes, isWebp, readWebp},
    {"pbm", kPbmTypes, isPbm, readPnm},
    {"pgm", kPgmTypes, isPgm, readPnm},
    {"ppm", kPpmTypes, isPpm, readPnm},
    {"ico", kIcoTypes, isIco, nullptr},
}};

} // namespace

std::span<const PictureFormat> acceptedFormats() {
    return kFormats;
}

const PictureFormat* sniffFormat(QByteArrayView head) {
    for (const PictureFormat& format : kFormats) {
        if (format.matches(head)) {
            return &format;
        }
    }
    return nullptr;
}

} // namespace ravnalo::pictures
