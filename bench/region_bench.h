#pragma once
// The benchmarks of a part of a large picture at natural size: where the parts lie (in
// the middle, and at the bottom-right), our reading of one beside its floor, and the
// line each prints for bench/run-all.

#include "bench/warm_times_cold_peaks.h"
#include "pictures/picture_loader.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdio>
#include <functional>
#include <vector>

namespace ravnalo::bench {

struct RegionPlace {
    const char* name;
    QRect (*of)(QSize upright);
};

inline constexpr RegionPlace kRegionPlaces[] = {
    {"middle",
     [](QSize upright) {
         return QRect(
             QPoint((upright.width() - kVisibleWidth) / 2, (upright.height() - kVisibleHeight) / 2),
             QSize(kVisibleWidth, kVisibleHeight));
     }},
    {"bottom_right",
     [](QSize upright) {
         return QRect(QPoint(upright.width() - kVisibleWidth, upright.height() - kVisibleHeight),
                      QSize(kVisibleWidth, kVisibleHeight));
     }},
};

// Our reading of the region, then the floor, each warm, their medians; empty when
// either failed or (when the floor gives one) they gave pictures of other sizes. ours is
// left holding our picture.
inline std::vector<StepMedians> regionMedians(const QByteArray& path, QRect region, QImage& ours,
                                              int runs, const std::function<bool()>& floor,
                                              const QImage* floorPicture = nullptr) {
    const auto read = [&] {
        ours = readPictureView(path, Qt::white, {region.left(), region.top(), 1}).image;
        return !ours.isNull();
    };
    bool failed =
        !read() || !floor() || (floorPicture != nullptr && ours.size() != floorPicture->size());
    const std::vector<StepMedians> m = warmTimesColdPeaks({read, floor}, runs, failed);
    return failed ? std::vector<StepMedians>{} : m;
}

inline void printRegion(const char* name, const char* place, const std::vector<StepMedians>& m) {
    std::printf("region %s %s ms %.2f mb %.1f floor_ms %.2f floor_mb %.1f\n", name, place, m[0].ms,
                m[0].mb, m[1].ms, m[1].mb);
    std::fflush(stdout);
}

} // namespace ravnalo::bench
