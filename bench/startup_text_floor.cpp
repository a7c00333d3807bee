// A second, higher start-up floor: the empty window of the main window's
// size with one group box and one line of text in the caption font, the
// least any window with Form1's kind of controls pays on this platform
// (fontconfig and a font, the Fusion group box frame, which makes Qt probe
// every image format plugin for its picture).

#include "bench/first_paint.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    ravnalo::bench::FirstPaintApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(949, 522);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    auto* group = new QGroupBox(QStringLiteral("Udaljenost"), &window);
    group->setGeometry(808, 416, 129, 97);
    group->setFont(font);
    auto* label = new QLabel(QStringLiteral("udaljenost = 0"), group);
    label->setGeometry(8, 72, 113, 17);
    label->setAlignment(Qt::AlignCenter);
    app.watch(&window);
    window.show();
    return app.exec();
}
