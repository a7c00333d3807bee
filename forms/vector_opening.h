#pragma once
// A vector file opened into the picture area: read off the window's thread (a progress
// bar past half a second, Esc to stop waiting), the line chosen, and drawn to fill the
// area as a picture made by the program, with the line as the measurement's trace and the
// picture's scale from the line's metres.

#include "core/geometry/traced_line.h"
#include "core/record/measured_picture.h"
#include "core/views/map_scale_value.h"
#include "forms/vector_traces.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace ravnalo {

struct VectorLine;

struct OpenedVector {
    QImage picture;   // the area's size, the line drawn dark on white
    QString name;     // the file's, the layer's, the feature's and the system's
    TracedLine trace; // in the area's pixels
    MapScale scale;
    LineFrame frame; // where the picture lies on the line's plane
    // For a line in degrees: walked on the ellipsoid.
    std::shared_ptr<const VectorTrace> surface;
};

// The line drawn into the area: the plane's metres fitted into it with a margin.
OpenedVector drawnVector(const VectorLine& line, const QString& name);

// Reads, asks which line (when there is a choice) and draws it; none when the file cannot
// be read (a warning says why), when the user stops waiting or cancels the choice.
std::optional<OpenedVector> openVectorFile(QWidget* parent, const QByteArray& nativePath);

} // namespace ravnalo
