// Start-up floor: the least a Qt Widgets program does to show one empty
// window of the main window's client size (949 x 522) and paint it once.

#include "bench/first_paint.h"

#include <QWidget>

int main(int argc, char* argv[]) {
    ravnalo::bench::FirstPaintApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(949, 522);
    app.watch(&window);
    window.show();
    return app.exec();
}
