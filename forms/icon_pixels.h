#pragma once
// The pictures the windows show, as pixels: made by the build (make_icon_pixels) from the
// PNG files under forms/icons, and from Qt's own resources, so that showing them reads no
// picture file. Reading one, even from resources, makes Qt load and ask every
// image-format plugin, which costs start-up milliseconds and memory.

#include <QtGlobal>

namespace ravnalo {

struct IconPixels {
    int width;
    int height;
    bool opaque;           // 0xffRRGGBB words (QImage::Format_RGB32), else Format_ARGB32
    const quint32* pixels; // width * height words, row after row
};

// A resource of Qt's as it was when its pixels were taken: the pixels stand in for it only
// while Qt still holds the same file. bytes is -1 when Qt had no such resource.
struct ResourceStamp {
    const char* path;
    qint64 bytes;
    qint64 modifiedSecs;
};

namespace icon_pixels {

// The eye, the program's icon.
extern const IconPixels programIcon16;
extern const IconPixels programIcon32;
extern const IconPixels programIcon48;
extern const IconPixels programIcon256;
// The question mark that opens the help, and the help window's bulb.
extern const IconPixels help16;
extern const IconPixels bulb32;
// The frame Qt's Fusion style draws group boxes with.
extern const IconPixels fusionGroupBox;
extern const ResourceStamp fusionGroupBoxStamp;

} // namespace icon_pixels
} // namespace ravnalo
