#pragma once
// A progressive JPEG's coefficients written again, as they are, into one sequential scan
// held in memory. libjpeg gives a progressive picture's first row only once it has taken
// in every scan down to the rows asked for, holding all their coefficients (about a
// second and 860 MB at the bottom of a 20000 x 15000 map, every time a part is read);
// a sequential scan it decodes row by row, skipping the rows above a part at the cost
// of their Huffman codes alone. The same coefficients, quantisation tables and sampling
// give the same pixels; a picture whose scans leave any coefficient unfinished (libjpeg
// smooths those blocks) or that libjpeg warned about is left as it is.

#include "files/read_only_file.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <vector>

namespace ravnalo {
class ReadControl;
}

namespace ravnalo::pictures {

class JpegSequential {
public:
    // The most the sequential scan may take; a file it outgrows is read as it is.
    static constexpr std::size_t kMostBytes = std::size_t(128) << 20;
    // A smaller picture's scans are decoded down to any part fast enough as they are.
    static constexpr qint64 kLeastPixels = qint64(16) << 20;

    // Built by one reading of every coefficient of the file and one writing of them;
    // nothing when the file is no progressive (or multi-scan) JPEG of at least
    // leastPixels in YCbCr or grey, is damaged, or the build was cancelled. It takes the
    // memory of every coefficient for as long as it runs, as a reading of the whole
    // progressive picture does.
    static std::shared_ptr<const JpegSequential>
    build(const files::ReadOnlyFile& file, ReadControl* control, qint64 leastPixels = kLeastPixels);

    // The sequential JPEG, from its start of image to its end.
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    friend class JpegSequentialWriter;
    std::vector<unsigned char> bytes_;
};

} // namespace ravnalo::pictures
