#include "forms/program_language.h"

#include "core/language/translation.h"
#include "forms/qt_croatian.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace ravnalo {

namespace {

Language spoken = Language::Croatian;

// The program's own catalogue for the language spoken; none for Croatian, the texts' own.
QTranslator& programTexts() {
    static QTranslator translator;
    return translator;
}

std::string translateForCore(const char* context, const char* croatian, int n) {
    const QString text = programTexts().translate(context, croatian, nullptr, n);
    return text.isEmpty() ? std::string() : text.toStdString();
}

QLocale localeOf(Language language) {
    return language == Language::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                         : QLocale(QLocale::Croatian, QLocale::Croatia);
}

} // namespace

QString translationsFolder() {
    // The running program, also before the application object knows its folder.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString installed =
        QFileInfo(program).absolutePath() + QStringLiteral("/../share/ravnalo/translations");
    if (QFileInfo(installed).isDir()) {
        return QDir::cleanPath(installed);
    }
#ifdef RAVNALO_BUILT_TRANSLATIONS
    if (QFileInfo(QStringLiteral(RAVNALO_BUILT_TRANSLATIONS)).isDir()) {
        return QStringLiteral(RAVNALO_BUILT_TRANSLATIONS);
    }
#endif
    return {};
}

bool speak(Language language) {
    // Croatian needs no catalogue: every text stays as the code has it.
    const bool loaded = language == Language::Croatian ||
                        programTexts().load(QStringLiteral("ravnalo_en"), translationsFolder());
    spoken = loaded ? language : Language::Croatian;
    setTranslator(spoken == Language::Croatian ? nullptr : &translateForCore);
    QLocale::setDefault(localeOf(spoken));
    return loaded;
}

void installLanguage(QCoreApplication& app) {
    QLocale::setDefault(localeOf(spoken));
    // The language of an earlier call goes (the tests speak both in one run).
    app.removeTranslator(&programTexts());
    for (QTranslator* qtTexts : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        delete qtTexts;
    }
    if (spoken == Language::Croatian) {
        installCroatianTranslation(app);
        return;
    }
    // Qt's own texts are English already.
    app.installTranslator(&programTexts());
}

Language spokenLanguage() {
    return spoken;
}

} // namespace ravnalo
