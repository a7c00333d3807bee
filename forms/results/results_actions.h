#pragma once
// ResultsActions: what the results window asks of the main window, which owns the record:
// each is one core operation (or, for the picture, a read of the picture area).

#include "core/geometry/line_trace.h"
#include "core/geometry/local_dimension.h"
#include "core/geometry/traced_line.h"
#include "core/record/pass_rows.h"
#include "core/views/picture_view.h"
#include "forms/report/picture_part.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ravnalo {

struct ResultsActions {
    // The picture the area shows, without marks: what the trace tool traces.
    std::function<QImage()> pictureUnderWalks;
    // The part of a measurement's picture its passes walk, at the picture's own pixels, for
    // the saved figure.
    std::function<PicturePart(const MeasurementParts&)> walkedPicture;
    std::function<void(std::size_t pass, bool included)> includeInFit;
    // "Trag linije": the next click (edge) or two clicks (drawn line) choose the line.
    std::function<void(bool ofEdge)> armTrace;
    std::function<void()> disarmTrace;
    // The trace in the picture's pixels, as traceLine hands it over.
    std::function<void(std::optional<TracedLine>)> setTrace;
    std::function<void(bool shown)> showTrace;
    // Colours the trace shown over the picture by D along it (the windows walked on it).
    std::function<void(const TracedLine& trace, const std::vector<LocalDimension>& windows)>
        colourTrace;
    // "Primjeri": the example picture of that id opened as a picture is.
    std::function<void(std::string_view id)> openExample;
    // "Primjeri", the real coasts: a vector file opened as any is.
    std::function<void(const QString& path)> openVector;
    // Ctrl+S: the lab saved as the main window saves it.
    std::function<bool()> saveLab;
    // Traces the line under the trace tool's clicks (in the area's pixels) off the window's
    // thread, at the picture's own resolution; done hears the trace (in the picture's
    // pixels) or why there is none.
    std::function<void(bool ofEdge, PicturePoint from, PicturePoint to,
                       std::function<void(const TraceResult&)> done)>
        traceLine;
};

} // namespace ravnalo
