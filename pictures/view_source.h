#pragma once
// What the window reads its views from: an opened picture file (picture_source.h), or a
// line drawn by the program at whatever view is asked (line_drawing.h). A view is read on
// a worker thread and may be cancelled there; what needs no reading comes at once.

#include "core/views/picture_view.h"
#include "pictures/picture_loader.h"
#include "pictures/view_geometry.h"

#include <QColor>
#include <QSize>

#include <optional>

namespace ravnalo {

class ReadControl;

class ViewSource {
public:
    ViewSource() = default;
    ViewSource(const ViewSource&) = delete;
    ViewSource& operator=(const ViewSource&) = delete;
    virtual ~ViewSource() = default;

    // The view, for the view's own area, clamped to the picture.
    virtual LoadedPicture read(const PictureView& view, QColor background,
                               ReadControl* control = nullptr) = 0;
    // A view at a screen's own pixels: fine is the view shown with its scale divided by
    // pixelRatio and its area that many times larger each way.
    virtual LoadedPicture readFine(const PictureView& fine, double pixelRatio, QColor background,
                                   ReadControl* control = nullptr) = 0;
    // The whole picture reduced to fit an area of that size.
    virtual LoadedPicture readWhole(QColor background, ReadControl* control = nullptr,
                                    QSize area = kAreaSize) = 0;
    // The view without reading a file, when that is quick; nothing else.
    virtual std::optional<LoadedPicture> cached(const PictureView& view,
                                                QColor background) const = 0;
    // The upright picture's size once known, else empty.
    virtual QSize uprightSize() const = 0;

    // A picture the program draws: every view comes at once (cached() draws it), and a
    // view at natural size or enlarged has more to show at a screen's own pixels than at
    // the area's, where a file's pixels would only repeat.
    virtual bool isDrawing() const { return false; }
    // Whether other is the same picture: the same file as it was opened, the same drawing.
    virtual bool samePictureAs(const ViewSource& other) const { return &other == this; }
    // Decodes the pixels around a view in the background; false when nothing new was kept.
    virtual bool keepAround(const PictureView& view, QColor background,
                            ReadControl* control = nullptr) {
        (void)view;
        (void)background;
        (void)control;
        return false;
    }
    // Builds in the background what makes any other view quick.
    virtual void prepare(QColor background, ReadControl* control = nullptr) {
        (void)background;
        (void)control;
    }
    // The file under it has changed since it was opened.
    virtual bool changedOnDisk() const { return false; }
};

} // namespace ravnalo
