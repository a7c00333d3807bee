#include "forms/Form1.h"
#include "forms/qt_croatian.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Qt's own dialogs, so that opening a picture or choosing a colour speaks
    // Croatian like the rest of the program whatever the desktop's language.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("hr.ravnalo.Ravnalo"));
    ravnalo::installCroatianTranslation(app);
    ravnalo::Form1 window;
    window.show();
    return app.exec();
}
