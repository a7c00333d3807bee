#pragma once
// JPEG files of every colour space, sampling, coding and scan layout, written with
// libjpeg itself (Qt's writer makes only baseline and progressive 4:2:0 or grey), and
// hostile ones: marker floods and progressive files of thousands of scans.

#include <QByteArray>

namespace ravnalo::samples {

enum class JpegColours {
    YCbCr, // the usual photograph
    Rgb,   // three components stored without a colour transform
    Grey,
    Cmyk,      // with Adobe's marker: inverted, as Photoshop writes it
    PlainCmyk, // without any marker
    Ycck,      // Adobe's transformed CMYK
};

struct JpegRecipe {
    int width = 16;
    int height = 16;
    JpegColours colours = JpegColours::YCbCr;
    int lumaH = 2; // sampling of the first component; the others are 1 x 1
    int lumaV = 2;
    bool progressive = false;
    bool arithmetic = false;
    bool scanPerComponent = false; // sequential, but one scan for each component
    // Progressive with scans of its own for every coefficient: a first one that leaves
    // out three bits and three that refine it, 253 scans a component (grey 253, colour
    // 759, CMYK 1012), a valid progression as fine as JPEG allows.
    bool scanPerCoefficient = false;
    // Progressive with the DC coefficients' last bit never sent: a valid progression that
    // leaves them unfinished, as a file cut after its first scans would.
    bool unrefinedDc = false;
    int restartRows = 0; // a restart marker every that many MCU rows
    int quality = 90;
    // When not 0: tiles of this size in stepped colours with soft gradients, like the
    // areas of a map, instead of the fine pattern (which no two filters scale alike).
    int tile = 0;
};

// A pattern whose every channel changes from pixel to pixel, with hard edges, so that
// a decoder that crops, skips or upsamples differently shows it.
QByteArray jpegFile(const JpegRecipe& recipe);

// jpeg with a segment of marker (0xE1 for APP1, 0xFE for a comment, ...) holding
// payload, inserted right after the start of the image, count times.
QByteArray withSegment(QByteArray jpeg, int marker, const QByteArray& payload, int count = 1);

// jpeg with its frame header claiming width x height, whatever its kind of frame.
QByteArray claimingSize(QByteArray jpeg, quint16 width, quint16 height);

// jpeg with an ICC profile in APP2 segments, as cameras and editors write it.
QByteArray withIccProfile(const QByteArray& jpeg, const QByteArray& profile);

// A flat grey progressive JPEG whose last scan is repeated until it has scans scans;
// each repeat costs the decoder a pass over every block, and a few bytes of file.
QByteArray progressiveJpegWithScans(int width, int height, int scans);

} // namespace ravnalo::samples
