#pragma once
// Sample files on disk, for the tests and the fuzzer's seeds.

#include <QByteArray>
#include <QDir>
#include <QString>

namespace ravnalo::samples {

// The file name in dir, holding bytes and then sparseTail bytes of a hole, which read as
// zeros and take no room on disk; any file of that name is replaced. An empty path when
// the file could not be written whole.
QString writtenFile(const QDir& dir, const QString& name, const QByteArray& bytes,
                    qint64 sparseTail = 0);

} // namespace ravnalo::samples
