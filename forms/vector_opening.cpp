/*
 * Takes a vector file from its path to a drawn line in stages. The file is read on a pool thread
 * while a local event loop keeps the window answering. Then one line is settled on by the caller,
 * by the dialog or by default, and laid on a pixel plane fitted to an area. A stage that fails
 * ends the opening with an empty result: an unreadable file or a line too short to draw is warned
 * of first, while giving up the wait or cancelling the dialog ends it silently.
 */
#include "forms/vector_opening.h"

#include "forms/vector_choice_dialog.h"
#include "forms/warning_box.h"
#include "pictures/line_drawing.h"
#include "vectors/drawing_plane.h"
#include "vectors/vector_file.h"
#include "vectors/vector_line.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// Empty until a replacement is set, which readWithProgress takes to mean openVectorFile. It has no
// lock, so it must be used from one thread; the worker gets a copy instead.
VectorReading& currentReading() {
    static VectorReading reading;
    return reading;
}

// The file read on a worker; a progress bar shows past half a second, and Esc or its
// button gives up waiting (the reading then ends on its own, its result dropped).
std::optional<VectorOpening> readWithProgress(QWidget* parent, const std::string& path) {
    QFutureWatcher<VectorOpening> watcher;
    QEventLoop loop;
    // Connected before the future is set, so that the end of a very quick reading is not missed.
    QObject::connect(&watcher, &QFutureWatcher<VectorOpening>::finished, &loop, &QEventLoop::quit);
    VectorReading reading = currentReading();
    if (!reading) {
        reading = [](const std::string& file) { return openVectorFile(file); };
    }
    watcher.setFuture(
        QtConcurrent::run([reading = std::move(reading), path] { return reading(path); }));
    // A range of 0 to 0 makes the bar a busy indicator, as the reading reports no progress.
    QProgressDialog progress(
        QCoreApplication::translate("vector_opening", "Čitanje vektorske datoteke…"),
        QCoreApplication::translate("vector_opening", "Odustani"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("dlgVectorProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    // The bar is shown once its minimum duration has passed with a value set.
    progress.setValue(0);
    // Events may already have been handled while the value was set. Entering the loop after the
    // finish had arrived would wait for a quit that has already been spent.
    if (!watcher.isFinished()) {
        loop.exec();
    }
    // Finishing and cancelling both quit the loop, so only the watcher's state tells them apart.
    if (!watcher.isFinished()) {
        // Stopped waiting: the reading goes on in the pool, its result is not wanted.
        QFuture<VectorOpening> left = watcher.future();
        // An empty future detaches the watcher from the running task. Dropping a QFuture neither
        // waits for its task nor stops it, and the task owns its copies of the reading and the
        // path, so this function can return at once.
        watcher.setFuture(QFuture<VectorOpening>());
        (void)left;
        return std::nullopt;
    }
    return watcher.result();
}

// The unit follows the line's kind and not the system's name, so it is given even where that name
// is empty.
QString systemName(const VectorLine& line) {
    return QString::fromStdString(line.system) +
           (line.kind == CoordinateKind::degrees
                ? QCoreApplication::translate("vector_opening", ", stupnjevi, elipsoid WGS84")
                : QCoreApplication::translate("vector_opening", ", metri"));
}

} // namespace

// After the swap the parameter holds the earlier reading, so a caller can restore it by passing
// the returned value back in.
VectorReading replaceVectorReading(VectorReading reading) {
    std::swap(reading, currentReading());
    return reading;
}

// Needs at least one part in line.plane, and in line.surface too for a line in degrees, because
// the front of each is taken unchecked.
OpenedVector drawnVector(const VectorLine& line, const QString& name, AreaSize area) {
    OpenedVector opened;
    opened.name = name;
    const TracedLine& metres = line.plane.front();
    const DrawingPlane plane = drawingPlane(metres, area.width, area.height);
    opened.trace = toDrawing(plane, metres);
    opened.scale = MapScale{plane.metresPerPixel, line.length >= 5000.0};
    opened.frame.metresPerPixel = plane.metresPerPixel;
    opened.frame.left = plane.left;
    opened.frame.top = plane.top;
    opened.frame.degrees = line.kind == CoordinateKind::degrees;
    opened.frame.centre = line.centre;
    opened.frame.metresPerUnit = line.metresPerUnit;
    // Copied rather than moved out of the trace, which is still needed below and by the caller.
    std::vector<PicturePoint> points;
    points.reserve(opened.trace.points.size());
    for (const LinePoint& p : opened.trace.points) {
        points.push_back(PicturePoint{p.x, p.y});
    }
    opened.drawing = std::make_shared<LineDrawing>(std::move(points), opened.trace.closed,
                                                   QSize(plane.width, plane.height));
    // The trace stored here must equal opened.trace exactly, since vectorTraceOf finds the surface
    // line by comparing traces. For a line in metres the surface stays null.
    if (line.kind == CoordinateKind::degrees) {
        auto surface = std::make_shared<VectorTrace>();
        surface->trace = opened.trace;
        surface->surface = line.surface.front();
        surface->metresPerPixel = opened.scale.metresPerPixel;
        opened.surface = std::move(surface);
    }
    return opened;
}

std::optional<OpenedVector> openVectorFile(QWidget* parent, const QByteArray& nativePath,
                                           AreaSize area, const std::optional<VectorChoice>& given,
                                           std::optional<AreaSize> picture) {
    // The decoded name is only for display. The reader gets the original bytes, so a name that
    // does not decode cleanly still reaches it unchanged.
    const QString shown = QFile::decodeName(nativePath);
    const std::optional<VectorOpening> read = readWithProgress(parent, nativePath.toStdString());
    if (!read) {
        return std::nullopt;
    }
    if (!read->file) {
        showWarning(parent, QCoreApplication::translate(
                                "vector_opening",
                                "Datoteku nije moguće otvoriti kao vektorsku liniju:\n%1\n%2")
                                .arg(shown, QString::fromStdString(read->message)));
        return std::nullopt;
    }
    // A reference into read, which has to outlive the dialog below because the dialog keeps a
    // reference to the file as well.
    const VectorFile& file = *read->file;
    VectorChoice choice = longestLine(file);
    if (given) {
        choice = *given;
    } else if (needsChoice(file)) {
        VectorChoiceDialog dialog(file, QFileInfo(shown).fileName(), parent);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        choice = dialog.choice();
    } else {
        choice.part = 0;
    }
    // A given choice was not made from this reading of the file, so it may match no line. The
    // check also protects drawnVector, which takes the front part without looking.
    const std::optional<VectorLine> line = vectorLine(file, choice);
    if (!line || line->plane.empty() || line->plane.front().points.size() < 2) {
        showWarning(parent, QCoreApplication::translate("vector_opening",
                                                        "Odabrana linija nema dviju točaka:\n%1")
                                .arg(shown));
        return std::nullopt;
    }
    // All three texts are put in by one call, so a file name that itself contains "%2" is left as
    // it is.
    const QString name = QStringLiteral("%1 (%2; %3)")
                             .arg(QFileInfo(shown).fileName(), QString::fromStdString(line->name),
                                  systemName(*line));
    if (picture) {
        // The plane is the area's size times a power of two: the area that made it, if any.
        for (std::int32_t finer = 1; finer <= kMostFiner; finer *= 2) {
            // Once a side does not divide evenly, no larger power of two will divide it either. A
            // picture of 3200 by 2400 is tried as 3200x2400, 1600x1200, 800x600 and so on, and
            // stops before 64 at the latest, as 2400 / 64 is not whole.
            if (picture->width % finer != 0 || picture->height % finer != 0) {
                break;
            }
            const AreaSize made{picture->width / finer, picture->height / finer};
            // Tried with the very line to be drawn, as the plane depends on it. The first area
            // that gives the picture's size back wins; if none does, the caller's area stays.
            const DrawingPlane plane = drawingPlane(line->plane.front(), made.width, made.height);
            if (plane.width == picture->width && plane.height == picture->height) {
                area = made;
                break;
            }
        }
    }
    OpenedVector opened = drawnVector(*line, name, area);
    opened.choice = choice;
    return opened;
}

} // namespace ravnalo
