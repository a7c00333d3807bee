#pragma once
// A line the program draws as a picture: a vector line on its drawing plane, whose pixels
// are the picture's, drawn afresh at whatever view is asked (so that it is sharp at every
// scale, at the screen's own pixels too), over the area's background in a colour of its
// own. Any view of a coast of a million points is drawn in a few milliseconds: it needs no
// reading, and every view comes at once.

#include "pictures/polyline_view.h"
#include "pictures/view_source.h"

#include <memory>
#include <mutex>

namespace ravnalo {

class LineDrawing final : public ViewSource {
public:
    // The line in picture positions on a picture of that size.
    LineDrawing(std::vector<PicturePoint> points, bool closed, QSize picture);

    // The colour the line is drawn in, and its width in the area's pixels.
    static QColor colour();
    static constexpr double kWidth = 1.0;

    LoadedPicture read(const PictureView& view, QColor background,
                       ReadControl* control = nullptr) override;
    // The view of the fine one's area pixels drawn again at the screen's: the same
    // stretches of the line, the pen widened by the ratio.
    LoadedPicture readFine(const PictureView& fine, double pixelRatio, QColor background,
                           ReadControl* control = nullptr) override;
    LoadedPicture readWhole(QColor background, ReadControl* control = nullptr,
                            QSize area = kAreaSize) override;
    std::optional<LoadedPicture> cached(const PictureView& view, QColor background) const override;
    QSize uprightSize() const override { return picture_; }
    bool isDrawing() const override { return true; }

    // The view drawn at pixelRatio times its area's pixels each way (1: the area's own).
    QImage drawn(const PictureView& view, QColor background, double pixelRatio = 1.0) const;

private:
    LoadedPicture shown(const PictureView& view, QColor background) const;
    // The stretches of the line on the view: worked out once for the area's pixels and
    // the screen's of the same view, which come one after the other.
    std::shared_ptr<const std::vector<QPolygonF>> stretchesOn(const PictureView& view) const;

    const PolylineView line_;
    const QSize picture_;
    mutable std::mutex lastMutex_;
    mutable PictureView lastView_;
    mutable std::shared_ptr<const std::vector<QPolygonF>> last_;
};

} // namespace ravnalo
