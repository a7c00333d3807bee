/*
 * Supplies the messages for pictures that cannot be loaded or shown, translated at each call so
 * that they follow the translator installed at that moment. The Croatian texts are also the lookup
 * keys: rewording one loses its translation until the translation files follow.
 */
#include "pictures/picture_limits.h"

#include <QCoreApplication>

namespace ravnalo::pictures {

QString tooLargeReason() {
    return QCoreApplication::translate("picture_limits", "Slika je prevelika za učitavanje.");
}

QString tooLargeForWholeReason() {
    return QCoreApplication::translate("picture_limits",
                                       "Slika je prevelika da bi se prikazala cijela.");
}

// With whole set, the message rules out only showing the entire picture, not loading it.
QString pastDecodeBoundReason(bool whole) {
    return whole ? tooLargeForWholeReason() : tooLargeReason();
}

QString noMemoryReason() {
    return QCoreApplication::translate("picture_limits",
                                       "Nema dovoljno memorije za učitavanje slike.");
}

QString damagedReason() {
    return QCoreApplication::translate("picture_limits", "Slika je oštećena ili nepotpuna.");
}

QString unsupportedReason() {
    return QCoreApplication::translate("picture_limits", "To nije slika u podržanom obliku.");
}

} // namespace ravnalo::pictures
