/*
 * Works out by brute force what a view should show and measures how far another picture is from
 * it. expectedView() takes its size from expectedShownSize(), so each output pixel starts before
 * the picture's right and lower edges, then samples or averages pixel by pixel. differenceOf()
 * compares two pictures, and nothing is kept between calls.
 */
#include "tests/support/expected_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ravnalo::samples {

namespace {

// A start exactly on the edge does not count. With offset 2, scale 2.5 and length 10 the starts 2,
// 4.5, 7 and 9.5 count and 12 does not, which gives 4.
int shownAlong(int offset, double scale, int length, int most) {
    int count = 0;
    while (count < most && offset + count * scale < length) {
        ++count;
    }
    return count;
}

} // namespace

QSize expectedShownSize(const PictureView& view, QSize picture, QSize area) {
    return {shownAlong(view.left, view.scale, picture.width(), area.width()),
            shownAlong(view.top, view.scale, picture.height(), area.height())};
}

QImage expectedView(const QImage& picture, const PictureView& view, QSize area) {
    const QSize shown = expectedShownSize(view, picture.size(), area);
    QImage out(shown, QImage::Format_RGB32);
    const double s = view.scale;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (s <= 1) {
                // The centre can lie past the edge although the start does not: at left 0, scale
                // 0.75 and width 1, x = 1 starts at 0.75 but has its centre at 1.125, so column 1
                // is held to 0.
                const int px =
                    std::min(picture.width() - 1, view.left + int(std::floor((x + 0.5) * s)));
                const int py =
                    std::min(picture.height() - 1, view.top + int(std::floor((y + 0.5) * s)));
                out.setPixel(x, y, picture.pixel(px, py));
                continue;
            }
            const double x0 = view.left + x * s;
            const double x1 = std::min<double>(view.left + (x + 1) * s, picture.width());
            const double y0 = view.top + y * s;
            const double y1 = std::min<double>(view.top + (y + 1) * s, picture.height());
            double sum[3] = {0, 0, 0};
            double total = 0;
            // Partly covered rows weigh less: y0 = 2.5 and y1 = 5 take rows 2, 3 and 4 with
            // weights 0.5, 1 and 1.
            for (int py = int(y0); py < int(std::ceil(y1)); ++py) {
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(py));
                for (int px = int(x0); px < int(std::ceil(x1)); ++px) {
                    const double w = wy * (std::min<double>(px + 1, x1) - std::max<double>(px, x0));
                    sum[0] += w * qRed(row[px]);
                    sum[1] += w * qGreen(row[px]);
                    sum[2] += w * qBlue(row[px]);
                    total += w;
                }
            }
            // total is the area really covered, less at a clipped edge, so edge pixels do not
            // darken.
            out.setPixel(x, y,
                         qRgb(int(std::lround(sum[0] / total)), int(std::lround(sum[1] / total)),
                              int(std::lround(sum[2] / total))));
        }
    }
    return out;
}

// Walks the size of a, so b must be at least as large. One pixel that differs by 3 in red alone
// gives mean 1 and largest 3.
Difference differenceOf(const QImage& a, const QImage& b) {
    double total = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))}) {
                total += d;
                largest = std::max(largest, d);
            }
        }
    }
    return {total / (3.0 * std::max(1, a.width() * a.height())), largest};
}

} // namespace ravnalo::samples
