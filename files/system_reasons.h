#pragma once
// The reasons the user reads when the system refuses a file: Croatian texts of ours,
// never the C library's English ones.

#include <QString>

#include <sys/types.h>

namespace ravnalo::files {

// Why a file could not be opened, for errno as open or stat set it.
QString openFailure(int error);

// Why a file that opened could not be read.
QString readFailure(int error);

// Why a file could not be written, for errno as the write left it (0 when unknown).
QString writeFailure(int error);

// Why something that is not a regular file (a folder, a device, a pipe) is not read.
QString notRegularFile(mode_t mode);

// Why it is not saved onto: "To nije obična datoteka: " and what it is.
QString notRegularTarget(mode_t mode);

} // namespace ravnalo::files
