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
#include "vectors/vector_line.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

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
    // Which line of the file it is, so that a lab opens the same again.
    VectorChoice choice;
};

// The line on the picture of its plane, whose whole view fills an area of that size.
OpenedVector drawnVector(const VectorLine& line, const QString& name, AreaSize area);

// Reads, asks which line (when there is a choice and none is given) and draws it for an
// area of that size; none when the file cannot be read or holds no such line (a warning
// says why), when the user stops waiting or cancels the choice.
// A lab's line (given, with the size of the picture it was walked on) is drawn on a plane
// of that size where an area gives one, so that its points lie where they lay whatever the
// area is now.
std::optional<OpenedVector> openVectorFile(QWidget* parent, const QByteArray& nativePath,
                                           AreaSize area,
                                           const std::optional<VectorChoice>& given = std::nullopt,
                                           std::optional<AreaSize> picture = std::nullopt);

// The reading done on the worker: the file's own (vector_file.h) unless replaced. A test
// holds it to see the progress bar and Esc whatever the machine's speed. Gives back the
// reading before; an empty one puts the file's own back.
using VectorReading = std::function<VectorOpening(const std::string& path)>;
VectorReading replaceVectorReading(VectorReading reading);

} // namespace ravnalo
