#include "tests/support/deflated_zeros.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace ravnalo::samples {

// Made from one compressed block: after a full flush the compressor starts afresh, so
// every further block of zeros compresses to the same bytes.
QByteArray deflatedZeros(qint64 count, qint64 block) {
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK) {
        return {};
    }
    std::vector<unsigned char> zeros(std::size_t(block), 0);
    std::vector<unsigned char> out(static_cast<std::size_t>(block));
    const auto compress = [&](int flush, qint64 length) {
        stream.next_in = zeros.data();
        stream.avail_in = uInt(length);
        stream.next_out = out.data();
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        return QByteArray(reinterpret_cast<const char*>(out.data()),
                          qsizetype(out.size() - stream.avail_out));
    };
    QByteArray data = compress(Z_FULL_FLUSH, block); // the zlib header and the first block
    const QByteArray repeated = compress(Z_FULL_FLUSH, block);
    qint64 done = 2 * block;
    QByteArray end = compress(Z_FINISH, 0);
    deflateEnd(&stream);
    data += repeated;
    for (; done < count; done += block) {
        data += repeated;
    }
    // The stream's check sum is of all the zeros, not of the blocks compressed here.
    end.chop(4);
    const std::uint32_t adler = std::uint32_t(count % 65521) << 16 | 1u;
    for (int shift = 24; shift >= 0; shift -= 8) {
        end.append(char((adler >> shift) & 0xFF));
    }
    return data + end;
}

} // namespace ravnalo::samples
