#include "core/views/view_steps.h"

#include "core/numbers/numeric_conventions.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// How far the whole picture must be reduced to fit, below 1 for a picture that fits.
double fitReduction(PictureSize picture, AreaSize area) {
    return std::max(static_cast<double>(picture.width) / area.width,
                    static_cast<double>(picture.height) / area.height);
}

double mostReduced(PictureSize picture, AreaSize area) {
    return std::max(1.0, fitReduction(picture, area));
}

// The first picture pixel of a side, in units of 2^-16 of a pixel, as the readers
// decide which area pixels a view shows: the area as full of the picture as it can be,
// yet the picture's last pixel able to come wholly into view.
std::int32_t keptStart(std::int32_t start, double scale, std::int32_t side, std::int32_t most) {
    constexpr std::int64_t kUnit = std::int64_t{1} << 16;
    const std::int64_t span = std::llround(most * scale * static_cast<double>(kUnit));
    const std::int64_t room = std::int64_t{side} * kUnit - span;
    const std::int64_t largest = room <= 0 ? 0 : (room + kUnit - 1) / kUnit;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, 0, largest));
}

// Halves to even, as every conversion of the core rounds.
std::int32_t roundedStart(double start) {
    return toLong(start);
}

// The view of this scale whose area position shows the picture position.
PictureView placedAt(const PictureView& view, PicturePoint onPicture, PicturePoint areaPoint,
                     double scale) {
    return PictureView{roundedStart(onPicture.x + 0.5 - (areaPoint.x + 0.5) * scale),
                       roundedStart(onPicture.y + 0.5 - (areaPoint.y + 0.5) * scale), scale,
                       view.area};
}

} // namespace

double stepScale(int step) {
    const int half = static_cast<int>(std::floor(step / 2.0));
    const double whole = std::ldexp(1.0, half);
    return step % 2 == 0 ? whole : whole * std::sqrt(2.0);
}

int nearestStep(double scale) {
    return static_cast<int>(std::lround(2.0 * std::log2(scale)));
}

PictureView wholeView(PictureSize picture, AreaSize area) {
    return PictureView{0, 0, mostReduced(picture, area), area};
}

bool showsWhole(const PictureView& view, PictureSize picture) {
    return view.left <= 0 && view.top <= 0 &&
           view.left + view.area.width * view.scale >= picture.width - 1e-9 &&
           view.top + view.area.height * view.scale >= picture.height - 1e-9;
}

PictureView keptOnPicture(PictureView view, PictureSize picture) {
    if (view.area.width <= 0 || view.area.height <= 0) {
        view.area = AreaSize{};
    }
    if (picture.width <= 0 || picture.height <= 0) {
        return PictureView{0, 0, 1, view.area};
    }
    if (!(view.scale > 0) || !std::isfinite(view.scale)) {
        view.scale = 1.0;
    }
    view.scale =
        std::clamp(view.scale, stepScale(kMostEnlargedStep), mostReduced(picture, view.area));
    view.left = keptStart(view.left, view.scale, picture.width, view.area.width);
    view.top = keptStart(view.top, view.scale, picture.height, view.area.height);
    return view;
}

PictureView zoomedAbout(const PictureView& view, PictureSize picture, PicturePoint areaPoint,
                        int step) {
    const double scale = stepScale(std::max(step, kMostEnlargedStep));
    if (scale >= mostReduced(picture, view.area) - 1e-9) {
        return wholeView(picture, view.area);
    }
    return keptOnPicture(placedAt(view, toPicture(view, areaPoint), areaPoint, scale), picture);
}

PictureView zoomedBy(const PictureView& view, PictureSize picture, PicturePoint areaPoint,
                     int steps) {
    if (steps == 0) {
        return keptOnPicture(view, picture);
    }
    // From a scale between the steps (the whole view's), the first step is the next one.
    int step = nearestStep(view.scale);
    if (steps < 0 && stepScale(step) >= view.scale * (1 - 1e-9)) {
        --step;
    } else if (steps > 0 && stepScale(step) <= view.scale * (1 + 1e-9)) {
        ++step;
    }
    step += steps < 0 ? steps + 1 : steps - 1;
    return zoomedAbout(view, picture, areaPoint, step);
}

PictureView pannedBy(const PictureView& view, PictureSize picture, int areaDx, int areaDy) {
    return keptOnPicture(PictureView{roundedStart(view.left - areaDx * view.scale),
                                     roundedStart(view.top - areaDy * view.scale), view.scale,
                                     view.area},
                         picture);
}

PictureView followedTo(const PictureView& view, PictureSize picture, PicturePoint onPicture,
                       double margin) {
    const PicturePoint at = toArea(view, onPicture);
    const auto near = [margin](double position, std::int32_t side) {
        return position < margin || position > side - 1 - margin;
    };
    const bool acrossNear = near(at.x, view.area.width);
    const bool downNear = near(at.y, view.area.height);
    if (!acrossNear && !downNear) {
        return view;
    }
    const PicturePoint middle{acrossNear ? (view.area.width - 1) / 2.0 : at.x,
                              downNear ? (view.area.height - 1) / 2.0 : at.y};
    PictureView moved = placedAt(view, onPicture, middle, view.scale);
    // The other side stays where it is, not where rounding would put it.
    if (!acrossNear) {
        moved.left = view.left;
    }
    if (!downNear) {
        moved.top = view.top;
    }
    return keptOnPicture(moved, picture);
}

PictureView naturalAt(const PictureView& view, PictureSize picture, PicturePoint areaPoint) {
    return keptOnPicture(placedAt(view, toPicture(view, areaPoint), areaPoint, 1.0), picture);
}

} // namespace ravnalo
