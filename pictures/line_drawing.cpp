/*
 * Draws a stored line afresh for each view asked, so nothing is read from a file and the
 * ReadControl goes unused. read(), readWhole() and cached() go through shown(), which clamps the
 * view, while readFine() keeps the view it is given and draws at the screen's pixels. Both paths
 * end in drawn(), which strokes the stretches that stretchesOn() remembers for the last view under
 * lastMutex_.
 */
#include "pictures/line_drawing.h"

#include <QPainter>

#include <cmath>

namespace ravnalo {

LineDrawing::LineDrawing(std::vector<PicturePoint> points, bool closed, QSize picture)
    : line_(std::move(points), closed), picture_(picture) {}

QColor LineDrawing::colour() {
    // Dark green: apart from the walk's red and the trace's blue over it.
    return QColor(20, 110, 60);
}

std::shared_ptr<const std::vector<QPolygonF>>
LineDrawing::stretchesOn(const PictureView& view) const {
    {
        const std::lock_guard lock(lastMutex_);
        if (last_ && lastView_ == view) {
            return last_;
        }
    }
    // Worked out with the mutex released, so a slow view does not hold up other threads. Two
    // threads may then do the same work, and the last to finish is remembered. A caller's shared
    // pointer keeps its stretches alive after last_ is replaced.
    auto stretches = std::make_shared<const std::vector<QPolygonF>>(line_.onView(view));
    const std::lock_guard lock(lastMutex_);
    lastView_ = view;
    last_ = stretches;
    return stretches;
}

QImage LineDrawing::drawn(const PictureView& view, QColor background, double pixelRatio) const {
    const double ratio = std::isfinite(pixelRatio) && pixelRatio >= 1.0 ? pixelRatio : 1.0;
    // The 1e-9 takes off rounding noise: 100 * 1.1 comes out just above 110, and ceil() alone
    // would make the image 111 wide.
    QImage image(static_cast<int>(std::ceil(view.area.width * ratio - 1e-9)),
                 static_cast<int>(std::ceil(view.area.height * ratio - 1e-9)),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    image.fill(background);
    const std::shared_ptr<const std::vector<QPolygonF>> stretches = stretchesOn(view);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Area position (x, y) is the middle of area pixel (x, y), which covers the image's
    // pixels from x * ratio to (x + 1) * ratio.
    if (ratio == 1.0) {
        painter.translate(0.5, 0.5);
        strokeStretches(painter, *stretches, colour(), kWidth);
        return image;
    }
    // At ratio 2, position 10 maps to 10.5 * 2 = 21, the middle of the image's span from 20 to 22.
    std::vector<QPolygonF> onImage;
    onImage.reserve(stretches->size());
    for (const QPolygonF& stretch : *stretches) {
        QPolygonF mapped(stretch.size());
        for (qsizetype i = 0; i < stretch.size(); ++i) {
            mapped[i] = (stretch[i] + QPointF(0.5, 0.5)) * ratio;
        }
        onImage.push_back(std::move(mapped));
    }
    strokeStretches(painter, onImage, colour(), kWidth * ratio);
    return image;
}

LoadedPicture LineDrawing::shown(const PictureView& view, QColor background) const {
    LoadedPicture loaded;
    // The clamped view is the one drawn and returned, so the caller must place the image by
    // loaded.view, not by the view it asked for.
    loaded.view = clampedView(view, picture_, areaOf(view));
    loaded.image = drawn(loaded.view, background);
    loaded.fullSize = picture_;
    loaded.reduction = loaded.view.scale;
    return loaded;
}

LoadedPicture LineDrawing::read(const PictureView& view, QColor background, ReadControl* control) {
    (void)control;
    return shown(view, background);
}

LoadedPicture LineDrawing::readFine(const PictureView& fine, double pixelRatio, QColor background,
                                    ReadControl* control) {
    (void)control;
    const double ratio = std::isfinite(pixelRatio) && pixelRatio >= 1.0 ? pixelRatio : 1.0;
    // The view in the area's pixels the fine one was made of.
    const PictureView view{
        fine.left, fine.top, fine.scale * ratio,
        AreaSize{static_cast<std::int32_t>(std::lround(fine.area.width / ratio)),
                 static_cast<std::int32_t>(std::lround(fine.area.height / ratio))}};
    LoadedPicture loaded;
    loaded.view = fine;
    loaded.image = drawn(view, background, ratio);
    loaded.fullSize = picture_;
    loaded.reduction = fine.scale;
    return loaded;
}

LoadedPicture LineDrawing::readWhole(QColor background, ReadControl* control, QSize area) {
    (void)control;
    return shown(wholeView(picture_, area), background);
}

// Never empty, as any view can be drawn on the spot.
std::optional<LoadedPicture> LineDrawing::cached(const PictureView& view, QColor background) const {
    return shown(view, background);
}

} // namespace ravnalo
