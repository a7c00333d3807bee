// The trace over the picture takes the colours of D along it only from the windows walked
// on the trace it shows: windows of an earlier trace, arriving late, leave it as it is.

#include "core/geometry/local_dimension.h"
#include "forms/picture_area.h"
#include "forms/trace_overlay.h"
#include "tests/support/vector_samples.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ravnalo::testing {
namespace {

TEST(TraceOverlayColours, ComeOnlyFromTheWindowsOfTheTraceShown) {
    PictureArea area;
    area.setOverlayShown(true);
    // A Koch curve of order 5 across the area, in its pixels (y down).
    TracedLine koch = samples::kochInMetres(5, 600.0);
    for (LinePoint& p : koch.points) {
        p = LinePoint{20.0 + p.x - koch.points.front().x, 300.0 - (p.y - koch.points.front().y)};
    }
    const std::vector<LocalDimension> windows = localDimensions(koch, 2.0);
    ASSERT_FALSE(windows.empty());
    const PictureView view{0, 0, 1.0, AreaSize{}};
    TraceOverlay overlay;
    overlay.follow(koch, true, view, area);
    // The overlay's colour at a point of the line: its hue, antialiased or not.
    const auto plainAt = [&](const LinePoint& p) {
        const QColor shown = QColor::fromRgba(area.overlayImage().pixel(
            static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
        EXPECT_GT(shown.alpha(), 0) << p.x << ", " << p.y;
        return std::abs(shown.hsvHue() - kOverlayColour.hsvHue()) <= 4;
    };
    const LinePoint middle = koch.points[koch.points.size() / 2];
    ASSERT_TRUE(plainAt(middle));
    const qint64 plain = area.overlayImage().cacheKey();

    // The windows of another line (the same curve moved by a pixel) colour nothing.
    TracedLine moved = koch;
    for (LinePoint& p : moved.points) {
        p.x += 1.0;
    }
    overlay.colour(moved, windows, area);
    EXPECT_EQ(area.overlayImage().cacheKey(), plain);
    // Its own do, and the same again changes nothing more.
    overlay.colour(koch, windows, area);
    const qint64 coloured = area.overlayImage().cacheKey();
    EXPECT_NE(coloured, plain);
    EXPECT_FALSE(plainAt(middle));
    overlay.colour(koch, windows, area);
    EXPECT_EQ(area.overlayImage().cacheKey(), coloured);
    // A new trace comes in one colour until its windows come.
    overlay.follow(moved, true, view, area);
    EXPECT_TRUE(plainAt(LinePoint{middle.x + 1.0, middle.y}));
}

} // namespace
} // namespace ravnalo::testing
