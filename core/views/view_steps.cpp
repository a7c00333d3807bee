#include "core/views/view_steps.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// How far the whole picture must be reduced to fit, below 1 for a picture that fits.
double fitReduction(PictureSize picture) {
    return std::max(static_cast<double>(picture.width) / kAreaWidth,
                    static_cast<double>(picture.height) / kAreaHeight);
}

double mostReduced(PictureSize picture) {
    return std::max(1.0, fitReduction(picture));
}

// The first picture pixel of a side the view shows shown.
std::int32_t keptStart(std::int32_t start, double shown, std::int32_t side) {
    if (shown >= side) {
        return 0;
    }
    const auto last = static_cast<std::int32_t>(std::floor(side - shown));
    return std::clamp(start, 0, last);
}

std::int32_t roundedStart(double start) {
    return static_cast<std::int32_t>(std::clamp(std::round(start), -2147483648.0, 2147483647.0));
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

PictureView wholeView(PictureSize picture) {
    return PictureView{0, 0, mostReduced(picture)};
}

bool showsWhole(const PictureView& view, PictureSize picture) {
    return view.left <= 0 && view.top <= 0 &&
           view.left + kAreaWidth * view.scale >= picture.width - 1e-9 &&
           view.top + kAreaHeight * view.scale >= picture.height - 1e-9;
}

PictureView keptOnPicture(PictureView view, PictureSize picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return PictureView{};
    }
    if (!(view.scale > 0) || !std::isfinite(view.scale)) {
        view.scale = 1.0;
    }
    view.scale = std::clamp(view.scale, stepScale(kMostEnlargedStep), mostReduced(picture));
    view.left = keptStart(view.left, kAreaWidth * view.scale, picture.width);
    view.top = keptStart(view.top, kAreaHeight * view.scale, picture.height);
    return view;
}

PictureView zoomedAbout(const PictureView& view, PictureSize picture, PicturePoint areaPoint,
                        int step) {
    const double scale = stepScale(std::max(step, kMostEnlargedStep));
    if (scale >= mostReduced(picture) - 1e-9) {
        return wholeView(picture);
    }
    const double x = view.left + areaPoint.x * view.scale;
    const double y = view.top + areaPoint.y * view.scale;
    return keptOnPicture(PictureView{roundedStart(x - areaPoint.x * scale),
                                     roundedStart(y - areaPoint.y * scale), scale},
                         picture);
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
                                     roundedStart(view.top - areaDy * view.scale), view.scale},
                         picture);
}

PictureView naturalAt(const PictureView& view, PictureSize picture, PicturePoint areaPoint) {
    const double x = view.left + areaPoint.x * view.scale;
    const double y = view.top + areaPoint.y * view.scale;
    return keptOnPicture(
        PictureView{roundedStart(x - areaPoint.x), roundedStart(y - areaPoint.y), 1.0}, picture);
}

} // namespace ravnalo
