/*
 * Works out which part of a picture a measurement's passes cover and produces that part as an
 * image. walkedPart gives the rectangle in picture pixels; readPicturePart picks a reduction that
 * keeps it within a pixel limit, then takes it from an example, a drawn trace or a file. A picture
 * that cannot be had yields a white image and a reason rather than a failure, so the caller can
 * draw the walk on it all the same.
 */
#include "forms/report/picture_part.h"

#include "core/record/example_shapes.h"
#include "forms/grey_image.h"
#include "labs/file_digest.h"
#include "pictures/picture_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ravnalo {

namespace {

// A vector line's picture is its trace drawn dark on white, as the window drew it.
// The trace over the part alone, as the picture of a vector line shows it: that picture
// may be far larger than memory holds whole.
QImage drawnTrace(const MeasurementParts& m, QRect part, int reduction, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A line needs two points; with fewer the part stays white.
    if (!m.trace || m.trace->points.size() < 2) {
        return image;
    }
    QPainterPath path;
    path.moveTo(m.trace->points.front().x, m.trace->points.front().y);
    for (std::size_t i = 1; i < m.trace->points.size(); ++i) {
        path.lineTo(m.trace->points[i].x, m.trace->points[i].y);
    }
    if (m.trace->closed) {
        path.closeSubpath();
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shift comes before the scaling: with the part starting at x = 1000 and a reduction of 4,
    // a trace point at x = 1400 is drawn at 100.
    painter.setTransform(QTransform::fromTranslate(-part.x(), -part.y()) *
                         QTransform::fromScale(1.0 / reduction, 1.0 / reduction));
    // A pixel wide on the image whatever the reduction.
    painter.setPen(QPen(QColor(96, 96, 96), 0.0));
    painter.drawPath(path);
    return image;
}

// The part of a picture made whole in memory, reduced as asked.
QImage partOf(const QImage& whole, QRect part, int reduction) {
    QImage cut(part.size(), QImage::Format_RGB32);
    // White is laid down first, so it shows wherever the picture is transparent.
    cut.fill(Qt::white);
    QPainter painter(&cut);
    painter.drawImage(QPoint(), whole, part);
    // The painter has to let go of the image before it is scaled or returned.
    painter.end();
    return reduction == 1 ? cut
                          : cut.scaled(std::max(1, part.width() / reduction),
                                       std::max(1, part.height() / reduction),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QRect walkedPart(const MeasurementParts& m) {
    // The bounds start inside out, so that the first point sets all four. If left is still greater
    // than right after the loops, no pass had a point, and the whole picture is returned.
    std::int64_t left = LLONG_MAX;
    std::int64_t top = LLONG_MAX;
    std::int64_t right = LLONG_MIN;
    std::int64_t bottom = LLONG_MIN;
    double ruler = 0;
    for (const PassRecord& pass : m.passes) {
        for (const PicturePixel& p : pass.points) {
            left = std::min<std::int64_t>(left, p.x);
            top = std::min<std::int64_t>(top, p.y);
            right = std::max<std::int64_t>(right, p.x);
            bottom = std::max<std::int64_t>(bottom, p.y);
        }
        if (!pass.points.empty()) {
            ruler = std::max(ruler, std::fabs(rulerOnPicture(pass)));
        }
    }
    // Without a recorded picture size, the size of the view's area stands in as the limit.
    const std::int64_t width = m.picture.width > 0 ? m.picture.width : m.view.area.width;
    const std::int64_t height = m.picture.height > 0 ? m.picture.height : m.view.area.height;
    if (left > right) {
        return QRect(0, 0, static_cast<int>(width), static_cast<int>(height));
    }
    // A ruler of 200 pixels gives a margin of 50; one of 40 would give 10 and gets 12. The cap of
    // a million keeps the conversion to an integer in range for a huge ruler.
    const auto margin = static_cast<std::int64_t>(std::max(12.0, std::min(ruler / 4, 1e6)));
    left = std::clamp<std::int64_t>(left - margin, 0, width - 1);
    top = std::clamp<std::int64_t>(top - margin, 0, height - 1);
    // The lower bounds here are the left and top already clamped, so this has to come after them.
    // QRect takes both corners as inside it: from 10 to 19 is ten pixels wide.
    right = std::clamp<std::int64_t>(right + margin, left, width - 1);
    bottom = std::clamp<std::int64_t>(bottom + margin, top, height - 1);
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                 QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

PicturePart readPicturePart(const PictureOrigin& origin, const MeasurementParts& m, QRect part,
                            qint64 mostPixels, bool checkDigest) {
    PicturePart read;
    read.onPicture = part;
    // Doubles until the part fits. With a limit of 12582912, a part of 8000 x 6000 has 48 million
    // pixels; halved each way it has 12 million, so the reduction stops at 2.
    while (static_cast<qint64>(part.width() / read.reduction) * (part.height() / read.reduction) >
           mostPixels) {
        read.reduction *= 2;
    }
    // Rounded up, so a last incomplete group of picture pixels keeps its place: 1001 pixels at a
    // reduction of 2 make 501.
    const QSize size(std::max(1, (part.width() + read.reduction - 1) / read.reduction),
                     std::max(1, (part.height() + read.reduction - 1) / read.reduction));
    const auto blank = [&](const QString& why) {
        read.image = QImage(size, QImage::Format_RGB32);
        read.image.fill(Qt::white);
        read.problem = why;
    };
    switch (origin.kind) {
    case PictureOrigin::Kind::Example: {
        const std::optional<ExampleShape> example = exampleShape(origin.example);
        if (!example) {
            blank(QCoreApplication::translate("PicturePart", "primjer nije poznat"));
            break;
        }
        read.image = partOf(imageOf(examplePicture(*example)), part, read.reduction);
        break;
    }
    case PictureOrigin::Kind::VectorLine:
        read.image = drawnTrace(m, part, read.reduction, size);
        break;
    case PictureOrigin::Kind::File: {
        const QByteArray path = QFile::encodeName(QString::fromStdString(origin.file.path));
        // Checked only if the caller asks and the record holds a digest. A file that cannot be
        // digested gives the reader's own reason, while one with another digest is reported as
        // changed; neither is opened as a picture.
        if (checkDigest && !origin.file.sha256.empty()) {
            QString reason;
            const std::optional<LabFile> digest = labs::digestFile(path, reason);
            if (!digest || digest->sha256 != origin.file.sha256) {
                blank(digest ? QCoreApplication::translate("PicturePart",
                                                           "datoteka slike više nije ista")
                             : reason);
                break;
            }
        }
        QString error;
        const std::unique_ptr<PictureSource> source = PictureSource::open(path, error);
        if (!source) {
            blank(error);
            break;
        }
        const LoadedPicture loaded =
            source->read(PictureView{part.x(), part.y(), static_cast<double>(read.reduction),
                                     AreaSize{size.width(), size.height()}},
                         Qt::white);
        if (loaded.image.isNull()) {
            blank(loaded.error);
            break;
        }
        // Brings whatever format the source delivers to the one PicturePart promises.
        read.image = loaded.image.convertToFormat(QImage::Format_RGB32);
        break;
    }
    case PictureOrigin::Kind::None:
        // No picture was recorded, which is not an error: the reason stays empty and the report
        // prints no line about it.
        blank(QString());
        break;
    }
    return read;
}

} // namespace ravnalo
