/*
 * Builds the examples button with its menu and words the sentence shown beside an example's
 * reference walk. The menu holds fixed examples, two families that first ask for a whole number,
 * and a submenu of coasts when their folder is found. A choice leaves through one of two
 * callbacks: `open` gets an id, with ":number" added for a family, and `openVector` gets a file
 * path. Numbers in the texts are written with the decimal sign of the default locale.
 */
#include "forms/results/example_menu.h"

#include "core/numbers/numeric_conventions.h"
#include "forms/real_coast_files.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include <limits>
#include <optional>
#include <string>

namespace ravnalo {

namespace {

// A string_view need not end in a zero byte, so its length goes along with the pointer.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

// The shape's true dimension in words: "1", "ln 4 / ln 3 = 1,2619", "1,5".
QString trueDimension(const ExampleShape& example) {
    const QString value = fromUtf8(fixedText(example.shape.dimension, 4, separator()));
    // For "koch" the closed form stands before the value: ln 4 / ln 3 = 1.26186…, shown as 1,2619
    // where the locale writes a comma.
    return example.id == "koch" ? QStringLiteral("ln 4 / ln 3 = %1").arg(value) : value;
}

// The example's name as the window offers it.
QString exampleCaption(std::string_view id) {
    // An id without a shape still gets an entry, with the id itself as its caption.
    const std::optional<ExampleShape> example = exampleShape(id);
    return example ? capitalised(example->shape.name) : fromUtf8(id);
}

} // namespace

QString capitalised(const std::string& text) {
    QString shown = fromUtf8(text);
    // An empty text has no first letter to index, so it comes back empty.
    if (!shown.isEmpty()) {
        shown[0] = shown[0].toUpper();
    }
    return shown;
}

QPushButton* exampleButton(QWidget* parent, std::function<void(std::string_view id)> open,
                           std::function<void(const QString& path)> openVector) {
    auto* examples =
        new QPushButton(QCoreApplication::translate("example_menu", "&Primjeri"), parent);
    examples->setObjectName(QStringLiteral("cmdExamples"));
    examples->setToolTip(QCoreApplication::translate(
        "example_menu", "Slike linija poznate dimenzije, nacrtane u programu: "
                        "za provjeru mjerenja i praćenja linije."));
    auto* menu = new QMenu(examples);
    menu->setObjectName(QStringLiteral("mnuExamples"));
    for (const std::string_view id : exampleIds()) {
        QAction* action = menu->addAction(exampleCaption(id));
        action->setObjectName(QStringLiteral("actExample-") + fromUtf8(id));
        // The lambda keeps the view and not its characters, so the text behind exampleIds() has to
        // outlive the button. With `examples` as the context object, the connection ends when the
        // button is destroyed.
        QObject::connect(action, &QAction::triggered, examples, [open, id] { open(id); });
    }
    // The families that take a number: the angle of the Cesàro–Koch curve, the random Koch
    // curve's seed, asked of the user before it opens.
    menu->addSeparator();
    // Adds one entry that asks for a number between `lowest` and `highest` and starts at `value`.
    // It reaches the menu through examples->menu(), so setMenu must come before the first call.
    // `name` is kept as a bare pointer, which holds for the string literals passed below.
    const auto askFor = [examples, open](const char* name, const QString& title,
                                         const QString& question, int value, int lowest,
                                         int highest) {
        QAction* action = examples->menu()->addAction(title);
        action->setObjectName(QStringLiteral("actExample-") + QLatin1String(name) +
                              QStringLiteral("-broj"));
        QObject::connect(action, &QAction::triggered, examples,
                         [examples, open, name, title, question, value, lowest, highest] {
                             bool ok = false;
                             // chopped(1) takes the closing "…", a single character, off the
                             // entry's text to make the dialog's title; a translated title has to
                             // end in one such character too.
                             const int chosen =
                                 QInputDialog::getInt(examples->window(), title.chopped(1),
                                                      question, value, lowest, highest, 1, &ok);
                             if (ok) {
                                 // Seed 7 gives "slucajni-koch:7". The string is local, so the
                                 // view `open` receives is good only until that call returns.
                                 const std::string id =
                                     std::string(name) + ":" + std::to_string(chosen);
                                 open(id);
                             }
                         });
    };
    examples->setMenu(menu);
    askFor("cesaro-koch",
           QCoreApplication::translate("example_menu", "Cesàro–Kochova krivulja pod kutom…"),
           QCoreApplication::translate("example_menu",
                                       "Kut θ šiljka uz osnovicu, od %1° do %2° (60° daje "
                                       "Kochovu krivulju);\nD = ln 4 / ln(2 + 2 cos θ):")
               .arg(kLeastCesaroAngle)
               .arg(kMostCesaroAngle),
           kDefaultCesaroAngle, kLeastCesaroAngle, kMostCesaroAngle);
    // The seed starts at 1 and may be anything from 0 to the largest int; negative seeds cannot be
    // entered.
    askFor("slucajni-koch",
           QCoreApplication::translate("example_menu", "Slučajna Kochova krivulja sa sjemenom…"),
           QCoreApplication::translate("example_menu",
                                       "Sjeme slučajnih okreta (isto sjeme, ista krivulja):"),
           1, 0, std::numeric_limits<int>::max());
    // The real coasts, each at its resolutions.
    const QString coasts = realCoastsFolder();
    // Without a folder the submenu is left out altogether, rather than shown empty.
    if (!coasts.isEmpty()) {
        QMenu* coastMenu =
            menu->addMenu(QCoreApplication::translate("example_menu", "Stvarne obale (GSHHG)"));
        coastMenu->setObjectName(QStringLiteral("mnuCoasts"));
        for (const RealCoast& coast : realCoasts()) {
            for (const std::string& resolution : coast.resolutions) {
                QAction* action = coastMenu->addAction(
                    QCoreApplication::translate("example_menu", "%1, %2 rezolucija")
                        .arg(QString::fromStdString(coastText(coast.name)),
                             QString::fromStdString(coastText(resolution))));
                action->setObjectName(QStringLiteral("actCoast-") +
                                      QString::fromStdString(coast.file + "-" + resolution));
                const QString path =
                    QString::fromStdString(realCoastPath(coasts.toStdString(), coast, resolution));
                // The path is worked out when the menu is built and kept by value. The callback is
                // tested at the click, so with none given the entry does nothing.
                QObject::connect(action, &QAction::triggered, examples, [openVector, path] {
                    if (openVector) {
                        openVector(path);
                    }
                });
            }
        }
    }
    examples->setMenu(menu);
    return examples;
}

QString exampleSentence(const ExampleShape& example, const ReferenceSeries& series) {
    const std::string sep = separator();
    // A walk without a fit shows a dash in place of its D.
    const auto dimension = [&](const std::optional<RichardsonFit>& fit) {
        return fit ? fromUtf8(fixedText(fit->dimension, 4, sep)) : QStringLiteral("–");
    };
    // The first arg() fills %1 to %3 together. The later ones fill the lowest place still open, so
    // the starts must come before the averaged D.
    return QCoreApplication::translate(
               "example_menu", "%1, prava D = %2. Jedan hod od početka linije ravnalima njezina "
                               "omjera: D = %3. Prosjek preko %4 početaka: D = %5, jer hod koji ne "
                               "počinje u vrhu siječe kutove.")
        .arg(capitalised(example.shape.name), trueDimension(example),
             dimension(series.fromBeginning))
        .arg(series.starts)
        .arg(dimension(series.walk.fit));
}

} // namespace ravnalo
