#pragma once
// What the window benchmarks need of Form1 before they click into it: its controls by
// name, and where the picture area's pixel (0, 0) lies in its window, found the way a
// user finds it, by pointing into the area and reading the position the window hands
// to the core.

#include "forms/Form1.h"

#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>

namespace ravnalo::bench {

template <typename Control> Control* find(QWidget& parent, const char* name) {
    return parent.findChild<Control*>(QString::fromLatin1(name));
}

// The pointer is left over the middle of the area.
inline QPoint pictureOrigin(Form1& form, QWidget& picture) {
    const QPoint probe = picture.mapTo(&form, picture.rect().center());
    QTest::mouseMove(form.windowHandle(), probe);
    return probe - QPoint(form.state().pointerX, form.state().pointerY);
}

} // namespace ravnalo::bench
