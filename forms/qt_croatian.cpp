#include "forms/qt_croatian.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace ravnalo {

namespace {

// Qt's Croatian catalogue as Debian 12 ships it was made before Qt 6 moved the file list's
// "Folder", "Drive" and "Unknown" from the file dialog to the file icon provider; it still holds
// those words under the file dialog, so they are looked up there when the new place has none.
class CroatianQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0) {
            text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
        }
        return text;
    }
};

} // namespace

void installCroatianTranslation(QCoreApplication& app) {
    // Owned by the application, so the texts stay translated for the whole run.
    auto* translator = new CroatianQtTexts(&app);
    // A file name rather than a QLocale: the desktop's language must not pick the catalogue.
    if (translator->load(QStringLiteral("qtbase_hr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace ravnalo
