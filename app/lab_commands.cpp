/*
 * Carries out the two lab commands that need no window and hands back the texts main prints and
 * the status it exits with. Both take the same course: read and check the input, build the whole
 * result in memory, write it in one step, then compose the message of success. A failure on the
 * way returns early with status 1 and its reason in error. Both rely on parseCommandLine having
 * set output, and the report on picture too.
 */
#include "app/lab_commands.h"

#include "files/safe_save.h"
#include "forms/class/class_pool.h"
#include "forms/report/lab_report.h"
#include "labs/file_digest.h"
#include "labs/lab_json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace ravnalo {

namespace {

// main passes these bytes to the standard streams as they are, so they are put in the encoding of
// the system's locale; a character it lacks may be lost.
std::string local(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

CommandOutput failed(const QString& why) {
    CommandOutput output;
    output.status = 1;
    output.error = "ravnalo: " + local(why) + "\n";
    return output;
}

// Writes the bytes safely; the reason when it could not.
QString written(const std::string& path, const QByteArray& bytes) {
    QString reason;
    // An empty string stands for success, which is why the callers test isEmpty().
    return files::saveFile(QByteArray::fromStdString(path), bytes, reason) ? QString() : reason;
}

} // namespace

CommandOutput runReport(const CommandLine& command) {
    // The bytes as given open the file; the decoded name serves the messages and the search for
    // the lab's folder.
    const QByteArray path = QByteArray::fromStdString(*command.picture);
    const QString shown = QFile::decodeName(path);
    QString reason;
    const std::optional<QByteArray> bytes = labs::readWholeFile(path, labs::kMostLabBytes, reason);
    labs::LabReading reading;
    if (bytes) {
        reading = labs::readLab(*bytes);
    } else {
        // Puts the reason where readLab leaves its own, so the one test below covers both an
        // unreadable file and a file that is no lab.
        reading.problem = reason;
    }
    if (!reading.lab) {
        return failed(QStringLiteral("%1: %2").arg(shown, reading.problem));
    }
    const LabContents& lab = *reading.lab;
    // The pictures named relative to the lab's folder, checked by their digests.
    const QDir folder = QFileInfo(shown).absoluteDir();
    const auto origin = [&lab, &folder](std::size_t i) {
        // Finished measurements have the first indexes, and an index past them means the current
        // one: with two finished, 2 is the current. The origin is copied, so the new path does not
        // alter the lab.
        PictureOrigin o = i < lab.finished.size() ? lab.finished[i].origin : lab.current.origin;
        if (o.kind == PictureOrigin::Kind::File || o.kind == PictureOrigin::Kind::VectorLine) {
            const QString named = QString::fromStdString(o.file.path);
            QString found = QFileInfo(folder, named).absoluteFilePath();
            // A picture missing from its stored place is looked for by its bare name beside the
            // lab: "slike/obala.png" of /rad/a.ravnalo becomes /rad/obala.png. Whether that file
            // exists is not tested here.
            if (!QFileInfo(found).isFile()) {
                found = folder.filePath(QFileInfo(named).fileName());
            }
            o.file.path = found.toUtf8().toStdString();
        }
        return o;
    };
    const LabReport report = gatherReport(lab, QFileInfo(shown).fileName(), origin, true);
    if (report.measurements.empty()) {
        return failed(QCoreApplication::translate("LabCommands",
                                                  "%1: vježba nema nijednog mjerenja s točkama.")
                          .arg(shown));
    }
    CommandOutput output;
    // A picture that could not be loaded is a warning and leaves the status alone; the report is
    // still written. Indexes count from 0, the message from 1.
    for (const ReportMeasurement& m : report.measurements) {
        if (!m.picture.problem.isEmpty()) {
            output.error +=
                "ravnalo: " +
                local(QCoreApplication::translate(
                          "LabCommands", "mjerenje %1: slika nije učitana (%2); hod je nacrtan na "
                                         "bijeloj podlozi.")
                          .arg(m.index + 1)
                          .arg(m.picture.problem)) +
                "\n";
        }
    }
    const QString why = written(
        *command.output,
        reportPdf(report, QCoreApplication::translate("LabCommands", "Izvještaj mjerenja")));
    if (!why.isEmpty()) {
        return failed(QStringLiteral("%1: %2").arg(QString::fromStdString(*command.output), why));
    }
    // The path goes in last, so a "%1" within it is not taken for a place to fill.
    output.out = local(
        QCoreApplication::translate("LabCommands", "Izvještaj je zapisan u %2 (mjerenja: %1).\n")
            .arg(report.measurements.size())
            .arg(QString::fromStdString(*command.output)));
    return output;
}

CommandOutput runClassTable(const CommandLine& command) {
    QStringList given;
    for (const std::string& lab : command.labs) {
        given << QFile::decodeName(QByteArray::fromStdString(lab));
    }
    const QStringList files = labFilesIn(given);
    for (const QString& file : files) {
        if (!QFileInfo::exists(file)) {
            return failed(
                QCoreApplication::translate("LabCommands", "%1: datoteka ne postoji.").arg(file));
        }
    }
    if (files.isEmpty()) {
        return failed(
            QCoreApplication::translate("LabCommands", "nijedna vježba (.ravnalo) nije zadana."));
    }
    const PooledClass pooled = poolClass(files);
    // One problem stops the whole table, but the full list is printed, a line for each.
    if (!pooled.problems.isEmpty()) {
        CommandOutput output;
        output.status = 1;
        for (const QString& problem : pooled.problems) {
            output.error += "ravnalo: " + local(problem) + "\n";
        }
        return output;
    }
    // The first three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
    // the encoding of letters such as č.
    const QByteArray csv =
        QByteArray("\xEF\xBB\xBF") +
        QByteArray::fromStdString(classCsv(pooled.rows, QLocale().decimalPoint().toStdString()));
    const QString why = written(*command.output, csv);
    if (!why.isEmpty()) {
        return failed(QStringLiteral("%1: %2").arg(QString::fromStdString(*command.output), why));
    }
    CommandOutput output;
    output.out =
        local(QCoreApplication::translate(
                  "LabCommands", "Tablica razreda je zapisana u %3 (mjerenja: %1, vježbi: %2).\n")
                  .arg(pooled.rows.size())
                  .arg(pooled.entries.size())
                  .arg(QString::fromStdString(*command.output)));
    return output;
}

} // namespace ravnalo
