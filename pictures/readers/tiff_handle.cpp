#include "pictures/readers/tiff_handle.h"

#include "files/read_only_file.h"
#include "pictures/picture_limits.h"

#include <QByteArrayView>

#include <cstdarg>
#include <cstdio>

namespace ravnalo::pictures {

namespace {

// The largest single block libtiff may take, whatever the file claims: a compressed
// strip it holds whole while decoding it. Half the bound for one opening leaves the
// rest for our own buffers.
constexpr tmsize_t kLibraryBlockLimit = tmsize_t(kWholeDecodeLimitMb / 2) << 20;

TiffHandle* handleOf(thandle_t client) {
    return static_cast<TiffHandle*>(client);
}

extern "C" tmsize_t readProc(thandle_t client, void* buffer, tmsize_t length) {
    return tmsize_t(handleOf(client)->read(buffer, qint64(length)));
}

extern "C" tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return -1;
}

extern "C" toff_t seekProc(thandle_t client, toff_t offset, int whence) {
    return toff_t(handleOf(client)->seek(qint64(offset), whence));
}

extern "C" int closeProc(thandle_t) {
    return 0;
}

extern "C" toff_t sizeProc(thandle_t client) {
    return toff_t(handleOf(client)->size());
}

extern "C" int mapProc(thandle_t, void**, toff_t*) {
    return 0;
}

extern "C" void unmapProc(thandle_t, void*, toff_t) {}

extern "C" int onError(TIFF*, void* client, const char*, const char* format, va_list args) {
    char message[256];
    std::vsnprintf(message, sizeof message, format, args);
    handleOf(client)->noteError(message);
    return 1; // handled: nothing goes to the standard error
}

extern "C" int onWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

bool speaksOfMemory(QByteArrayView message) {
    for (const char* word : {"memory", "Memory", "allocat", "space for"}) {
        if (message.contains(QByteArrayView(word))) {
            return true;
        }
    }
    return false;
}

} // namespace

TiffHandle::TiffHandle(const files::ReadOnlyFile& file) : file_(file) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) {
        outOfMemory_ = true;
        return;
    }
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kLibraryBlockLimit);
    TIFFOpenOptionsSetErrorHandlerExtR(options, onError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, this);
    // r: read only; m: no mapping; O: strip and tile offsets read as they are needed,
    // so that a directory claiming millions of strips costs nothing up front.
    tiff_ = TIFFClientOpenExt("picture", "rmO", this, readProc, writeProc, seekProc, closeProc,
                              sizeProc, mapProc, unmapProc, options);
    TIFFOpenOptionsFree(options);
}

TiffHandle::~TiffHandle() {
    if (tiff_ != nullptr) {
        TIFFClose(tiff_);
    }
}

QString TiffHandle::failure() const {
    if (!readReason_.isEmpty()) {
        return readReason_;
    }
    return outOfMemory_ ? noMemoryReason() : damagedReason();
}

qint64 TiffHandle::read(void* buffer, qint64 length) {
    const qint64 got = file_.readAt(position_, buffer, length, readReason_);
    if (got > 0) {
        position_ += got;
    }
    return got;
}

qint64 TiffHandle::seek(qint64 offset, int whence) {
    qint64 base = 0;
    if (whence == SEEK_CUR) {
        base = position_;
    } else if (whence == SEEK_END) {
        base = file_.size();
    }
    if (offset > INT64_MAX - base || base + offset < 0) {
        return -1;
    }
    position_ = base + offset;
    return position_;
}

qint64 TiffHandle::size() const {
    return file_.size();
}

void TiffHandle::noteError(const char* message) {
    if (speaksOfMemory(QByteArrayView(message))) {
        outOfMemory_ = true;
    }
}

} // namespace ravnalo::pictures
