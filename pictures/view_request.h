#pragma once
// What a reading is asked to show: a view of the picture (view_geometry.h), or the whole
// picture reduced to fit, whose view is known only once the picture's size is; and the
// most area pixels to fill.

#include "core/views/picture_view.h"
#include "pictures/view_geometry.h"

#include <QSize>

namespace ravnalo::pictures {

class JpegSequential;
class PngIndex;
class WebpRowStream;

struct ViewRequest {
    PictureView view;       // unless whole
    bool whole = false;     // the whole picture's view, wholeView()
    QSize area = kAreaSize; // the result is at most this large
    // What the file's preparation made for its reader (picture_source.h): where a PNG's
    // reader may resume inflating, a progressive JPEG's coefficients as one sequential scan.
    const PngIndex* pngIndex = nullptr;
    const JpegSequential* jpegSequential = nullptr;
    // A still WebP's rows decoded in order, for readings that go down the picture one
    // after the other (the overview's bands) on one thread.
    WebpRowStream* webpRows = nullptr;
    // The view exactly as asked, not moved to fill the area (a band of the overview).
    bool asAsked = false;

    static ViewRequest of(PictureFit fit) {
        return fit == PictureFit::Whole ? ViewRequest{{}, true} : ViewRequest{};
    }
    // The view this asks for of a picture of this upright size, clamped to it.
    PictureView viewFor(QSize upright) const {
        if (asAsked) {
            return view;
        }
        return whole ? wholeView(upright, area) : clampedView(view, upright, area);
    }
};

} // namespace ravnalo::pictures
