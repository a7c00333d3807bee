/*
 * Writes the results of one measurement as sentences into labels, from the MeasurementParts given
 * and, for the reference, from what is known of its walk. The show methods go through showText,
 * which changes a label only when its text differs and hides it when the text is empty, so an
 * empty string is how a sentence is withdrawn. Each method writes labels of its own, so they may
 * be called in any order. rulerNote returns its text instead of showing it.
 */
#include "forms/results/record_labels.h"

#include "core/record/fit_report.h"
#include "core/record/lab_record.h"
#include "core/record/reference_text.h"
#include "core/record/view_text.h"
#include "core/views/map_scale.h"
#include "forms/results/example_menu.h"
#include "forms/trace_overlay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace ravnalo {

namespace {

// Asked anew at each call, so a change of the default locale shows with the next text.
std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* textLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain, so that a file name with < or & in it is shown as it is and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    // Opaque: a step that writes it anew repaints it alone, not the panes behind it.
    label->setAutoFillBackground(true);
    // Hidden until showText has something to put in it; the parent owns the label.
    label->hide();
    return label;
}

// Every step of the walk shows its results again: a label told its own text would still
// lay out the window anew.
void showText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
    label->setVisible(!text.isEmpty());
}

} // namespace

RecordLabels::RecordLabels(QWidget* parent)
    : picture(textLabel(parent, "lblPicture")), twoPass(textLabel(parent, "lblTwoPass")),
      ratioNote(textLabel(parent, "lblRatioNote")), fit(textLabel(parent, "lblFit")),
      warnings(textLabel(parent, "lblWarnings")), unitNote(textLabel(parent, "lblUnit")),
      reference(textLabel(parent, "lblReference")) {
    ratioNote->setStyleSheet(QStringLiteral("color: #a04000;"));
    warnings->setStyleSheet(QStringLiteral("color: #a04000;"));
}

void RecordLabels::showPicture(const MeasurementParts& parts) {
    const std::string shown = viewStatus(parts.picture, parts.view, parts.scale, separator());
    // Both texts go into one arg() call: in two, a %2 inside a file name would be taken for the
    // second place.
    showText(picture, parts.picture.fileName.empty()
                          ? QCoreApplication::translate("record_labels", "Slika nije učitana.")
                          : QStringLiteral("%1 · %2").arg(fromUtf8(parts.picture.fileName),
                                                          fromUtf8(shown)));
}

void RecordLabels::showTwoPass(const MeasurementParts& parts) {
    const std::string sep = separator();
    showText(twoPass, QCoreApplication::translate("record_labels", "Dvije posljednje iteracije: ") +
                          fromUtf8(twoPassText(parts.twoPass, parts.ended, sep)));
    // A value here has to mean two passes at least, as passes.size() - 2 counts on it. A ruler of
    // 25 px halved to 12.5 and rounded to 13 gives 25 / 13 = 1.92 rather than 2.
    if (const std::optional<double> walked = walkedRatioOffS(parts)) {
        const PassRecord& earlier = parts.passes[parts.passes.size() - 2];
        showText(ratioNote, QCoreApplication::translate(
                                "record_labels",
                                "Ravnala %1 i %2 px stoje u omjeru %3, a ne S = %4: duljine se "
                                "zaokružuju na cijele piksele, pa taj d odstupa. Pravac koristi "
                                "stvarna ravnala.")
                                .arg(earlier.ruler)
                                .arg(parts.passes.back().ruler)
                                .arg(fromUtf8(fixedText(*walked, 2, sep)))
                                .arg(parts.ratioS));
    } else {
        // Withdraws a note left by an earlier call.
        showText(ratioNote, QString());
    }
}

void RecordLabels::showFit(const MeasurementParts& parts,
                           const std::optional<RichardsonFit>& fitted, const QString& through,
                           const FitBand& band) {
    const std::string sep = separator();
    if (fitted) {
        showText(fit,
                 QCoreApplication::translate("record_labels", "Richardsonov pravac kroz %1: %2")
                     .arg(through, fromUtf8(fitText(*fitted, sep))));
    } else {
        showText(fit, QCoreApplication::translate(
                          "record_labels", "Richardsonov pravac: potrebne su barem dvije iteracije "
                                           "s različitim ravnalima i barem jednim segmentom."));
    }
    QStringList lines;
    // The warnings are worked out with or without a line. With none the joined text is empty and
    // the label is hidden.
    for (const std::string& warning : fitWarnings(parts.passes, parts.fitIncluded, band)) {
        lines << QCoreApplication::translate("record_labels", "Upozorenje: ") + fromUtf8(warning) +
                     QLatin1Char('.');
    }
    showText(warnings, lines.join(QLatin1Char('\n')));
    // Only a measurement with a scale gets the note; otherwise the label is emptied and hidden.
    showText(unitNote, parts.scale ? QCoreApplication::translate("record_labels", "Mjerilo %1. %2")
                                         .arg(fromUtf8(scaleText(*parts.scale, sep)),
                                              fromUtf8(translated(kUnitNote)))
                                   : QString());
}

// Has three states: nothing known hides the label, an entry without a series says that the walk is
// being worked out, and a series gives the full text. Past the two early returns the code relies
// on known, its series and its trace being there.
void RecordLabels::showReference(const TraceReferences::Reference* known,
                                 const MeasurementParts& parts, bool current) {
    if (known == nullptr) {
        showText(reference, QString());
        return;
    }
    if (!known->series) {
        showText(reference, QCoreApplication::translate("record_labels",
                                                        "Referentni hod po tragu: računa se…"));
        return;
    }
    const std::string sep = separator();
    const ReferenceSeries& series = *known->series;
    const std::vector<double>& rulers = known->plan.rulers;
    QString text = QCoreApplication::translate("record_labels",
                                               "Referentni hod po tragu, %1 početaka po ravnalu");
    text = text.arg(series.starts);
    // On an empty list minmax_element gives the end twice, which must not be read. Rulers of 4, 8
    // and 16 px add "(3 ravnala, 4,0–16,0 px)" where the separator is a comma.
    if (!rulers.empty()) {
        const auto [smallest, largest] = std::minmax_element(rulers.begin(), rulers.end());
        text +=
            QCoreApplication::translate("record_labels", " (%1 ravnala, %2–%3 px)")
                .arg(rulers.size())
                .arg(fromUtf8(fixedText(*smallest, 1, sep)), fromUtf8(fixedText(*largest, 1, sep)));
    }
    text += QLatin1Char('.');
    // The trace's own sentences and the reference walk's, as the command line has them too.
    // The summary stands beside "Trag linije" already.
    const std::vector<std::string> traced = traceLines(*known->trace, parts.scale, sep);
    // Counting from 1 skips the first line, the summary, and holds for an empty list too.
    for (std::size_t i = 1; i < traced.size(); ++i) {
        text += QLatin1Char('\n') + fromUtf8(traced[i]);
    }
    for (const std::string& line : referenceLines(series, known->example, sep)) {
        text += QLatin1Char('\n') + fromUtf8(line);
    }
    // The sentence on colours needs both: the measurement shown is the current one, and at least
    // one entry of series.local has a fit.
    if (current && std::any_of(series.local.begin(), series.local.end(),
                               [](const LocalDimension& local) { return local.fit.has_value(); })) {
        // The middle colour is named by the value halfway between the two ends: ends of 1.0 and
        // 1.4 would give 1.2.
        text +=
            QCoreApplication::translate("record_labels", "\nTrag na slici obojen je po lokalnom D: "
                                                         "svijetloplavo %1, narančasto %2, "
                                                         "tamnocrveno %3 i više.")
                .arg(fromUtf8(fixedText(kSmoothestColoured, 1, sep)),
                     fromUtf8(fixedText((kSmoothestColoured + kRoughestColoured) / 2, 1, sep)),
                     fromUtf8(fixedText(kRoughestColoured, 1, sep)));
    }
    const BoxCountGaps gaps = boxCountGaps(series.boxes, known->plan.gridOrigins);
    // This sentence and the next begin with a space, so they go on in the line before instead of
    // starting a new one.
    if (gaps.leftOut > 0) {
        text +=
            QCoreApplication::translate(
                "record_labels", " Izostavljeno iz pravca veličina kutija: %1 (previše kutija).")
                .arg(gaps.leftOut);
    }
    if (gaps.fewerGrids > 0) {
        text +=
            QCoreApplication::translate("record_labels", " Na manje mreža prebrojeno veličina: %1.")
                .arg(gaps.fewerGrids);
    }
    // A coast without a published value adds nothing; both levels are tested before either is
    // read.
    if (known->coast && known->coast->published) {
        text += QCoreApplication::translate("record_labels",
                                            "\n%1: %2; ovdje izmjereno nad istim ravnalima.")
                    .arg(QString::fromStdString(coastText(known->coast->name)),
                         publishedText(*known->coast->published));
    }
    showText(reference, text);
}

QString rulerNote(const MeasurementParts& parts) {
    QString note = QCoreApplication::translate("record_labels", "r: duljina ravnala u pikselima");
    if (parts.scale) {
        // The 100 px are first turned into picture pixels for the view, so the ground length
        // follows the view as well as the scale.
        const double metres = groundMetres(*parts.scale, picturePixels(parts.view, 100));
        note += QCoreApplication::translate("record_labels", "; 100 px = %1")
                    .arg(fromUtf8(groundText(*parts.scale, metres, separator())));
    }
    return note;
}

} // namespace ravnalo
