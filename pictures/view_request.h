#pragma once
// What a reading is asked to show: a view of the picture (view_geometry.h), or the whole
// picture reduced to fit, whose view is known only once the picture's size is; and the
// most area pixels to fill.

#include "core/views/picture_view.h"
#include "pictures/view_geometry.h"

#include <QSize>

namespace ravnalo::pictures {

class GifIndex;
class JpegSequential;
class PngIndex;
class WebpRowStream;

// What the file's preparation made for its reader (picture_source.h): where a PNG's or a
// GIF's decoder may resume, a progressive JPEG's coefficients as one sequential scan, and a
// WebP's rows decoded in order, for readings that go down the picture one after the other
// on one thread (the overview's bands).
struct PreparedFile {
    const PngIndex* png = nullptr;
    const GifIndex* gif = nullptr;
    const JpegSequential* jpeg = nullptr;
    WebpRowStream* webpRows = nullptr;
};

struct ViewRequest {
    PictureView view;       // unless whole
    bool whole = false;     // the whole picture's view, wholeView()
    QSize area = kAreaSize; // the result is at most this large
    PreparedFile prepared = {};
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
