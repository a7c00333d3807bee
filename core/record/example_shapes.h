#pragma once
// The example pictures ("Primjeri"): lines of known dimension drawn to fill the picture
// area, so that a class can check the instrument and the tracers against the truth.

#include "core/geometry/grey_picture.h"
#include "core/geometry/known_shapes.h"
#include "core/record/measured_picture.h"
#include "core/views/area_size.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

struct ExampleShape {
    // As the command line names it: krug, kvadrat, koch, kvadratni-koch, cesaro-koch (at
    // 75 degrees, or cesaro-koch:KUT at a whole angle of 1 to 89), slucajni-koch (or
    // slucajni-koch:SJEME for another seed), gosper, zmaj, minkowski, sierpinski.
    std::string id;
    KnownShape shape;
    // Drawn filled (its edge is the line) or as a dark line along it.
    bool filled;
};

// The Cesàro–Koch curve's whole base angles, in degrees (60 is the Koch curve), and the one
// "cesaro-koch" alone takes.
inline constexpr int kLeastCesaroAngle = 1;
inline constexpr int kMostCesaroAngle = 89;
inline constexpr int kDefaultCesaroAngle = 75;

// The command line's names, in the order the window offers them.
std::vector<std::string_view> exampleIds();

// The example of that name (with its angle or seed after a colon, where it takes one), made
// to fill the picture area with a margin; none for a name that is no example's.
std::optional<ExampleShape> exampleShape(std::string_view id);

// The names the command line and its messages list: "krug, kvadrat, … ili sierpinski".
std::string exampleNames();

// The example drawn as a picture of the area's size: dark on white.
GreyPicture examplePicture(const ExampleShape& example);

// The name the record gives an example's picture ("primjer-koch"), and the example a
// measurement's picture is, if any.
std::string examplePictureName(std::string_view id);
std::optional<ExampleShape> exampleOfPicture(const MeasuredPicture& picture);

} // namespace ravnalo
