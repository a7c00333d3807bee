#include "tests/support/sample_file.h"

#include <QFile>

namespace ravnalo::samples {

QString writtenFile(const QDir& dir, const QString& name, const QByteArray& bytes,
                    qint64 sparseTail) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        return {};
    }
    // Growing a file with ftruncate, as resize does, leaves a hole.
    if (sparseTail != 0 && !file.resize(bytes.size() + sparseTail)) {
        return {};
    }
    return file.fileName();
}

} // namespace ravnalo::samples
