/*
 * Reads a file through files::ReadOnlyFile, either hashing it block by block or loading it whole
 * under a size limit. Both loops advance by the count readAt returns: a negative count gives up,
 * zero ends the reading, and a short count simply leads to another read from the new offset.
 */
#include "labs/file_digest.h"

#include "files/read_only_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <vector>

namespace ravnalo::labs {

std::optional<LabFile> digestFile(const QByteArray& nativePath, QString& reason,
                                  const std::function<void(qint64, qint64)>& progress,
                                  const std::atomic<bool>* cancel) {
    const std::optional<files::ReadOnlyFile> file = files::ReadOnlyFile::open(nativePath, reason);
    if (!file) {
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    constexpr qint64 kBlock = qint64{1} << 20;
    std::vector<char> block(static_cast<std::size_t>(kBlock));
    qint64 done = 0;
    for (;;) {
        // Asked before each read, so a cancel waits for one block at most. The cleared reason lets
        // the caller tell a cancel from a failure.
        if (cancel != nullptr && cancel->load()) {
            reason.clear();
            return std::nullopt;
        }
        const qint64 got = file->readAt(done, block.data(), kBlock, reason);
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        hash.addData(QByteArrayView(block.data(), got));
        done += got;
        if (progress) {
            progress(done, file->size());
        }
    }
    LabFile digest;
    // The count of bytes hashed, not file->size(), so that size and digest describe the same
    // bytes.
    digest.bytes = done;
    digest.sha256 = hash.result().toHex().toStdString();
    return digest;
}

std::optional<QByteArray> readWholeFile(const QByteArray& nativePath, qint64 most,
                                        QString& reason) {
    const std::optional<files::ReadOnlyFile> file = files::ReadOnlyFile::open(nativePath, reason);
    if (!file) {
        return std::nullopt;
    }
    // Checked before the buffer is sized, so that an overlarge file costs no memory.
    if (file->size() > most) {
        reason =
            QCoreApplication::translate("LabFile", "Datoteka je prevelika za datoteku vježbe.");
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.resize(file->size());
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 got = file->readAt(done, bytes.data() + done, bytes.size() - done, reason);
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    // If reading ended before the expected size, this drops the unfilled tail of the buffer.
    bytes.truncate(done);
    return bytes;
}

} // namespace ravnalo::labs
