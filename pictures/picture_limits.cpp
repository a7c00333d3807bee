/*
 * Supplies the fixed texts that tell the user why a picture was refused.
 */
#include "pictures/picture_limits.h"

namespace ravnalo::pictures {

QString tooLargeReason() {
    return QStringLiteral("Slika je prevelika za učitavanje.");
}

QString tooLargeForWholeReason() {
    return QStringLiteral("Slika je prevelika da bi se prikazala cijela.");
}

QString pastDecodeBoundReason(bool whole) {
    return whole ? tooLargeForWholeReason() : tooLargeReason();
}

// QStringLiteral keeps its characters in the program's constant data, so this text needs no
// allocation of its own when memory has run out.
QString noMemoryReason() {
    return QStringLiteral("Nema dovoljno memorije za učitavanje slike.");
}

QString damagedReason() {
    return QStringLiteral("Slika je oštećena ili nepotpuna.");
}

QString unsupportedReason() {
    return QStringLiteral("To nije slika u podržanom obliku.");
}

} // namespace ravnalo::pictures
