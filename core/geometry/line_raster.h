#pragma once
// Lines drawn into a grey picture with smooth edges, so that the tests and the example
// pictures draw the same shapes the tracers then follow.

#include "core/geometry/grey_picture.h"
#include "core/geometry/traced_line.h"

namespace ravnalo {

// A dark line of `width` pixels along the polyline (closed when the line is), darkening
// what is there.
void drawDarkLine(GreyPicture& picture, const TracedLine& line, double width);

// The inside of the closed polyline (even-odd) filled dark, darkening what is there.
void fillDarkShape(GreyPicture& picture, const TracedLine& line);

} // namespace ravnalo
