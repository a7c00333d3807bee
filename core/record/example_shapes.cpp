#include "core/record/example_shapes.h"

#include "core/language/translation.h"

#include "core/geometry/line_raster.h"
#include "core/views/area_size.h"

#include <charconv>
#include <cmath>

namespace ravnalo {

namespace {

// Koch curves down to segments under a pixel: the drawing shows them to its line's width,
// and the line itself holds enough orders for box counting's sizes of the shape's ratio
// (the two largest and the smallest left out) to give its dimension.
constexpr int kExampleKochOrder = 6;
constexpr int kExampleQuadraticKochOrder = 5;
constexpr int kExampleGosperOrder = 5;
// The dragon's boundary converges slowly with its order: 2^18 steps of half a pixel.
constexpr int kExampleDragonOrder = 18;
constexpr int kExampleMinkowskiOrder = 4;
constexpr int kExampleArrowheadOrder = 7;
constexpr ShapeArea kExampleArea{kAreaWidth, kAreaHeight, 20};
constexpr double kLineWidth = 2.0;

// The number after "name:", or the default after the name alone; none for anything else.
std::optional<double> parameterOf(std::string_view id, std::string_view name, double fallback) {
    if (id == name) {
        return fallback;
    }
    if (!id.starts_with(name) || id.size() <= name.size() + 1 || id[name.size()] != ':') {
        return std::nullopt;
    }
    const std::string_view text = id.substr(name.size() + 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The order at which the Cesàro–Koch curve's segments come to about a pixel.
int cesaroOrder(double angleDegrees) {
    const double ratio = 2.0 + 2.0 * std::cos(angleDegrees * 3.14159265358979323846 / 180.0);
    const double width = kExampleArea.width - 2 * kExampleArea.margin;
    const int order = static_cast<int>(std::floor(std::log(width) / std::log(ratio)));
    return std::clamp(order, 1, std::min(kMaxCesaroOrder, 7));
}

} // namespace

std::vector<std::string_view> exampleIds() {
    return {"krug",          "kvadrat", "koch", "kvadratni-koch", "cesaro-koch",
            "slucajni-koch", "gosper",  "zmaj", "minkowski",      "sierpinski"};
}

std::string exampleNames() {
    const std::vector<std::string_view> ids = exampleIds();
    std::string names;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        names += i == 0 ? "" : i + 1 == ids.size() ? translated("example_shapes", " ili ") : ", ";
        names += ids[i];
    }
    return names;
}

std::optional<ExampleShape> exampleShape(std::string_view id) {
    const std::string name(id);
    if (id == "krug") {
        return ExampleShape{name, circleShape(kExampleArea), true};
    }
    if (id == "kvadrat") {
        return ExampleShape{name, squareShape(kExampleArea), true};
    }
    if (id == "koch") {
        return ExampleShape{name, kochCurve(kExampleArea, kExampleKochOrder), false};
    }
    if (id == "kvadratni-koch") {
        return ExampleShape{name, quadraticKochCurve(kExampleArea, kExampleQuadraticKochOrder),
                            false};
    }
    if (const std::optional<double> angle = parameterOf(id, "cesaro-koch", kDefaultCesaroAngle)) {
        if (*angle < kLeastCesaroAngle || *angle > kMostCesaroAngle ||
            *angle != std::floor(*angle)) {
            return std::nullopt;
        }
        ExampleShape example{name, cesaroKochCurve(kExampleArea, *angle, cesaroOrder(*angle)),
                             false};
        example.shape.name +=
            " (\u03B8 = " + std::to_string(static_cast<int>(std::lround(*angle))) + "\u00B0)";
        return example;
    }
    if (const std::optional<double> seed = parameterOf(id, "slucajni-koch", 1.0)) {
        if (*seed < 0.0 || *seed > 1e15 || *seed != std::floor(*seed)) {
            return std::nullopt;
        }
        return ExampleShape{
            name,
            randomKochCurve(kExampleArea, kExampleKochOrder, static_cast<std::uint64_t>(*seed)),
            false};
    }
    if (id == "gosper") {
        return ExampleShape{name, gosperIsland(kExampleArea, kExampleGosperOrder), true};
    }
    if (id == "zmaj") {
        // Filled: its boundary touches itself where the dragon's pieces meet.
        return ExampleShape{name, heighwayDragonBoundary(kExampleArea, kExampleDragonOrder), true};
    }
    if (id == "minkowski") {
        return ExampleShape{name, minkowskiSausage(kExampleArea, kExampleMinkowskiOrder), true};
    }
    if (id == "sierpinski") {
        return ExampleShape{name, sierpinskiArrowhead(kExampleArea, kExampleArrowheadOrder), false};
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
