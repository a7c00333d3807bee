// A second, higher start-up floor: the empty window of the main window's
// size with one group box and one line of text in the caption font, the
// least any window with Form1's kind of controls pays on this platform
// (fontconfig and a font, the Fusion group box frame, whose picture Qt reads
// through every image format plugin). Built a second time with
// RAVNALO_BENCH_PRELOADED_FRAME, which hands Qt that picture beforehand as
// the program does, so that no plugin is loaded.

#include "bench/first_paint.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#ifdef RAVNALO_BENCH_PRELOADED_FRAME
#include "forms/style_pixmaps.h"
#endif

int main(int argc, char* argv[]) {
    ravnalo::bench::FirstPaintApplication app(argc, argv);
#ifdef RAVNALO_BENCH_PRELOADED_FRAME
    ravnalo::preloadStylePixmaps();
#endif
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
