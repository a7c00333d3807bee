#pragma once
// What the windows share: their unit of layout (the twip), their fonts and their pictures.

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>

namespace ravnalo {

struct IconPixels;

// A rectangle given in twips; 15 twips make one pixel.
QRect twips(int left, int top, int width, int height);

// Arial 9.75 pt bold; fontconfig serves the metric-compatible Liberation Sans.
QFont captionFont();

// Arial 8 pt regular, the classic dialog font's size, so that a point log line such as
// "Tocka 10: (477, 183)" fits the narrow list.
QFont listFont();

// The eye, at 16, 32, 48 and 256 pixels.
QIcon programIcon();

// One of the pictures of icon_pixels.h, as the windows show it.
QPixmap pixmapOf(const IconPixels& picture);

} // namespace ravnalo
