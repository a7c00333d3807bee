#include "forms/qt_croatian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace ravnalo {

void installCroatianTranslation(QCoreApplication& app) {
    // Owned by the application, so the texts stay translated for the whole run.
    auto* translator = new QTranslator(&app);
    // A file name rather than a QLocale: the desktop's language must not pick the catalogue.
    if (translator->load(QStringLiteral("qtbase_hr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace ravnalo
