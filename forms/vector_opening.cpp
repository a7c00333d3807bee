#include "forms/vector_opening.h"

#include "core/views/area_size.h"
#include "forms/vector_choice_dialog.h"
#include "forms/warning_box.h"
#include "vectors/vector_file.h"
#include "vectors/vector_line.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

constexpr double kMargin = 12.0;

// The file read on a worker; a progress bar shows past half a second, and Esc or its
// button gives up waiting (the reading then ends on its own, its result dropped).
std::optional<VectorOpening> readWithProgress(QWidget* parent, const std::string& path) {
    QFutureWatcher<VectorOpening> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<VectorOpening>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([path] { return openVectorFile(path); }));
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
    if (!watcher.isFinished()) {
        loop.exec();
    }
    if (!watcher.isFinished()) {
        // Stopped waiting: the reading goes on in the pool, its result is not wanted.
        QFuture<VectorOpening> left = watcher.future();
        watcher.setFuture(QFuture<VectorOpening>());
        (void)left;
        return std::nullopt;
    }
    return watcher.result();
}

QString systemName(const VectorLine& line) {
    return QString::fromStdString(line.system) +
           (line.kind == CoordinateKind::degrees
                ? QCoreApplication::translate("vector_opening", ", stupnjevi, elipsoid WGS84")
                : QCoreApplication::translate("vector_opening", ", metri"));
}

} // namespace

OpenedVector drawnVector(const VectorLine& line, const QString& name) {
    OpenedVector opened;
    opened.name = name;
    const TracedLine& plane = line.plane.front();
    const LineBox box = boundingBox(plane.points);
    const double width = std::max(box.right - box.left, 1e-9);
    const double height = std::max(box.bottom - box.top, 1e-9);
    // Pixels per metre, the same both ways; the line in the middle of the area.
    const double scale =
        std::min((kAreaWidth - 2.0 * kMargin) / width, (kAreaHeight - 2.0 * kMargin) / height);
    const double left = (kAreaWidth - width * scale) / 2.0;
    const double top = (kAreaHeight - height * scale) / 2.0;
    opened.trace.closed = plane.closed;
    opened.trace.points.reserve(plane.points.size());
    for (const LinePoint& p : plane.points) {
        // North is up: the plane's y grows northwards, the area's downwards.
        opened.trace.points.push_back(
            {left + (p.x - box.left) * scale, top + (box.bottom - p.y) * scale});
    }
    opened.scale = MapScale{1.0 / scale, line.length >= 5000.0};
    opened.frame.metresPerPixel = 1.0 / scale;
    opened.frame.left = box.left - left / scale;
    opened.frame.top = box.bottom + top / scale;
    opened.frame.degrees = line.kind == CoordinateKind::degrees;
    opened.frame.centre = line.centre;
    opened.frame.metresPerUnit = line.metresPerUnit;
    QImage picture(kAreaWidth, kAreaHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainterPath path;
    path.moveTo(opened.trace.points.front().x, opened.trace.points.front().y);
    for (std::size_t i = 1; i < opened.trace.points.size(); ++i) {
        path.lineTo(opened.trace.points[i].x, opened.trace.points[i].y);
    }
    if (plane.closed) {
        path.closeSubpath();
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1.0));
    painter.drawPath(path);
    opened.picture = picture;
    if (line.kind == CoordinateKind::degrees) {
        auto surface = std::make_shared<VectorTrace>();
        surface->trace = opened.trace;
        surface->surface = line.surface.front();
        surface->metresPerPixel = opened.scale.metresPerPixel;
        opened.surface = std::move(surface);
    }
    return opened;
}

std::optional<OpenedVector> openVectorFile(QWidget* parent, const QByteArray& nativePath) {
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
    const VectorFile& file = *read->file;
    VectorChoice choice = longestLine(file);
    if (needsChoice(file)) {
        VectorChoiceDialog dialog(file, QFileInfo(shown).fileName(), parent);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        choice = dialog.choice();
    } else {
        choice.part = 0;
    }
    const std::optional<VectorLine> line = vectorLine(file, choice);
    if (!line || line->plane.empty() || line->plane.front().points.size() < 2) {
        showWarning(parent, QCoreApplication::translate("vector_opening",
                                                        "Odabrana linija nema dviju točaka:\n%1")
                                .arg(shown));
        return std::nullopt;
    }
    const QString name = QStringLiteral("%1 (%2; %3)")
                             .arg(QFileInfo(shown).fileName(), QString::fromStdString(line->name),
                                  systemName(*line));
    return drawnVector(*line, name);
}

} // namespace ravnalo
