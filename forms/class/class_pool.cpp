/*
 * Turns a list of paths into the rows of the class table. labFilesIn expands folders into files;
 * poolClass then works in three stages: it reads the files in parallel, gathers the distinct pairs
 * of trace and plan and walks those in parallel, and lets classRows look up each measurement's
 * finished walk. The order matters, as the lookup reads results that the parallel stage has
 * written.
 */
#include "forms/class/class_pool.h"

#include "core/record/reference_report.h"
#include "core/walk/lab_state.h"
#include "forms/results/trace_references.h"
#include "labs/file_digest.h"
#include "labs/lab_json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>

#include <optional>

namespace ravnalo {

namespace {

struct Read {
    QString path;
    std::shared_ptr<const LabContents> lab;
    QString problem;
};

// Runs on several threads at once, so it touches nothing but its own result. Exactly one outcome
// is meant for the caller: a lab, or a problem saying why there is none.
Read readOne(const QString& path) {
    Read read;
    read.path = path;
    QString reason;
    const std::optional<QByteArray> bytes =
        labs::readWholeFile(QFile::encodeName(path), labs::kMostLabBytes, reason);
    labs::LabReading reading;
    if (bytes) {
        reading = labs::readLab(*bytes);
    } else {
        reading.problem = reason;
    }
    if (reading.lab) {
        read.lab = std::make_shared<const LabContents>(std::move(*reading.lab));
    } else {
        read.problem = reading.problem;
    }
    return read;
}

bool samePlan(const ReferencePlan& a, const ReferencePlan& b) {
    return a.rulers == b.rulers && a.boxSizes == b.boxSizes && a.starts == b.starts &&
           a.gridOrigins == b.gridOrigins && a.fromBeginning == b.fromBeginning;
}

// One reference walk to work out: a trace and its plan, shared by every measurement on it.
struct Walk {
    const TracedLine* trace;
    ReferenceChoice choice;
    ClassReference result;
};

} // namespace

// A folder gives only the files directly inside it, sorted by name. Any other path is passed on
// whatever its suffix, and poolClass reports it if it can't be read as a lab.
QStringList labFilesIn(const QStringList& pathsOrFolders) {
    QStringList files;
    for (const QString& path : pathsOrFolders) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QFileInfoList inside =
                QDir(path).entryInfoList({QStringLiteral("*.") + labs::kLabSuffix},
                                         QDir::Files | QDir::Readable, QDir::Name);
            for (const QFileInfo& file : inside) {
                files << file.absoluteFilePath();
            }
        } else {
            files << info.absoluteFilePath();
        }
    }
    // Absolute paths let a file chosen by itself and again through its folder count as one; the
    // first place is kept.
    files.removeDuplicates();
    return files;
}

PooledClass poolClass(const QStringList& files) {
    PooledClass pooled;
    std::vector<Read> read = QtConcurrent::blockingMapped<std::vector<Read>>(files, readOne);
    for (Read& r : read) {
        const QString name = QFileInfo(r.path).fileName();
        if (!r.lab) {
            pooled.problems << QStringLiteral("%1: %2").arg(name, r.problem);
            continue;
        }
        // The entry holds a plain pointer, taken before the shared pointer is moved into labs,
        // which keeps the lab alive. Entries must not outlive labs.
        pooled.entries.push_back(ClassLab{name.toUtf8().toStdString(), r.lab.get()});
        pooled.labs.push_back(std::move(r.lab));
    }

    // Each distinct trace with its plan walked once, all of them at a time.
    std::vector<Walk> walks;
    // The walks hold addresses reached through these parts, so they stay here, unmoved, until the
    // rows are made.
    std::vector<std::vector<MeasurementParts>> parts;
    parts.reserve(pooled.entries.size());
    for (const ClassLab& entry : pooled.entries) {
        parts.push_back(labMeasurements(*entry.lab));
        for (const MeasurementParts& m : parts.back()) {
            if (!m.trace || !hasAnyPoint(m.passes)) {
                continue;
            }
            std::optional<ReferenceChoice> choice = referenceChoice(m);
            const bool known = std::any_of(walks.begin(), walks.end(), [&](const Walk& w) {
                return *w.trace == *m.trace && samePlan(w.choice.plan, choice->plan);
            });
            // Twenty students with the same trace and the same plan add one walk; another set of
            // rulers on that trace adds a second.
            if (!known) {
                walks.push_back(Walk{&*m.trace, std::move(*choice), {}});
            }
        }
    }
    // Each thread writes to its own element and the vector no longer grows, so no lock is needed.
    // The call returns when the last walk is done.
    QtConcurrent::blockingMap(walks, [](Walk& walk) {
        const ReferenceSeries series = referenceSeries(*walk.trace, walk.choice.plan);
        if (series.walk.fit) {
            walk.result.dimension = series.walk.fit->dimension;
            walk.result.interval = series.walk.fit->confidence95;
        }
        if (series.boxFit) {
            walk.result.boxDimension = series.boxFit->dimension;
        }
        walk.result.known = walk.choice.known();
    });
    // The lookup has to compare exactly as the gathering above did, or a walked measurement would
    // get an empty reference. It reads the trace and the choice unchecked, so both must exist for
    // what classRows asks about.
    pooled.rows = classRows(pooled.entries, [&walks](const MeasurementParts& m) {
        const std::optional<ReferenceChoice> choice = referenceChoice(m);
        for (const Walk& walk : walks) {
            if (*walk.trace == *m.trace && samePlan(walk.choice.plan, choice->plan)) {
                return walk.result;
            }
        }
        return ClassReference{};
    });
    return pooled;
}

} // namespace ravnalo
