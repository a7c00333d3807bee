#pragma once
// Zeros in one zlib stream at the highest ratio, for files that inflate to far more
// than they hold.

#include <QByteArray>

namespace ravnalo::samples {

// count zeros, compressed a block of block zeros at a time.
QByteArray deflatedZeros(qint64 count, qint64 block);

} // namespace ravnalo::samples
