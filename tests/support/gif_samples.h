#pragma once
// GIF files of every kind the reader must take, written by a real LZW encoder here (Qt
// has no GIF writer): palettes of any size, indices past them, transparency, frames
// inside or past the screen, interlacing, local tables and further frames.

#include <QByteArray>

namespace ravnalo::samples {

struct GifRecipe {
    int width = 16; // the logical screen
    int height = 16;
    // The first frame on the screen; a width of 0: the whole screen.
    int frameLeft = 0;
    int frameTop = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    bool interlaced = false;
    int tableSize = 256; // colours in the table, a power of two from 2 to 256
    int indices = 256;   // pixels use indices 0 to indices - 1, past the table too
    bool localTable = false;
    bool globalTable = true;
    int background = 3;
    int transparent = -1;       // a transparent index, or -1
    bool deferredClear = false; // a full table is kept, not cleared
    int frames = 1;
};

QByteArray gifFile(const GifRecipe& recipe);

// A GIF of width x height of one colour, LZW-coded as an encoder codes it: ever longer
// runs until the table is full, then its longest run again and again (a full table kept,
// never cleared), about 4000 pixels a 12-bit code.
QByteArray gifOfOneColour(int width, int height);

// LSB-first codes packed into GIF data sub-blocks.
class GifCodeWriter {
public:
    void put(int code, int width);
    // The sub-blocks and their terminator.
    QByteArray blocks();

private:
    QByteArray data_;
    quint32 bits_ = 0;
    int count_ = 0;
};

} // namespace ravnalo::samples
