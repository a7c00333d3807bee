#pragma once
// ResultsActions: what the results window asks of the main window, which owns the record:
// each is one core operation (or, for the picture, a read of the picture area).

#include "core/geometry/traced_line.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace ravnalo {

struct ResultsActions {
    // The picture the walks are drawn over in the saved figure, without marks.
    std::function<QImage()> pictureUnderWalks;
    std::function<void(std::size_t pass, bool included)> includeInFit;
    // "Trag linije": the next click (edge) or two clicks (drawn line) choose the line.
    std::function<void(bool ofEdge)> armTrace;
    std::function<void()> disarmTrace;
    std::function<void(std::optional<TracedLine>)> setTrace;
    std::function<void(bool shown)> showTrace;
    // "Primjeri": the example picture of that id opened as a picture is.
    std::function<void(std::string_view id)> openExample;
    // "Primjeri", the real coasts: a vector file opened as any is.
    std::function<void(const QString& path)> openVector;
};

} // namespace ravnalo
