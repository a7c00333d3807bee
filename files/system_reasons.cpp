/*
 * Turns errno values and file modes into the Croatian sentences shown to the user. Open, read and
 * write failures have a function each, because the same error calls for different words: ENOENT is
 * a missing file when opening but a missing folder when writing. Errors with no sentence of their
 * own go through systemError, which puts the symbolic name and number in brackets. The two mode
 * functions serve files that exist but are not regular. No state is kept, so the caller must pass
 * errno as the failing call left it, before another call changes it.
 */
#include "files/system_reasons.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace ravnalo::files {

namespace {

// The symbolic name and number, so that a reason we have no text for still says what
// happened.
QString systemError(int error) {
    // A GNU extension that returns null for a number it does not know; the text then shows "?" and
    // the number still identifies the error.
    const char* name = ::strerrorname_np(error);
    return QCoreApplication::translate("system_reasons", "pogreška sustava %1, broj %2")
        .arg(QString::fromLatin1(name != nullptr ? name : "?"))
        .arg(error);
}

} // namespace

QString openFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("system_reasons", "Datoteka ne postoji.");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("system_reasons",
                                           "Nemate dopuštenje za čitanje te datoteke.");
    case ELOOP:
        return QCoreApplication::translate("system_reasons",
                                           "Simboličke poveznice na putu do datoteke čine petlju.");
    case ENAMETOOLONG:
        return QCoreApplication::translate("system_reasons",
                                           "Naziv datoteke ili puta predugačak je.");
    case EISDIR:
        return QCoreApplication::translate("system_reasons", "To je mapa, a ne datoteka.");
    case ENOMEM:
        return QCoreApplication::translate("system_reasons",
                                           "Nema dovoljno memorije za otvaranje datoteke.");
    // For example EBUSY, 16 on Linux, gives "Datoteku nije moguće otvoriti (pogreška sustava
    // EBUSY, broj 16)."
    default:
        return QCoreApplication::translate("system_reasons", "Datoteku nije moguće otvoriti (%1).")
            .arg(systemError(error));
    }
}

QString readFailure(int error) {
    return QCoreApplication::translate("system_reasons", "Datoteku nije moguće pročitati (%1).")
        .arg(systemError(error));
}

QString writeFailure(int error) {
    switch (error) {
    // Zero is no error number, so it gets a plain sentence; the default would print a system error
    // with number 0.
    case 0:
        return QCoreApplication::translate("system_reasons", "Pisanje nije uspjelo.");
    // A write creates a new name, so a missing path component means the folder is missing, not the
    // file.
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("system_reasons", "Ta mapa ne postoji.");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("system_reasons",
                                           "Nemate dopuštenje za pisanje u tu mapu.");
    case EROFS:
        return QCoreApplication::translate("system_reasons", "Ta mapa je samo za čitanje.");
    // A user's used-up quota reads the same as a full disk.
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("system_reasons", "Na disku nema dovoljno mjesta.");
    case EISDIR:
        return QCoreApplication::translate("system_reasons", "To je mapa, a ne datoteka.");
    case ENAMETOOLONG:
        return QCoreApplication::translate("system_reasons",
                                           "Naziv datoteke ili puta predugačak je.");
    case ELOOP:
        return QCoreApplication::translate("system_reasons",
                                           "Simboličke poveznice na putu do datoteke čine petlju.");
    case EIO:
        return QCoreApplication::translate("system_reasons",
                                           "Pisanje na disk nije uspjelo (pogreška ulaza/izlaza).");
    default:
        return QCoreApplication::translate("system_reasons", "Datoteku nije moguće zapisati (%1).")
            .arg(systemError(error));
    }
}

QString notRegularFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QCoreApplication::translate("system_reasons", "To je mapa, a ne datoteka.");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QCoreApplication::translate("system_reasons", "To je uređaj, a ne obična datoteka.");
    }
    // Pipes and sockets end here unnamed; notRegularTarget tells them apart.
    return QCoreApplication::translate("system_reasons", "To nije obična datoteka.");
}

QString notRegularTarget(mode_t mode) {
    // The type is a single field of the mode, so at most one test holds and their order is free. A
    // pipe gives "To nije obična datoteka: to je imenovana cijev."
    const QString what =
        S_ISDIR(mode) ? QCoreApplication::translate("system_reasons", "to je mapa.")
        : S_ISCHR(mode) || S_ISBLK(mode)
            ? QCoreApplication::translate("system_reasons", "to je uređaj.")
        : S_ISFIFO(mode) ? QCoreApplication::translate("system_reasons", "to je imenovana cijev.")
        : S_ISSOCK(mode) ? QCoreApplication::translate("system_reasons", "to je utičnica.")
                         : QCoreApplication::translate("system_reasons", "to je nešto drugo.");
    return QCoreApplication::translate("system_reasons", "To nije obična datoteka: ") + what;
}

} // namespace ravnalo::files
