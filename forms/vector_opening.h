#pragma once
// A vector file opened into the picture area: read off the window's thread (a progress
// bar past half a second, Esc to stop waiting), the line chosen, and drawn on a picture of
// its own plane (drawing_plane.h) at whatever view the area shows, with the line as the
// measurement's trace and the picture's scale from the line's metres.

#include "core/geometry/traced_line.h"
#include "core/record/measured_picture.h"
#include "core/views/area_size.h"
#include "core/views/map_scale_value.h"
#include "forms/vector_traces.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace ravnalo {

class LineDrawing;
struct VectorLine;

struct OpenedVector {
    std::shared_ptr<LineDrawing> drawing;
    QString name;     // the file's, the layer's, the feature's and the system's
    TracedLine trace; // in the picture's pixels
    MapScale scale;   // of the picture's pixels
    LineFrame frame;  // where the picture lies on the line's plane
    // For a line in degrees: walked on the ellipsoid.
    std::shared_ptr<const VectorTrace> surface;
};

// The line on the picture of its plane, whose whole view fills an area of that size.
OpenedVector drawnVector(const VectorLine& line, const QString& name, AreaSize area);

// Reads, asks which line (when there is a choice) and draws it; none when the file cannot
// be read (a warning says why), when the user stops waiting or cancels the choice.
std::optional<OpenedVector> openVectorFile(QWidget* parent, const QByteArray& nativePath,
                                           AreaSize area);

} // namespace ravnalo
