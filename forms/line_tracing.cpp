#include "forms/line_tracing.h"

#include "core/language/translation.h"

#include "core/geometry/dark_line_trace.h"
#include "core/geometry/edge_trace.h"
#include "core/geometry/grey_threshold.h"
#include "forms/grey_image.h"
#include "forms/picture_tiles.h"
#include "pictures/picture_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ravnalo {

namespace {

// How far from a click on the view an edge is looked for, in the area's pixels.
constexpr double kEdgeReach = 64.0;

} // namespace

TracedLine toPicturePixels(TracedLine line, const PictureView& view) {
    for (LinePoint& p : line.points) {
        const PicturePoint at = toPicture(view, PicturePoint{p.x, p.y});
        p = {at.x, at.y};
    }
    const double perArea = view.scale > 0.0 ? view.scale : 1.0;
    line.source.pixel *= perArea;
    line.source.drawnWidth *= perArea;
    line.source.twice *= perArea;
    return line;
}

TraceResult traceLine(const TraceRequest& request, const TraceWatch* watch, ReadControl* control) {
    if (!request.source) {
        // A picture the program made: its area's pixels are the picture.
        const GreyPicture picture = greyOf(request.made);
        const int threshold = otsuThreshold(picture);
        const LinePoint from{request.from.x, request.from.y};
        const LinePoint to{request.to.x, request.to.y};
        TraceResult result = request.ofEdge ? traceEdgeWithReason(picture, from, threshold)
                                            : traceDarkLineWithReason(picture, from, to, threshold);
        if (result.line) {
            result.line = toPicturePixels(std::move(*result.line), request.view);
        }
        return result;
    }
    const QSize upright = request.source->uprightSize();
    if (upright.isEmpty()) {
        return {std::nullopt, translated(kEmptyPicture), 0};
    }
    SourceTiles reader(*request.source, upright, control);
    GreyTiles tiles(reader, kTraceTileBudget);
    const PicturePoint from = toPicture(request.view, request.from);
    const PicturePoint to = toPicture(request.view, request.to);
    TraceOptions options;
    // The threshold of the picture about the first click, at its own resolution.
    options.threshold =
        otsuThresholdAround(tiles, static_cast<int>(std::lround(from.x)),
                            static_cast<int>(std::lround(from.y)), SourceTiles::kTile / 2);
    // A click on a reduced view lies as many picture pixels off the line as it covers.
    const double reach = std::max(1.0, request.view.scale);
    options.snap = kLineSnap * reach;
    options.edgeReach = kEdgeReach * reach;
    options.watch = watch;
    return request.ofEdge ? traceEdgeOnTiles(tiles, {from.x, from.y}, options)
                          : traceDarkLineOnTiles(tiles, {from.x, from.y}, {to.x, to.y}, options);
}

} // namespace ravnalo
