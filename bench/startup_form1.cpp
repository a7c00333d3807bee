// Start-up of the program measured from outside: the application and the
// main window set up exactly as app/main.cpp does, the process ending when
// the window's first paint is done. Built a second time with
// RAVNALO_BENCH_PLUGIN_PROBE, which first makes Qt load and ask every
// image-format plugin, as reading the icons from PNG files did: the start
// before the icons came from pixels in the program.

#include "bench/first_paint.h"
#include "forms/Form1.h"
#include "forms/qt_croatian.h"

#ifdef RAVNALO_BENCH_PLUGIN_PROBE
#include <QImageReader>
#endif

int main(int, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    int qtArgc = 1;
    ravnalo::bench::FirstPaintApplication app(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("hr.ravnalo.Ravnalo"));
    ravnalo::installCroatianTranslation(app);
#ifdef RAVNALO_BENCH_PLUGIN_PROBE
    if (QImageReader::supportedImageFormats().isEmpty()) {
        return 1;
    }
#endif
    ravnalo::Form1 window;
    app.watch(&window);
    window.show();
    return app.exec();
}
