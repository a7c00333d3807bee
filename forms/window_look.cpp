#include "forms/window_look.h"

#include <QtGlobal>

// The resources live in a static library, so nothing pulls them in unless asked;
// Q_INIT_RESOURCE must stand outside any namespace.
static void registerFormResources() {
    Q_INIT_RESOURCE(forms);
}

static QString iconPath(const QString& fileName) {
    [[maybe_unused]] static const bool registered = (registerFormResources(), true);
    return QStringLiteral(":/icons/") + fileName;
}

namespace ravnalo {

QRect twips(int left, int top, int width, int height) {
    const auto pixels = [](int value) { return qRound(value / 15.0); };
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

QFont captionFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

QFont listFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.0);
    return font;
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        icon.addFile(iconPath(QStringLiteral("ravnalo-%1.png").arg(size)), QSize(size, size));
    }
    return icon;
}

QPixmap formPixmap(const QString& fileName) {
    return QPixmap(iconPath(fileName));
}

} // namespace ravnalo
