#include "app/command_line.h"
#include "app/lab_commands.h"
#include "app/main_window_start.h"
#include "app/reference_command.h"
#include "app/vector_reference_command.h"
#include "core/language/translation.h"
#include "forms/program_language.h"
#include "vectors/vector_file.h"

#include "files/system_reasons.h"

#include <QApplication>
#include <QLocale>

#include <cerrno>
#include <cstdio>

namespace {

// The text on standard output. Output that cannot take it (closed, a full disk) is said
// on standard error and in the exit status, as command-line tools do: a script must not
// take a lost text for a written one.
int printOut(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) {
        return 0;
    }
    const int error = errno;
    const std::string reason = ravnalo::files::writeFailure(error).toStdString();
    std::fputs(
        ravnalo::filled(ravnalo::translated("main", "ravnalo: ispis nije uspio: %1\n"), {reason})
            .c_str(),
        stderr);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    // The language first: the help and every refusal of the arguments are in it.
    ravnalo::speak(ravnalo::argumentsLanguage(argc, argv));
    const ravnalo::CommandLine command = ravnalo::parseCommandLine(argc, argv);
    switch (command.action) {
    case ravnalo::CommandLine::Action::PrintHelp:
    case ravnalo::CommandLine::Action::PrintVersion:
        return printOut(command.text);
    case ravnalo::CommandLine::Action::Refuse:
        std::fputs(command.text.c_str(), stderr);
        return ravnalo::kUsageError;
    case ravnalo::CommandLine::Action::Reference: {
        if (!command.example && command.picture && ravnalo::looksLikeVectorFile(*command.picture)) {
            const ravnalo::CommandOutput output =
                ravnalo::runVectorReference(command, QLocale().decimalPoint().toStdString());
            std::fputs(output.error.c_str(), stderr);
            const int printed = printOut(output.out);
            return output.status != 0 ? output.status : printed;
        }
        if (!command.example && command.trace.empty()) {
            std::fputs(ravnalo::translated("main",
                                           "ravnalo: za referentni hod po slici zadajte trag: "
                                           "--trag X,Y ili --trag X,Y,X2,Y2\nZa upute "
                                           "upišite: ravnalo --help\n")
                           .c_str(),
                       stderr);
            return ravnalo::kUsageError;
        }
        // A picture or an example: the readers' plugins need an application, not a display.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        const ravnalo::ReferenceOutput output =
            ravnalo::runReference(command, QLocale().decimalPoint().toStdString());
        std::fputs(output.errors.c_str(), stderr);
        if (output.status != 0) {
            return output.status;
        }
        return printOut(output.text);
    }
    case ravnalo::CommandLine::Action::Report:
    case ravnalo::CommandLine::Action::ClassTable: {
        // No window and no display: the report paints on the offscreen platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        ravnalo::installLanguage(app);
        const ravnalo::CommandOutput output = command.action == ravnalo::CommandLine::Action::Report
                                                  ? ravnalo::runReport(command)
                                                  : ravnalo::runClassTable(command);
        std::fputs(output.error.c_str(), stderr);
        const int printed = printOut(output.out);
        return output.status != 0 ? output.status : printed;
    }
    case ravnalo::CommandLine::Action::OpenWindow:
        break;
    }

    // Qt's own dialogs, so that opening a picture or choosing a colour speaks the
    // program's language whatever the desktop's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Qt sees the program's name alone: the arguments have been read above, and Qt
    // would take a file named like one of its options (-style, -reverse) for that option.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("hr.ravnalo.Ravnalo"));
    ravnalo::installLanguage(app);
    const std::unique_ptr<ravnalo::Form1> window = ravnalo::openMainWindow(command);
    return app.exec();
}
