#include "core/record/example_shapes.h"

#include "core/language/translation.h"

#include "core/geometry/line_raster.h"
#include "core/views/area_size.h"

namespace ravnalo {

namespace {

// Koch curves down to segments under a pixel: the drawing shows them to its line's width,
// and the line itself holds enough orders for box counting's sizes of the shape's ratio
// (the two largest and the smallest left out) to give its dimension.
constexpr int kExampleKochOrder = 6;
constexpr int kExampleQuadraticKochOrder = 5;
constexpr ShapeArea kExampleArea{kAreaWidth, kAreaHeight, 20};
constexpr double kLineWidth = 2.0;

} // namespace

std::vector<std::string_view> exampleIds() {
    return {"krug", "kvadrat", "koch", "kvadratni-koch"};
}

std::optional<ExampleShape> exampleShape(std::string_view id) {
    if (id == "krug") {
        return ExampleShape{"krug", circleShape(kExampleArea), true};
    }
    if (id == "kvadrat") {
        return ExampleShape{"kvadrat", squareShape(kExampleArea), true};
    }
    if (id == "koch") {
        return ExampleShape{"koch", kochCurve(kExampleArea, kExampleKochOrder), false};
    }
    if (id == "kvadratni-koch") {
        return ExampleShape{"kvadratni-koch",
                            quadraticKochCurve(kExampleArea, kExampleQuadraticKochOrder), false};
    }
    return std::nullopt;
}

GreyPicture examplePicture(const ExampleShape& example) {
    GreyPicture picture = whitePicture(kAreaWidth, kAreaHeight);
    if (example.filled) {
        fillDarkShape(picture, example.shape.line);
    } else {
        drawDarkLine(picture, example.shape.line, kLineWidth);
    }
    return picture;
}

std::string examplePictureName(std::string_view id) {
    return translated("example_shapes", "primjer-") + std::string(id);
}

std::optional<ExampleShape> exampleOfPicture(const MeasuredPicture& picture) {
    // Named in the language spoken when it was opened, or in Croatian.
    for (const std::string& prefix :
         {std::string("primjer-"), translated("example_shapes", "primjer-")}) {
        if (picture.fileName.starts_with(prefix) && picture.width == kAreaWidth &&
            picture.height == kAreaHeight) {
            return exampleShape(std::string_view(picture.fileName).substr(prefix.size()));
        }
    }
    return std::nullopt;
}

} // namespace ravnalo
