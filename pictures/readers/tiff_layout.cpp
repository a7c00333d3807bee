#include "pictures/readers/tiff_layout.h"

#include <cstring>

namespace ravnalo::pictures {

namespace {

int orientationOf(TIFF* tiff) {
    std::uint16_t value = 1;
    if (TIFFGetField(tiff, TIFFTAG_ORIENTATION, &value) == 1 && value >= 1 && value <= 8) {
        return value;
    }
    return 1;
}

template <typename T> T fieldOr(TIFF* tiff, ttag_t tag, T fallback) {
    T value{};
    return TIFFGetField(tiff, tag, &value) == 1 ? value : fallback;
}

// Far more than any picture's pixel: 16 samples of 64 bits.
constexpr std::uint64_t kMostBitsPerPixel = 1024;

// The samples of a pixel that libtiff's put routine for the photometric reads.
int samplesRead(const TIFFRGBAImage& image) {
    int colours = 1;
    switch (image.photometric) {
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_YCBCR:
    case PHOTOMETRIC_CIELAB:
        colours = 3;
        break;
    case PHOTOMETRIC_SEPARATED:
        colours = 4;
        break;
    default:
        break;
    }
    return colours + (image.alpha != 0 ? 1 : 0);
}

// libtiff's 0xAABBGGRR words into Qt's 0xAARRGGBB.
void abgrToArgb(const std::uint32_t* in, int count, unsigned char* out) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = in[i];
        const std::uint32_t q =
            (p & 0xFF00FF00u) | ((p & 0x00FF0000u) >> 16) | ((p & 0x000000FFu) << 16);
        std::memcpy(out + std::size_t(i) * 4, &q, 4);
    }
}

} // namespace

TiffLayout::TiffLayout(TiffLayout&& other) noexcept = default;

TiffLayout::~TiffLayout() {
    if (rgba_ != nullptr) {
        TIFFRGBAImageEnd(rgba_.get());
    }
}

std::optional<TiffLayout> TiffLayout::of(TIFF* tiff, bool& refused) {
    refused = false;
    TiffLayout layout;
    if (!layout.chooseFormat(tiff, refused)) {
        return std::nullopt;
    }
    if (layout.conversion_ == Conversion::RgbaImage && !layout.setUpRgba(tiff, refused)) {
        return std::nullopt;
    }
    // Each conversion reads pixels of its own size, so the tags must give rows of just
    // that size: a 16-bit RGB picture that claims one sample a pixel has rows a third as
    // long as the conversion would read. Qt reads such a raw layout into pixels it never
    // sets, so it is damaged; libtiff's RGBA interface may have changed what it decodes
    // (LogLuv), which Qt's reader takes whole.
    if (layout.convertedBitsPerPixel() != layout.tagBitsPerPixel_) {
        refused = layout.conversion_ != Conversion::RgbaImage;
        return std::nullopt;
    }
    layout.bitsPerPixel_ = int(layout.tagBitsPerPixel_);
    return layout;
}

std::uint64_t TiffLayout::convertedBitsPerPixel() const {
    switch (conversion_) {
    case Conversion::Bilevel:
        return 1;
    case Conversion::Copy:
    case Conversion::Rgb48:
        return std::uint64_t(storedBytesPerPixel_) * 8;
    case Conversion::RgbaImage:
        break;
    }
    return rgbaBitsPerPixel_;
}

// The choice of Qt's reader, case by case; the layouts it reads raw but that nothing
// here reads (floating point, 16-bit grey in three samples, ...) go back to it.
bool TiffLayout::chooseFormat(TIFF* tiff, bool& refused) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t photometric = 0;
    if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) != 1 ||
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) != 1 || width == 0 || height == 0 ||
        width > std::uint32_t(INT32_MAX) || height > std::uint32_t(INT32_MAX)) {
        refused = true;
        return false;
    }
    size_ = QSize(int(width), int(height));
    orientation_ = orientationOf(tiff);
    const auto bits = fieldOr<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    const auto samples = fieldOr<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    const bool floating = fieldOr<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_VOID) ==
                          SAMPLEFORMAT_IEEEFP;
    const bool grey =
        photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    const bool apart =
        samples > 1 && fieldOr<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) ==
                           PLANARCONFIG_SEPARATE;
    if (bits == 0 || samples == 0) {
        refused = true;
        return false;
    }
    tagBitsPerPixel_ = std::uint64_t(bits) * (apart ? 1 : samples);

    if (grey && bits == 1 && samples == 1) {
        format_ = QImage::Format_Indexed8;
        conversion_ = Conversion::Bilevel;
        pixelsPerStep_ = 8;
        const QRgb black = 0xFF000000;
        const QRgb white = 0xFFFFFFFF;
        colourTable_ = photometric == PHOTOMETRIC_MINISBLACK ? QList<QRgb>{black, white}
                                                             : QList<QRgb>{white, black};
        return true;
    }
    if (photometric == PHOTOMETRIC_MINISBLACK && bits == 8 && samples == 1) {
        format_ = QImage::Format_Grayscale8;
        storedBytesPerPixel_ = 1;
        return true;
    }
    if (photometric == PHOTOMETRIC_MINISBLACK && bits == 16 && samples == 1 && !floating) {
        format_ = QImage::Format_Grayscale16;
        storedBytesPerPixel_ = 2;
        return true;
    }
    if ((grey || photometric == PHOTOMETRIC_PALETTE) && bits == 8 && samples == 1) {
        format_ = QImage::Format_Indexed8;
        storedBytesPerPixel_ = 1;
        if (grey) {
            for (int i = 0; i < 256; ++i) {
                const int level = photometric == PHOTOMETRIC_MINISBLACK ? i : 255 - i;
                colourTable_.append(qRgb(level, level, level));
            }
            return true;
        }
        std::uint16_t* red = nullptr;
        std::uint16_t* green = nullptr;
        std::uint16_t* blue = nullptr;
        if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) != 1 || red == nullptr ||
            green == nullptr || blue == nullptr) {
            refused = true;
            return false;
        }
        // Qt keeps the high byte of each 16-bit entry.
        for (int i = 0; i < 256; ++i) {
            colourTable_.append(qRgb(red[i] >> 8, green[i] >> 8, blue[i] >> 8));
        }
        return true;
    }
    if (samples < 4) {
        const bool regular = samples != 2 && (photometric == PHOTOMETRIC_RGB ||
                                              photometric == PHOTOMETRIC_MINISBLACK);
        if (bits == 16 && regular) {
            if (floating || photometric != PHOTOMETRIC_RGB || apart) {
                return false;
            }
            format_ = QImage::Format_RGBX64;
            conversion_ = Conversion::Rgb48;
            storedBytesPerPixel_ = 6;
            return true;
        }
        if (bits == 32 && floating && regular) {
            return false;
        }
        format_ = QImage::Format_RGB32;
        conversion_ = Conversion::RgbaImage;
        return true;
    }
    // Four samples or more: whatever names the first extra one, libtiff's RGBA
    // conversion gives premultiplied pixels; unnamed, Qt takes them as they are.
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    const bool named = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) == 1 &&
                       extraCount > 0 && extra != nullptr;
    bool premultiplied = named && extra[0] != EXTRASAMPLE_UNSPECIFIED;
    if (bits == 16 && photometric == PHOTOMETRIC_RGB) {
        // Read raw, so unassociated alpha stays unpremultiplied.
        if (named && extra[0] == EXTRASAMPLE_UNASSALPHA) {
            premultiplied = false;
        }
        if (floating || samples != 4 || apart) {
            return false;
        }
        format_ = premultiplied ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA64;
        storedBytesPerPixel_ = 8;
        return true;
    }
    if (bits == 32 && floating && photometric == PHOTOMETRIC_RGB) {
        return false;
    }
    format_ = premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
    conversion_ = Conversion::RgbaImage;
    return true;
}

bool TiffLayout::setUpRgba(TIFF* tiff, bool& refused) {
    char message[1024] = {};
    if (TIFFRGBAImageOK(tiff, message) != 1) {
        refused = true;
        return false;
    }
    if (fieldOr<std::uint16_t>(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE) == COMPRESSION_OJPEG) {
        return false;
    }
    rgba_ = std::make_unique<TIFFRGBAImage>();
    if (TIFFRGBAImageBegin(rgba_.get(), tiff, 1, message) != 1) {
        rgba_.reset();
        refused = true;
        return false;
    }
    const TIFFRGBAImage& image = *rgba_;
    // Subsampled YCbCr comes in blocks of rows, which only Qt's whole decode takes.
    if (image.photometric == PHOTOMETRIC_YCBCR) {
        std::uint16_t across = 1;
        std::uint16_t down = 1;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
        if (across != 1 || down != 1) {
            return false;
        }
    }
    const std::uint64_t bits = image.bitspersample;
    if (image.isContig) {
        // libtiff's put routines step from pixel to pixel by the samples a pixel has,
        // and read the colour samples of the photometric (and the alpha) in each.
        if (image.put.contig == nullptr || image.samplesperpixel < samplesRead(image)) {
            return false;
        }
        rgbaBitsPerPixel_ = bits * image.samplesperpixel;
        if (rgbaBitsPerPixel_ > kMostBitsPerPixel) {
            return false;
        }
        // 8-bit RGB, which libtiff's put routine would only repack, is Qt's RGB888 as
        // stored: the rows are handed over as they are.
        if (image.photometric == PHOTOMETRIC_RGB && bits == 8 && image.samplesperpixel == 3 &&
            image.Map == nullptr) {
            conversion_ = Conversion::Copy;
            format_ = QImage::Format_RGB888;
            storedBytesPerPixel_ = 3;
            return true;
        }
        if (rgbaBitsPerPixel_ < 8 && 8 % rgbaBitsPerPixel_ == 0) {
            pixelsPerStep_ = int(8 / rgbaBitsPerPixel_);
        } else if (rgbaBitsPerPixel_ % 8 != 0) {
            return false;
        }
        return true;
    }
    if (image.put.separate == nullptr || (bits != 8 && bits != 16)) {
        return false;
    }
    // As libtiff reads planes apart: one colour plane for grey and palette, three for
    // the rest, then the alpha plane (the black one for CMYK) when it uses one.
    const bool oneColour = image.photometric == PHOTOMETRIC_MINISWHITE ||
                           image.photometric == PHOTOMETRIC_MINISBLACK ||
                           image.photometric == PHOTOMETRIC_PALETTE;
    const int colours = oneColour ? 1 : 3;
    planeSamples_.clear();
    for (int sample = 0; sample < colours; ++sample) {
        planeSamples_.push_back(sample);
    }
    if (image.alpha != 0) {
        alphaPlane_ = colours;
        planeSamples_.push_back(colours);
    }
    if (int(planeSamples_.size()) > image.samplesperpixel) {
        refused = true;
        return false;
    }
    rgbaBitsPerPixel_ = bits;
    return true;
}

StoredLayout TiffLayout::stored() const {
    return {size_, orientation_, format_, colourTable_};
}

bool TiffLayout::convert(const unsigned char* const* row, std::uint64_t rowBytes, int origin,
                         int first, int count, unsigned char* out,
                         std::vector<std::uint32_t>& scratch) {
    const int from = first - origin;
    if (from < 0 || count < 0 ||
        (std::uint64_t(from) + std::uint64_t(count)) * std::uint64_t(bitsPerPixel_) >
            rowBytes * 8) {
        return false;
    }
    switch (conversion_) {
    case Conversion::Bilevel:
        for (int i = 0; i < count; ++i) {
            const int x = from + i;
            out[i] = (row[0][x >> 3] >> (7 - (x & 7))) & 1;
        }
        return true;
    case Conversion::Copy:
        std::memcpy(out, row[0] + std::size_t(from) * std::size_t(storedBytesPerPixel_),
                    std::size_t(count) * std::size_t(storedBytesPerPixel_));
        return true;
    case Conversion::Rgb48: {
        const unsigned char* in = row[0] + std::size_t(from) * 6;
        const std::uint16_t opaque = 0xFFFF;
        for (int i = 0; i < count; ++i) {
            std::memcpy(out + std::size_t(i) * 8, in + std::size_t(i) * 6, 6);
            std::memcpy(out + std::size_t(i) * 8 + 6, &opaque, 2);
        }
        return true;
    }
    case Conversion::RgbaImage:
        break;
    }
    // libtiff's put routines take whole bytes: start at the step before the first pixel.
    const int lead = from % pixelsPerStep_;
    const int start = from - lead;
    const int pixels = count + lead;
    scratch.resize(std::size_t(pixels));
    TIFFRGBAImage* image = rgba_.get();
    if (image->isContig) {
        const std::size_t offset = std::size_t(start) * std::size_t(bitsPerPixel_) / 8;
        image->put.contig(image, scratch.data(), 0, 0, std::uint32_t(pixels), 1, 0, 0,
                          const_cast<unsigned char*>(row[0]) + offset);
    } else {
        const std::size_t offset = std::size_t(start) * std::size_t(bitsPerPixel_ / 8);
        unsigned char* at[4] = {};
        for (int i = 0; i < planes(); ++i) {
            at[i] = const_cast<unsigned char*>(row[i]) + offset;
        }
        const int colours = alphaPlane_ >= 0 ? alphaPlane_ : planes();
        unsigned char* red = at[0];
        unsigned char* green = colours == 1 ? at[0] : at[1];
        unsigned char* blue = colours == 1 ? at[0] : at[2];
        unsigned char* alpha = alphaPlane_ >= 0 ? at[alphaPlane_] : nullptr;
        image->put.separate(image, scratch.data(), 0, 0, std::uint32_t(pixels), 1, 0, 0, red, green,
                            blue, alpha);
    }
    abgrToArgb(scratch.data() + lead, count, out);
    return true;
}

} // namespace ravnalo::pictures
