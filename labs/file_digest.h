#pragma once
// A file as a lab names it: its size and the SHA-256 of its bytes, read safely (only a
// regular file), in blocks that a cancel can stop between.

#include "core/walk/lab_contents.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace ravnalo::labs {

// The file's size and digest (path left empty), or nothing with the reason for the user.
// progress, when given, hears the bytes read so far of the whole; cancel, when set, stops
// the reading at the next block (with an empty reason).
std::optional<LabFile>
digestFile(const QByteArray& nativePath, QString& reason,
           const std::function<void(qint64 done, qint64 whole)>& progress = {},
           const std::atomic<bool>* cancel = nullptr);

// A whole file's bytes, at most `most` of them, read safely; nothing with the reason.
std::optional<QByteArray> readWholeFile(const QByteArray& nativePath, qint64 most, QString& reason);

} // namespace ravnalo::labs
