#pragma once
// How Qt's TIFF reader turns a directory's stored samples into pixels, and the same
// turning for one row at a time. Qt reads some layouts raw into a matching QImage
// format (bilevel, 8-bit grey or palette, 16-bit grey, 16-bit RGB and RGBA) and every
// other one through libtiff's RGBA interface; both are done here the same way, with
// the stored picture left in its stored orientation (the sink turns it upright).

#include "pictures/row_sink.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <tiffio.h>

#include <memory>
#include <optional>
#include <vector>

namespace ravnalo::pictures {

class TiffLayout {
public:
    enum class Conversion {
        Bilevel,   // 1 bit a pixel into Indexed8 with a two-colour table
        Copy,      // the stored bytes are Qt's pixels (8-bit RGB too, as RGB888)
        Rgb48,     // three 16-bit samples into RGBX64
        RgbaImage, // through libtiff's RGBA conversion into 32-bit pixels
    };

    // The layout of the current directory as Qt reads it, or nothing for a layout left
    // to Qt's own reader (floating point, odd sample counts, subsampled YCbCr, ...).
    // refused is set instead when Qt's reader could not read the file either.
    static std::optional<TiffLayout> of(TIFF* tiff, bool& refused);

    TiffLayout(TiffLayout&& other) noexcept;
    TiffLayout& operator=(TiffLayout&&) = delete;
    ~TiffLayout();

    StoredLayout stored() const;
    // Planes one row is read from: 1 unless the samples are stored plane by plane.
    int planes() const { return int(planeSamples_.size()); }
    // The stored sample plane the i-th plane comes from.
    int planeSample(int i) const { return planeSamples_[std::size_t(i)]; }
    // Bits of one pixel in one plane's row.
    int bitsPerPixel() const { return bitsPerPixel_; }
    // Pixels start on a byte in a row at a multiple of this many pixels.
    int pixelsPerStep() const { return pixelsPerStep_; }

    // Turns the pixels of columns [first, first + count) of one stored row into Qt's
    // pixels at out; row[i] is the row of plane i, starting at column origin (a
    // multiple of pixelsPerStep()) and rowBytes long. scratch is resized as the
    // conversion needs. False, with nothing read, when the rows are too short for
    // those columns.
    bool convert(const unsigned char* const* row, std::uint64_t rowBytes, int origin, int first,
                 int count, unsigned char* out, std::vector<std::uint32_t>& scratch);

private:
    TiffLayout() = default;
    bool chooseFormat(TIFF* tiff, bool& refused);
    bool setUpRgba(TIFF* tiff, bool& refused);
    // Bits of one pixel in one plane's row that the conversion reads.
    std::uint64_t convertedBitsPerPixel() const;

    QSize size_;
    int orientation_ = 1;
    QImage::Format format_ = QImage::Format_Invalid;
    QList<QRgb> colourTable_;
    Conversion conversion_ = Conversion::Copy;
    int storedBytesPerPixel_ = 0; // Copy and Rgb48
    // In one plane's row, as the tags say: bits a sample times the samples in a plane.
    // Both are 16-bit numbers, so their product is kept in 64 bits.
    std::uint64_t tagBitsPerPixel_ = 0;
    int bitsPerPixel_ = 0;               // the same, once the conversion is known to read just that
    std::uint64_t rgbaBitsPerPixel_ = 0; // RgbaImage: what libtiff's put routine reads
    int pixelsPerStep_ = 1;
    int alphaPlane_ = -1; // RgbaImage, planes stored apart: the alpha plane's index
    std::vector<int> planeSamples_{0};
    std::unique_ptr<TIFFRGBAImage> rgba_; // RgbaImage only
};

} // namespace ravnalo::pictures
