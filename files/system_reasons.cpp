/*
 * Turns errno values and file modes into the sentences the user reads. Errors with a plain cause
 * get a text of their own, and several errors may share one; the others fall through to a general
 * sentence that carries the system's name and number for the error. The same errno can read
 * differently for opening and for writing, so a caller must pick the function by what it was
 * doing.
 */
#include "files/system_reasons.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace ravnalo::files {

namespace {

// The symbolic name and number, so that a reason we have no text for still says what
// happened.
QString systemError(int error) {
    // Null for a number the C library does not know; the text then shows "?" and the number still
    // identifies the error.
    const char* name = ::strerrorname_np(error);
    return QStringLiteral("pogreška sustava %1, broj %2")
        .arg(QString::fromLatin1(name != nullptr ? name : "?"))
        .arg(error);
}

} // namespace

QString openFailure(int error) {
    switch (error) {
    // ENOTDIR means that a part before the last is no folder, so nothing can exist under that
    // path.
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Datoteka ne postoji.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Nemate dopuštenje za čitanje te datoteke.");
    case ELOOP:
        return QStringLiteral("Simboličke poveznice na putu do datoteke čine petlju.");
    case ENAMETOOLONG:
        return QStringLiteral("Naziv datoteke ili puta predugačak je.");
    case EISDIR:
        return QStringLiteral("To je mapa, a ne datoteka.");
    case ENOMEM:
        return QStringLiteral("Nema dovoljno memorije za otvaranje datoteke.");
    default:
        return QStringLiteral("Datoteku nije moguće otvoriti (%1).").arg(systemError(error));
    }
}

QString readFailure(int error) {
    return QStringLiteral("Datoteku nije moguće pročitati (%1).").arg(systemError(error));
}

QString writeFailure(int error) {
    switch (error) {
    case 0:
        return QStringLiteral("Pisanje nije uspjelo.");
    // A missing target is no failure for a save, since it creates the file; ENOENT here therefore
    // speaks of the folder.
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Ta mapa ne postoji.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Nemate dopuštenje za pisanje u tu mapu.");
    case EROFS:
        return QStringLiteral("Ta mapa je samo za čitanje.");
    // A used-up quota reads as a full disk: either way the bytes have no room.
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Na disku nema dovoljno mjesta.");
    case EISDIR:
        return QStringLiteral("To je mapa, a ne datoteka.");
    case ENAMETOOLONG:
        return QStringLiteral("Naziv datoteke ili puta predugačak je.");
    case ELOOP:
        return QStringLiteral("Simboličke poveznice na putu do datoteke čine petlju.");
    case EIO:
        return QStringLiteral("Pisanje na disk nije uspjelo (pogreška ulaza/izlaza).");
    default:
        return QStringLiteral("Datoteku nije moguće zapisati (%1).").arg(systemError(error));
    }
}

QString notRegularFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("To je mapa, a ne datoteka.");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("To je uređaj, a ne obična datoteka.");
    }
    // Pipes and sockets end here without being named; notRegularTarget does name them.
    return QStringLiteral("To nije obična datoteka.");
}

QString notRegularTarget(mode_t mode) {
    const QString what = S_ISDIR(mode)                    ? QStringLiteral("to je mapa.")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("to je uređaj.")
                         : S_ISFIFO(mode)                 ? QStringLiteral("to je imenovana cijev.")
                         : S_ISSOCK(mode)                 ? QStringLiteral("to je utičnica.")
                                                          : QStringLiteral("to je nešto drugo.");
    return QStringLiteral("To nije obična datoteka: ") + what;
}

} // namespace ravnalo::files
