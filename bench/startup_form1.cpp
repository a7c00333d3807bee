// Start-up of the program measured from outside: the application and the
// main window set up exactly as app/main.cpp does, the process ending when
// the window's first paint is done.

#include "bench/first_paint.h"
#include "forms/Form1.h"
#include "forms/qt_croatian.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    ravnalo::bench::FirstPaintApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("hr.ravnalo.Ravnalo"));
    ravnalo::installCroatianTranslation(app);
    ravnalo::Form1 window;
    app.watch(&window);
    window.show();
    return app.exec();
}
