/*
 * Encodes patterned pictures in memory with libjpeg, and edits finished files byte by byte into
 * ones an encoder would not write. jpegFile() installs the error handlers, then setUp() turns the
 * recipe into encoder settings and encode() feeds the rows, all sharing one Encoding whose
 * destructor releases what was allocated. A libjpeg error jumps back into jpegFile(), which
 * returns an empty array. The other public functions splice segments into finished bytes, rewrite
 * the claimed size or repeat a scan.
 */
#include "tests/support/jpeg_samples.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace ravnalo::samples {

namespace {

struct SampleError : jpeg_error_mgr {
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The cast holds because jpegFile() points
// info->err at a SampleError. The jump runs no destructors, so what setUp() and encode() allocate
// must live in Encoding, not in locals.
extern "C" void onSampleError(j_common_ptr info) {
    std::longjmp(static_cast<SampleError*>(info->err)->jump, 1);
}

extern "C" void onSampleMessage(j_common_ptr) {}

int componentsOf(JpegColours colours) {
    switch (colours) {
    case JpegColours::Grey:
        return 1;
    case JpegColours::Cmyk:
    case JpegColours::PlainCmyk:
    case JpegColours::Ycck:
        return 4;
    default:
        return 3;
    }
}

// Channel c of pixel (x, y): gradients in different directions, one with hard edges.
JSAMPLE channel(int x, int y, int c, int tile) {
    if (tile > 0) {
        // With tile 8, channel 1 of pixel (17, 9) has step (2 * 53 + 1 * 97 + 71) % 180 = 94 and
        // the value 30 + 94 + 2 * 20 / 8 = 129. The largest value is 30 + 179 + 39 = 248, so no
        // sample wraps.
        const int step = (x / tile * 53 + y / tile * 97 + c * 71) % 180;
        return JSAMPLE(30 + step + (x % tile + y % tile) * 20 / tile);
    }
    switch (c) {
    case 0:
        return JSAMPLE((x * 13 + y * 7) & 0xFF);
    case 1:
        return JSAMPLE(((x / 3) ^ (y / 2)) * 9 & 0xFF);
    case 2:
        return JSAMPLE(((x / 5 + y / 5) % 2) * 190 + (x + 2 * y) % 60);
    default:
        return JSAMPLE(255 - ((x * 3 + y * 11) & 0x7F));
    }
}

// Everything the encoder needs that must outlive a longjmp out of it.
struct Encoding {
    jpeg_compress_struct info{};
    SampleError error{};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // info.scan_info points into this, so it must not grow once that is set, nor go away before
    // the encoder has finished.
    std::vector<jpeg_scan_info> scans;
    std::vector<JSAMPLE> row;
    bool created = false;

    ~Encoding() {
        if (created) {
            jpeg_destroy_compress(&info);
        }
        std::free(out);
    }
};

// The order matters: jpeg_set_defaults() reads in_color_space and overwrites the other settings,
// and jpeg_set_colorspace() resets the sampling factors and the Adobe flag, so the recipe's own
// values come after both.
void setUp(Encoding& e, const JpegRecipe& r) {
    jpeg_compress_struct& info = e.info;
    info.image_width = JDIMENSION(r.width);
    info.image_height = JDIMENSION(r.height);
    info.input_components = componentsOf(r.colours);
    info.in_color_space = info.input_components == 1   ? JCS_GRAYSCALE
                          : info.input_components == 4 ? JCS_CMYK
                                                       : JCS_RGB;
    jpeg_set_defaults(&info);
    switch (r.colours) {
    case JpegColours::Rgb:
        jpeg_set_colorspace(&info, JCS_RGB);
        break;
    case JpegColours::Cmyk:
    case JpegColours::PlainCmyk:
        jpeg_set_colorspace(&info, JCS_CMYK);
        info.write_Adobe_marker = r.colours == JpegColours::Cmyk;
        break;
    case JpegColours::Ycck:
        jpeg_set_colorspace(&info, JCS_YCCK);
        break;
    default:
        break;
    }
    jpeg_set_quality(&info, r.quality, TRUE);
    for (int c = 0; c < info.num_components; ++c) {
        // Ycck keeps K as fine as Y; at 2 x 2 the remaining components are stored at half the
        // width and height.
        const bool luma = c == 0 || (r.colours == JpegColours::Ycck && c == 3);
        info.comp_info[c].h_samp_factor = luma ? r.lumaH : 1;
        info.comp_info[c].v_samp_factor = luma ? r.lumaV : 1;
    }
    info.arith_code = r.arithmetic ? TRUE : FALSE;
    info.restart_in_rows = r.restartRows;
    // The first flag set in this order decides the scan layout; the later ones are then ignored.
    if (r.progressive) {
        jpeg_simple_progression(&info);
    } else if (r.scanPerCoefficient) {
        for (int c = 0; c < info.num_components; ++c) {
            e.scans.push_back({1, {c}, 0, 0, 0, 0});
            for (int k = 1; k < 64; ++k) {
                for (int bit = 3; bit >= 0; --bit) {
                    // The last two fields are the bit position reached before and the one reached
                    // now: 0 and 3, then 3 and 2, 2 and 1, 1 and 0, so each refinement adds one
                    // bit.
                    e.scans.push_back({1, {c}, k, k, bit == 3 ? 0 : bit + 1, bit});
                }
            }
        }
        info.scan_info = e.scans.data();
        info.num_scans = int(e.scans.size());
    } else if (r.unrefinedDc) {
        for (int c = 0; c < info.num_components; ++c) {
            // The final 1 holds back the lowest DC bit, and no later scan sends it: a coefficient
            // of 13 goes out as 6 and decodes as 12.
            e.scans.push_back({1, {c}, 0, 0, 0, 1});
            e.scans.push_back({1, {c}, 1, 63, 0, 0});
        }
        info.scan_info = e.scans.data();
        info.num_scans = int(e.scans.size());
    } else if (r.scanPerComponent) {
        for (int c = 0; c < info.num_components; ++c) {
            jpeg_scan_info scan{};
            scan.comps_in_scan = 1;
            scan.component_index[0] = c;
            // Coefficients 0 to 63 in one scan make libjpeg take the script as sequential.
            scan.Se = 63;
            e.scans.push_back(scan);
        }
        info.scan_info = e.scans.data();
        info.num_scans = int(e.scans.size());
    }
}

void encode(Encoding& e, const JpegRecipe& r) {
    jpeg_compress_struct& info = e.info;
    jpeg_start_compress(&info, TRUE);
    const int components = info.input_components;
    e.row.resize(std::size_t(r.width) * std::size_t(components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < r.width; ++x) {
            for (int c = 0; c < components; ++c) {
                e.row[std::size_t(x * components + c)] = channel(x, y, c, r.tile);
            }
        }
        JSAMPROW rows[1] = {e.row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
}

QByteArray segment(int marker, const QByteArray& payload) {
    // The length counts its own two bytes but not the marker: 16 bytes of payload give 18, stored
    // as 00 12. Two bytes hold at most 65535, so a payload may have up to 65533.
    const int length = int(payload.size()) + 2;
    QByteArray out;
    out += char(0xFF);
    out += char(marker);
    out += char(length >> 8);
    out += char(length & 0xFF);
    return out + payload;
}

} // namespace

QByteArray jpegFile(const JpegRecipe& recipe) {
    Encoding e;
    // jpeg_std_error() fills in every handler, so the replacements follow it; they and the jump
    // target must be ready before jpeg_create_compress(), which can already fail.
    e.info.err = jpeg_std_error(&e.error);
    e.error.error_exit = onSampleError;
    e.error.output_message = onSampleMessage;
    if (setjmp(e.error.jump) != 0) {
        return {};
    }
    jpeg_create_compress(&e.info);
    e.created = true;
    jpeg_mem_dest(&e.info, &e.out, &e.outSize);
    setUp(e, recipe);
    encode(e, recipe);
    return QByteArray(reinterpret_cast<const char*>(e.out), qsizetype(e.outSize));
}

QByteArray withSegment(QByteArray jpeg, int marker, const QByteArray& payload, int count) {
    return jpeg.insert(2, segment(marker, payload).repeated(count));
}

QByteArray claimingSize(QByteArray jpeg, quint16 width, quint16 height) {
    // The first start of frame: C0 to CF but for the table and restart markers C4, C8, CC.
    for (qsizetype at = 2; at + 9 <= jpeg.size(); ++at) {
        const int marker = uchar(jpeg[at + 1]);
        if (uchar(jpeg[at]) == 0xFF && marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
            marker != 0xC8 && marker != 0xCC) {
            // Marker, length (2), precision (1), height (2), width (2).
            jpeg[at + 5] = char(height >> 8);
            jpeg[at + 6] = char(height & 0xFF);
            jpeg[at + 7] = char(width >> 8);
            jpeg[at + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

// The explicit length of 14 keeps the embedded zero byte, where a plain C string would end. It
// leaves room for a profile of up to 65519 bytes in the segment.
QByteArray withIccProfile(const QByteArray& jpeg, const QByteArray& profile) {
    // "ICC_PROFILE\0", this segment's number and the count of segments (one), the profile.
    return withSegment(jpeg, 0xE2, QByteArray("ICC_PROFILE\0\1\1", 14) + profile);
}

QByteArray progressiveJpegWithScans(int width, int height, int scans) {
    // One tile larger than any picture: flat, so that every AC scan is a few
    // end-of-band runs.
    const QByteArray bytes = jpegFile({.width = width,
                                       .height = height,
                                       .colours = JpegColours::Grey,
                                       .progressive = true,
                                       .tile = 1 << 24});
    // Entropy-coded data stuffs every 0xFF, so a start of scan is always a marker.
    const QByteArray startOfScan("\xFF\xDA", 2);
    // The repeated part starts at the scan header, after any Huffman table written for it, and
    // decodes with the tables still in force.
    const qsizetype lastScan = bytes.lastIndexOf(startOfScan);
    const qsizetype end = bytes.size() - 2; // the end-of-image marker
    const int written = int(bytes.count(startOfScan));
    // An empty result of jpegFile() ends here too. libjpeg's grey progression has 6 scans, so
    // asking for 1000 adds 994 copies and asking for fewer than 6 gives nothing.
    if (lastScan < 0 || written > scans) {
        return {};
    }
    const QByteArray repeat = bytes.mid(lastScan, end - lastScan);
    return bytes.left(end) + repeat.repeated(scans - written) + bytes.right(2);
}

} // namespace ravnalo::samples
