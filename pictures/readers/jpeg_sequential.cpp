/*
 * Turns a JPEG whose coefficients libjpeg must hold in full into a sequential one in memory,
 * without decoding to pixels. build() opens the file, turns away pictures that don't qualify,
 * reads the coefficients and hands them to JpegSequentialWriter, whose destination callbacks fill
 * the result's vector. The coefficient arrays belong to the decompressor, so it has to outlive the
 * writing. Errors and cancels on the writing side leave libjpeg by longjmp and end in write()
 * returning false; whatever goes wrong, the caller gets only a null pointer.
 */
#include "pictures/readers/jpeg_sequential.h"

#include "pictures/read_control.h"
#include "pictures/readers/jpeg_session.h"
#include "pictures/row_sink.h"

#include <algorithm>
#include <csetjmp>
#include <new>

#include <jerror.h>

namespace ravnalo::pictures {

namespace {

// Also keeps the first buffer from being empty: doubling a size of zero would never grow it.
constexpr std::size_t kFirstBytes = std::size_t(64) << 10;

struct WriteFault : jpeg_error_mgr {
    std::jmp_buf jump;
};

extern "C" void onWriteError(j_common_ptr info) {
    std::longjmp(static_cast<WriteFault*>(info->err)->jump, 1);
}

extern "C" void onWriteMessage(j_common_ptr) {}

// libjpeg's output: a vector that doubles as it fills, up to a bound.
struct MemoryDestination : jpeg_destination_mgr {
    std::vector<unsigned char>* bytes = nullptr;
};

extern "C" void initDestination(j_compress_ptr info) {
    auto& destination = *static_cast<MemoryDestination*>(info->dest);
    destination.next_output_byte = destination.bytes->data();
    destination.free_in_buffer = destination.bytes->size();
}

// Called when the buffer is full, so its whole size counts as written. A 50 MiB buffer grows to
// 100, then to 128 MiB, and the next call fails. Growing may move the vector, hence both pointers
// are set anew.
extern "C" boolean emptyBuffer(j_compress_ptr info) {
    auto& destination = *static_cast<MemoryDestination*>(info->dest);
    std::vector<unsigned char>& bytes = *destination.bytes;
    const std::size_t used = bytes.size();
    bool grown = used < JpegSequential::kMostBytes;
    if (grown) {
        try {
            bytes.resize(std::min(JpegSequential::kMostBytes, 2 * used));
        } catch (const std::bad_alloc&) {
            grown = false;
        }
    }
    // Raised out here because a longjmp from inside the catch block would skip the end of the
    // exception's handling.
    if (!grown) {
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    }
    destination.next_output_byte = bytes.data() + used;
    destination.free_in_buffer = bytes.size() - used;
    return TRUE;
}

extern "C" void termDestination(j_compress_ptr info) {
    auto& destination = *static_cast<MemoryDestination*>(info->dest);
    // The unused tail is cut off: 65536 bytes with 60000 still free leave 5536.
    destination.bytes->resize(destination.bytes->size() - destination.free_in_buffer);
}

struct WriteWatch : jpeg_progress_mgr {
    ReadControl* control = nullptr;
};

extern "C" void watchWriting(j_common_ptr info) {
    const ReadControl* control = static_cast<WriteWatch*>(info->progress)->control;
    if (control != nullptr && control->cancelled()) {
        ERREXIT(info, JERR_NOTIMPL);
    }
}

// Every coefficient of every component finished: no block is smoothed in decoding.
bool finished(const jpeg_decompress_struct& info) {
    // libjpeg keeps coef_bits only for progressive pictures. There, 0 means exact, -1 never sent,
    // and a positive number the low bits still missing.
    if (!info.progressive_mode) {
        return true;
    }
    for (int c = 0; c < info.num_components; ++c) {
        for (int k = 0; k < DCTSIZE2; ++k) {
            if (info.coef_bits[c][k] != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The coefficients written as one interleaved sequential scan with Huffman tables made
// for them (libjpeg's own transcoding); everything with a destructor lives here, outside
// the frames libjpeg may leave by longjmp.
class JpegSequentialWriter {
public:
    JpegSequentialWriter(JpegSequential& into, ReadControl* control) : into_(into) {
        watch_.control = control;
        watch_.progress_monitor = watchWriting;
        destination_.bytes = &into_.bytes_;
        destination_.init_destination = initDestination;
        destination_.empty_output_buffer = emptyBuffer;
        destination_.term_destination = termDestination;
    }
    // info_ points at its sibling members, so a copy would refer to the original's.
    JpegSequentialWriter(const JpegSequentialWriter&) = delete;
    JpegSequentialWriter& operator=(const JpegSequentialWriter&) = delete;
    ~JpegSequentialWriter() {
        if (created_) {
            jpeg_destroy_compress(&info_);
        }
    }

    bool write(jpeg_decompress_struct& source, jvirt_barray_ptr* coefficients, qint64 fileSize) {
        try {
            // A quarter over the file's size usually spares a regrowth; a 1000-byte file still
            // starts with 64 KiB.
            into_.bytes_.resize(std::clamp<std::size_t>(std::size_t(fileSize + fileSize / 4),
                                                        kFirstBytes, JpegSequential::kMostBytes));
        } catch (const std::bad_alloc&) {
            return false;
        }
        info_.err = jpeg_std_error(&fault_);
        fault_.error_exit = onWriteError;
        fault_.output_message = onWriteMessage;
        // Set before jpeg_create_compress, which can already fail.
        if (setjmp(fault_.jump) != 0) {
            return false;
        }
        jpeg_create_compress(&info_);
        created_ = true;
        // Creating the compressor clears every field but err and client_data, so these two are set
        // after it.
        info_.dest = &destination_;
        info_.progress = &watch_;
        jpeg_copy_critical_parameters(&source, &info_);
        // Must follow the copying of parameters, which resets it to the default.
        info_.optimize_coding = TRUE;
        jpeg_write_coefficients(&info_, coefficients);
        // The scan is coded here, first to gather the Huffman statistics, then to write; the call
        // before only prepares it.
        jpeg_finish_compress(&info_);
        return true;
    }

private:
    JpegSequential& into_;
    jpeg_compress_struct info_{};
    WriteFault fault_{};
    MemoryDestination destination_{};
    WriteWatch watch_{};
    bool created_ = false;
};

std::shared_ptr<const JpegSequential>
JpegSequential::build(const files::ReadOnlyFile& file, ReadControl* control, qint64 leastPixels) {
    auto read = std::make_unique<JpegRead>();
    // A sink never begun: it hears the cancel and tells how far the reading has come.
    RowSink progress(ViewRequest{}, QColor(), control);
    if (openJpeg(*read, file, progress)) {
        return nullptr;
    }
    jpeg_decompress_struct& info = read->info;
    // Exactly leastPixels is enough: 4096 x 4096 passes the default.
    if (!holdsEveryCoefficient(info) ||
        qint64(info.image_width) * qint64(info.image_height) < leastPixels ||
        (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE)) {
        return nullptr;
    }
    jvirt_barray_ptr* coefficients = nullptr;
    // The order matters: warnings and coef_bits tell about the whole file only once every scan is
    // read.
    if (!guarded(*read, [&] { coefficients = jpeg_read_coefficients(&info); }) ||
        coefficients == nullptr || read->fault.num_warnings != 0 || !finished(info)) {
        return nullptr;
    }
    auto sequential = std::make_shared<JpegSequential>();
    JpegSequentialWriter writer(*sequential, control);
    if (!writer.write(info, coefficients, file.size())) {
        return nullptr;
    }
    try {
        // Cutting the vector's size left its capacity as it was, up to 128 MiB.
        sequential->bytes_.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        // The slack stays with it.
    }
    return sequential;
}

} // namespace ravnalo::pictures
